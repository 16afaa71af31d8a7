#include "drivers/orbex/trame_orbex.h"
#include "orbex_prova.h"

#include <QRegularExpression>

namespace velkor::prova {
namespace {

const QString kGuasto = QStringLiteral("G012E02199000");
const QString kRipristino = QStringLiteral("G012R02199000");

TEST_F(OrbexProva, PannelloMutoGuastoOgniUndiciTimeoutERipristino)
{
    Prepara();
    Silenzioso(true);
    Richieste(1);
    ASSERT_EQ(pannello.Richieste().size(), 1);
    // Ten resends of the same bytes, then the eleventh time-out reports.
    Richieste(10);
    EXPECT_EQ(pannello.Richieste().size(), 11);
    for (const QByteArray& r : pannello.Richieste())
        EXPECT_EQ(r, pannello.Richieste().first());
    EXPECT_TRUE(Testi().isEmpty());
    Giri(60);
    EXPECT_EQ(Testi(), QStringList {kGuasto});
    EXPECT_TRUE(Centrale().Guasto);

    // Every further eleven time-outs the failure is said again.
    Richieste(11);
    Giri(60);
    EXPECT_EQ(Testi(), QStringList {kGuasto});

    // The first valid answer: the restore before the answer's own texts.
    pannello.SetBlocco(Byte({0, 4, 9}));
    Silenzioso(false);
    Richieste(2);
    EXPECT_EQ(Testi(), (QStringList {kRipristino, QStringLiteral("G012E01299005")}));
    EXPECT_FALSE(Centrale().Guasto);
}

TEST_F(OrbexProva, ZonaAllarmataApertaInCortoCircuito)
{
    Prepara();
    // Each block: its frame, then the closing frame.
    pannello.SetBlocco(Byte({0, 4, 9}));
    Richieste(2);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("G012E01299005")});

    pannello.SetBlocco(Byte({0, 4, 3}));
    Richieste(2);
    EXPECT_EQ(Testi(), (QStringList {QStringLiteral("G012R01299005"), QStringLiteral("G012E00399005")}));

    pannello.SetBlocco(Byte({0, 4, 6}));
    Richieste(2);
    EXPECT_EQ(Testi(), (QStringList {QStringLiteral("G012R00399005"), QStringLiteral("G012E05399005")}));

    // The same block again: nothing.
    Richieste(4);
    EXPECT_TRUE(Testi().isEmpty());
    // The sequence byte advanced by 16 per completed poll, echoed by the panel.
    EXPECT_EQ(Centrale().Sequenza, pannello.UltimaSequenza() + 16);
}

TEST_F(OrbexProva, UscitaNonAbilitataNonDaTesti)
{
    Prepara();
    pannello.SetBlocco(Byte({4, 2, 1}));
    Richieste(2);
    EXPECT_TRUE(Testi().isEmpty());

    driver.SetAbilitato(17, 3, true);
    pannello.SetBlocco(Byte({4, 2, 1, 0, 4, 9}));
    Richieste(2);
    EXPECT_EQ(Testi(), (QStringList {QStringLiteral("G012R02599003"), QStringLiteral("G012E02499003"),
                                     QStringLiteral("G012E01299005")}));
}

TEST_F(OrbexProva, BloccoInPiuTrame)
{
    Prepara();
    pannello.AccodaBloccoMultiplo({Byte({0, 4}), Byte({9, 8, 0}), Byte({})});
    Richieste(3);
    // Zone 5 alarmed, group 1 unset: the pieces make one block.
    EXPECT_EQ(Testi(), (QStringList {QStringLiteral("G012E01299005")}));
    EXPECT_EQ(pannello.Richieste()[0], pannello.Richieste()[1]);
}

// A panel that keeps saying that more data follows: past the cap the block
// is dropped (logged, never decoded) and the next block is read as usual.
TEST_F(OrbexProva, BloccoOltreIlLimiteScartato)
{
    Prepara();
    QByteArray pezzo;
    for (int i = 0; i < 66; ++i)
        pezzo += Byte({0, 4, 9});
    QList<QByteArray> pezzi(kMaxBloccoOrbex / pezzo.size() + 2, pezzo);
    pezzi.append(Byte({}));
    pannello.AccodaBloccoMultiplo(pezzi);
    Richieste(static_cast<int>(pezzi.size()));
    EXPECT_TRUE(Testi().isEmpty());
    EXPECT_TRUE(Centrale().Blocco.isEmpty());
    EXPECT_FALSE(Centrale().BloccoScartato);
    EXPECT_GE(Porta().LogPasso.Volte(), 1);

    pannello.SetBlocco(Byte({0, 4, 9}));
    Richieste(2);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("G012E01299005")});
}

TEST_F(OrbexProva, ComandiNellaProssimaRichiestaEDueBlocchiSaltati)
{
    Prepara();
    pannello.SetBlocco(Byte({0, 4, 9}));
    Richieste(2);
    ASSERT_EQ(Testi().size(), 1);

    driver.Comanda(kCodPer, 8, 300);
    driver.Comanda(kCodPer, 10, 257);
    ASSERT_EQ(Centrale().Comandi->Conta(), 2);
    // The exclusion takes effect on the panel: zone 5 no longer reported.
    pannello.SetBlocco(Byte({}));
    Richieste(1);
    EXPECT_EQ(pannello.Voci(), (QList<QByteArray> {Byte({1, 44, 1}), Byte({5, 0, 1})}));
    EXPECT_EQ(Centrale().Comandi->Conta(), 0);
    // The answer to the data request and the next two complete blocks are
    // passed over; the third is compared with the block decoded before.
    Richieste(2);
    EXPECT_TRUE(Testi().isEmpty());
    Richieste(1);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("G012R01299005")});
}

TEST_F(OrbexProva, DatarepRiconosciuto)
{
    Prepara();
    pannello.AccodaDATAREP("#LOG 1");
    Richieste(1);
    EXPECT_EQ(Centrale().Comandi->Conta(), 1);
    // The request goes again; the acknowledgement waits for a final RXREP.
    Richieste(2);
    EXPECT_EQ(pannello.Voci(), QList<QByteArray> {Byte({17, 1})});
    EXPECT_TRUE(DebugOrbex::Istanza().Righe().contains(QStringLiteral("SLV: DATAREP DATA:LOG 1")));
}

TEST_F(OrbexProva, FlagTastieraEDisplay)
{
    Prepara();
    pannello.AccodaDISPREP(4, "RIGA UNO", "RIGA DUE");
    Richieste(1);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("G012E01899000")});
    EXPECT_EQ(DebugOrbex::Istanza().Display1().trimmed(), "RIGA UNO");
    pannello.AccodaDISPREP(8, "", "");
    Richieste(1);
    EXPECT_EQ(Testi(), (QStringList {QStringLiteral("G012R01899000"), QStringLiteral("G012E00999000")}));
}

// Noise, lone checksummed bytes and frames that never check are dropped;
// the port goes on and the next valid answer is read.
TEST_F(OrbexProva, RumoreNonFermaLaPorta)
{
    Prepara();
    Giri(10); // the first poll has gone out and been answered
    Testi();
    Silenzioso(true);
    Richieste(1);
    pannello.Rumore(Byte({170}));
    Giri(3);
    EXPECT_EQ(Porta().Stato, StatoOrbex::Attesa);
    EXPECT_FALSE(Porta().TramaPronta);
    pannello.Rumore(Byte({1, 2, 3, 4, 5, 6, 7, 9}));
    Giri(5);
    EXPECT_FALSE(Porta().TramaPronta);
    Silenzioso(false);
    pannello.SetBlocco(Byte({0, 4, 9}));
    Richieste(3);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("G012E01299005")});
    EXPECT_TRUE(Porta().Libera);
}

TEST_F(OrbexProva, DiagnosticaMostraRichiesteDatiERinviiNonIPoll)
{
    Prepara();
    Richieste(3);
    for (const QString& r : DebugOrbex::Istanza().Righe())
        EXPECT_FALSE(r.startsWith("MST:")) << r.toStdString();
    driver.Comanda(kCodPer, 1, 2);
    Silenzioso(true);
    Richieste(3);
    const QStringList mst = DebugOrbex::Istanza().Righe().filter(QRegularExpression("^MST: "));
    ASSERT_EQ(mst.size(), 3);
    EXPECT_EQ(mst[0], mst[2]);
    EXPECT_TRUE(mst[0].startsWith("MST: REQCOM  5 10 0 1 ")) << mst[0].toStdString();
    EXPECT_TRUE(mst[0].endsWith(" 1 8 1 3")) << mst[0].toStdString();
}

TEST_F(OrbexProva, SequenzaRipartDa16)
{
    Prepara();
    Richieste(1);
    EXPECT_EQ(Centrale().Sequenza, 33);
    Centrale().Sequenza = 241;
    Richieste(1);
    EXPECT_EQ(pannello.UltimaSequenza(), 241);
    EXPECT_EQ(Centrale().Sequenza, 16);
}

TEST_F(OrbexProva, DueCentraliSullaPortaCambioAlPrimoPasso)
{
    Prepara();
    driver.SetCodPeriferica(18, 13);
    EXPECT_EQ(Porta().CentraleCorrente, 1);
    Giri(1);
    EXPECT_EQ(Porta().CentraleCorrente, 2);
    EXPECT_EQ(DebugOrbex::Istanza().Righe().first(), "CAMBIO:18 013");
}

TEST_F(OrbexProva, UnaCentraleNessunCambio)
{
    Prepara();
    Richieste(2);
    EXPECT_TRUE(DebugOrbex::Istanza().Righe().filter("CAMBIO").isEmpty());
}

TEST_F(OrbexProva, ApriDueVolteNonRiapre)
{
    driver.Add(7, kLink);
    qint16 tick = 0;
    ASSERT_TRUE(driver.Apri(tick));
    ElementoPorta* e = ElementoOrbex(driver.IdxOrbex());
    EXPECT_EQ(e->Tick.Interval(), 10);
    EXPECT_TRUE(e->Comunicazione.PortOpen());
    tick = 55;
    EXPECT_TRUE(driver.Apri(tick));
    EXPECT_EQ(tick, 10);
    driver.Chiudi();
    EXPECT_EQ(e->Tick.Interval(), 0);
    EXPECT_FALSE(e->Comunicazione.PortOpen());
    EXPECT_TRUE(Porta().Aperta);
}

TEST_F(OrbexProva, ApriSenzaPortaEPortaIntrovabile)
{
    Orbex senzaPorta;
    qint16 tick = 99;
    EXPECT_TRUE(senzaPorta.Apri(tick));
    EXPECT_EQ(tick, 10);

    ScriviFile(QStringLiteral("porte.ini"), "9=/nonexistent/ttyORBEX\n");
    Orbex altro;
    altro.Add(9, 4);
    tick = 0;
    EXPECT_FALSE(altro.Apri(tick));
    EXPECT_TRUE(LogContiene({QStringLiteral(" COM 9")}));
    EXPECT_TRUE(driver.ProntoPerUscire().toBool());
}

// A port whose device went away (closed after a read error, its device
// gone): the polls go on (the panel is reported failed as ever), but the port
// is tried again only after a pause, and the error log holds one line for the
// whole series instead of one per hundred polls.
TEST_F(OrbexProva, UnaPortaCheNonSiRiapreNonRiempieIlRegistro)
{
    Prepara();
    Silenzioso(true);
    ScriviFile(QStringLiteral("porte.ini"), "7=/nonexistent/ttyORBEX\n");
    ElementoOrbex(driver.IdxOrbex())->Comunicazione.Chiudi();
    for (int i = 0; i < 20000; ++i)
        TimerOrbex(driver.IdxOrbex());
    int righe = 0;
    for (const QString& riga : RigheLog())
        righe += riga.contains(QLatin1String("InvioComandoOrbex"));
    EXPECT_EQ(righe, 1);
    EXPECT_GE(Porta().Apertura.Volte(), 2);
}

} // namespace
} // namespace velkor::prova
