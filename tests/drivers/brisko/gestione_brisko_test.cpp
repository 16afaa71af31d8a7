#include "brisko_prova.h"

#include "common/platform/database.h"
#include "common/windows/lista_diagnostica.h"
#include "drivers/brisko/windows/frmdebugbrisko.h"

#include <QPushButton>

namespace velkor::prova {
namespace {

const QString kGuasto = QStringLiteral("H007E0210000000");
const QString kRipristino = QStringLiteral("H007R0210000000");

int ContaLog(const QStringList& righe, const QString& testo)
{
    return static_cast<int>(std::count_if(righe.begin(), righe.end(), [&](const QString& r) { return r.contains(testo); }));
}

TEST_F(BriskoProva, ApriConNumtickZeroUsaCinquantaEScriveIndietro)
{
    driver.Add(5, kLink);
    qint16 tick = 0;
    ASSERT_TRUE(driver.Apri(tick));
    EXPECT_EQ(tick, 50);
    EXPECT_EQ(ElementoBrisko(driver.IdxBrisko())->Tick.Interval(), 50);
    EXPECT_EQ(ElementoBrisko(driver.IdxBrisko())->Comunicazione.Settings(), "9600,e,8,1");
    // A running timer: nothing reopened, the interval stays.
    qint16 dieci = 10;
    EXPECT_TRUE(driver.Apri(dieci));
    EXPECT_EQ(dieci, 10);
    EXPECT_EQ(ElementoBrisko(driver.IdxBrisko())->Tick.Interval(), 50);

    Brisko altro;
    altro.Add(5, 9);
    altro.Chiudi();
    driver.Chiudi();
    EXPECT_TRUE(driver.Apri(dieci));
    EXPECT_EQ(ElementoBrisko(driver.IdxBrisko())->Tick.Interval(), 10);
    EXPECT_EQ(driver.GetCePc(kLink), "");
    EXPECT_EQ(driver.GetCePc(99), "");
    EXPECT_TRUE(driver.ProntoPerUscire().toBool());
    EXPECT_EQ(ElementoBrisko(driver.IdxBrisko())->Tick.Interval(), 0);
}

TEST_F(BriskoProva, ApriSuUnaPortaCheNonSiApreRispondeFalso)
{
    // COM 6 on a device that cannot exist, in the test's own folder (not the
    // default device, which some machines have).
    ScriviFile(QStringLiteral("porte.ini"), QStringLiteral("6=%1\n").arg(Percorso(QStringLiteral("nessuna-porta/tty"))).toUtf8());
    driver.Add(6, kLink);
    qint16 tick = 0;
    EXPECT_FALSE(driver.Apri(tick));
    EXPECT_FALSE(Porta().Aperta);
    EXPECT_EQ(ContaLog(RigheLog(), QStringLiteral(" COM 6")), 1);
}

TEST_F(BriskoProva, AperturaPoiEnqEUnEventoConfermato)
{
    Prepara();
    Apertura();
    EXPECT_EQ(Codici(), (QList<int> {InviatoBrisko::INIT, InviatoBrisko::STATUS, InviatoBrisko::TIME, InviatoBrisko::EVAL}));
    EXPECT_EQ(ricevitore.Ricevuti()[2].dati.size(), 6);

    // Idle: ENQ after more than 20 ticks.
    const qsizetype prima = ricevitore.Ricevuti().size();
    Giri(20);
    EXPECT_EQ(ricevitore.Ricevuti().size(), prima);
    Messaggi(1);
    EXPECT_EQ(Codici(prima), QList<int> {InviatoBrisko::ENQ});
    EXPECT_TRUE(Testi().isEmpty());

    // A zone-code event with zone 0000 and element 5, and a restore.
    ricevitore.Evento(kCodPer, 'E', 12, 0, 5);
    ricevitore.Evento(kCodPer, 'R', 12, 1234, 3);
    Messaggi(3);
    EXPECT_EQ(Testi(), (QStringList {QStringLiteral("A007E0120000005"), QStringLiteral("A007R0121234003")}));
    EXPECT_EQ(ricevitore.InAttesa(), 0);
    EXPECT_EQ(Codici(prima + 1), (QList<int> {InviatoBrisko::ENQ, InviatoBrisko::ACK, InviatoBrisko::ACK}));
}

TEST_F(BriskoProva, RecordScartatiMaConfermati)
{
    Prepara();
    Apertura();
    ricevitore.Evento(9, 'E', 12, 0, 5);          // a panel no port serves
    ricevitore.Evento(kCodPer, 'E', 12, 0, 5, 3); // the receiver's error
    ricevitore.Evento(kCodPer, 'Q', 12, 0, 5);    // no such kind
    ricevitore.Evento(kCodPer, 'E', 12, 10000, 5);
    ricevitore.Evento(kCodPer, 'E', 13, 0, 1);
    Messaggi(6);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("A007E0130000001")});
    EXPECT_EQ(Porta().Scartati, 4);
    EXPECT_EQ(ricevitore.InAttesa(), 0);
    EXPECT_EQ(ContaLog(RigheLog(), QStringLiteral("Brisko Dividi Messaggio")), 1);
}

TEST_F(BriskoProva, RicevitoreMutoGuastoDopoIRinviiERipristino)
{
    Prepara();
    Apertura();
    Silenzioso(true);
    const qsizetype prima = ricevitore.Ricevuti().size();
    // The ENQ and 4 resends; the next time-out reports the failure once.
    Messaggi(5);
    EXPECT_EQ(Codici(prima), QList<int>(5, InviatoBrisko::ENQ));
    EXPECT_TRUE(Testi().isEmpty());
    Giri(52);
    EXPECT_EQ(Testi(), QStringList {kGuasto});
    // The exchange opens again: INIT and 10 resends, and no second text.
    Messaggi(11);
    Giri(45);
    const QList<int> riaperture = Codici(prima + 5);
    EXPECT_GE(riaperture.size(), 12);
    EXPECT_EQ(riaperture, QList<int>(riaperture.size(), InviatoBrisko::INIT));
    EXPECT_TRUE(Testi().isEmpty());

    Silenzioso(false);
    Messaggi(1);
    EXPECT_EQ(Testi(), QStringList {kRipristino});
    Messaggi(3);
    EXPECT_EQ(Porta().Stato, StatoBrisko::Inattivo);
}

TEST_F(BriskoProva, RicevitoreCheRispondeSoloSpazzaturaFinisceMuto)
{
    Prepara();
    Apertura();
    ricevitore.SetStorpia(true);
    Messaggi(5);
    Giri(52);
    EXPECT_EQ(Testi(), QStringList {kGuasto});
    EXPECT_GE(Porta().Lettore.Scartate(), 5);
    // Logged once, not per frame.
    EXPECT_EQ(ContaLog(RigheLog(), QStringLiteral("error Handler Brisko CRC16")), 1);
}

// Noise on the line ahead of an answer: a stray STX with a length no answer
// has, one with a plausible length that the answer's bytes fill up, the start
// of a record cut short, and a mix. The receiver answers every request, so
// each answer is taken within one resend, the event reaches the console once,
// and the link is never reported lost.
class RumoreBrisko : public BriskoProva, public ::testing::WithParamInterface<const char*> {};

TEST_P(RumoreBrisko, RumorePrimaDellaRispostaNonAssordaIlCollegamento)
{
    const QByteArray rumore = QByteArray::fromHex(GetParam());
    Prepara();
    // At the opening: INIT is answered and the opening goes on.
    RumorePrimaDellaRisposta(rumore);
    for (int i = 0; i < 2 * kTickAttesaAltriBrisko && Porta().Stato != StatoBrisko::Inattivo; ++i)
        Giro();
    ASSERT_EQ(Porta().Stato, StatoBrisko::Inattivo);
    EXPECT_LE(Codici().count(InviatoBrisko::INIT), 2);

    // While polling: the event waiting reaches the console once.
    ricevitore.Evento(kCodPer, 'E', 12, 0, 5);
    RumorePrimaDellaRisposta(rumore);
    QStringList testi;
    for (int i = 0; i < kTickEnqBrisko + 2 * kTickAttesaEnqBrisko && testi.isEmpty(); ++i) {
        Giro();
        testi << Testi();
    }
    Giri(3 * kTickAttesaEnqBrisko);
    testi << Testi();
    EXPECT_EQ(testi, QStringList {QStringLiteral("A007E0120000005")});
    EXPECT_EQ(ricevitore.InAttesa(), 0);
    EXPECT_FALSE(Porta().Guasto);
}

INSTANTIATE_TEST_SUITE_P(Rumori, RumoreBrisko, ::testing::Values("02ff", "0205", "020ae0", "02ff02ff0201"));

// A late answer to a request that went twice hands out the record already
// confirmed: it is confirmed again, and the console gets it once.
TEST_F(BriskoProva, RecordRipetutoDaUnaRispostaInRitardoUnaSolaRiga)
{
    Prepara();
    Apertura();
    ricevitore.Evento(kCodPer, 'E', 12, 0, 5);
    Messaggi(3);
    ASSERT_EQ(Testi(), QStringList {QStringLiteral("A007E0120000005")});
    ASSERT_EQ(ricevitore.InAttesa(), 0);
    const qsizetype prima = ricevitore.Ricevuti().size();
    ricevitore.Rumore(CostruisciTramaBrisko(RicevutoBrisko::DATA, DatiEventoBrisko({1, kCodPer, 'E', 12, 0, 5, 0})));
    Messaggi(1);
    EXPECT_TRUE(Testi().isEmpty());
    EXPECT_EQ(Codici(prima), QList<int> {InviatoBrisko::ACK});
    EXPECT_EQ(Porta().Scartati, 0);
    // A new record after it is handed on as usual.
    ricevitore.Evento(kCodPer, 'R', 12, 0, 5);
    Messaggi(3);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("A007R0120000005")});
}

TEST_F(BriskoProva, ComandiAlRicevitore)
{
    Prepara();
    Apertura();
    driver.Comanda(kCodPer, 82, 0, 0);
    driver.Comanda(kCodPer, 253, 0, 0);
    driver.Comanda(kCodPer, 117, 1234, 3);
    driver.Comanda(99, 1, 5, 0); // no port serves it
    EXPECT_EQ(ComandiScartatiBrisko(), 1);
    const qsizetype prima = ricevitore.Ricevuti().size();
    // Idle: the oldest command after more than 15 ticks.
    Giri(15);
    EXPECT_EQ(ricevitore.Ricevuti().size(), prima);
    Messaggi(3);
    EXPECT_EQ(ricevitore.Comandi(), (QList<ComandoBrisko> {{7, 82, 0, 0}, {7, 253, 0, 0}, {7, 117, 1234, 3}}));
    EXPECT_EQ(Testi(), QStringList(3, QStringLiteral("A007E0390000000")));

    ricevitore.SetRifiutaComandi(true);
    driver.Comanda(kCodPer, 1, 5, 0);
    Messaggi(1);
    EXPECT_TRUE(Testi().isEmpty());
    EXPECT_EQ(Porta().Stato, StatoBrisko::Inattivo);
}

// The console binds the port again when the link's slot changes: the new
// panel replaces the old one and 0 leaves none, so the port hands on, takes
// commands for and reports silent only the panel bound last.
TEST_F(BriskoProva, UnNuovoLegameSostituisceIlPrecedente)
{
    Prepara();
    Apertura();
    driver.Comanda(kCodPer, 82, 0, 0); // waiting for panel 7 when it is unbound
    driver.SetCodPeriferica(0);
    EXPECT_TRUE(Porta().CodPer.isEmpty());
    driver.SetCodPeriferica(9);
    EXPECT_EQ(Porta().CodPer, QList<qint16> {9});

    driver.Comanda(kCodPer, 253, 0, 0);
    driver.Comanda(9, 1, 5, 0);
    EXPECT_EQ(ComandiScartatiBrisko(), 1);
    ricevitore.Evento(kCodPer, 'E', 12, 0, 5);
    ricevitore.Evento(9, 'E', 13, 0, 1);
    Messaggi(4);
    EXPECT_EQ(ricevitore.Comandi(), (QList<ComandoBrisko> {{9, 1, 5, 0}}));
    EXPECT_EQ(Testi(), (QStringList {QStringLiteral("A009E0390000000"), QStringLiteral("A009E0130000001")}));

    Silenzioso(true);
    Messaggi(5);
    Giri(52);
    EXPECT_EQ(Testi(), QStringList {QStringLiteral("H009E0210000000")});
}

TEST_F(BriskoProva, ComandoSenzaRispostaRimandatoDopoLaRiapertura)
{
    Prepara();
    Apertura();
    Silenzioso(true);
    driver.Comanda(kCodPer, 82, 0, 0);
    Messaggi(5);
    Giri(52);
    EXPECT_EQ(Testi(), QStringList {kGuasto});
    Silenzioso(false);
    Messaggi(5);
    EXPECT_EQ(ricevitore.Comandi().size(), 6);
    EXPECT_EQ(Testi(), (QStringList {kRipristino, QStringLiteral("A007E0390000000")}));
}

TEST_F(BriskoProva, FinestraDiagnosticaTrentaRigheRecentiPrima)
{
    Prepara();
    Apertura();
    EXPECT_EQ(DebugBrisko().Righe().mid(0, 2), (QStringList {QStringLiteral(" Records:0"), QStringLiteral("R: EVAL")}));
    EXPECT_TRUE(DebugBrisko().Righe().contains(QStringLiteral("I: INIT")));
    driver.ShowDebug();
    FRMDEBUGBRISKO* f = FrmDebugBriskoCaricata();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 40; ++i)
        AddVoceBrisko(QStringLiteral("riga %1").arg(i));
    EXPECT_EQ(f->ListaDebug->count(), 30);
    EXPECT_EQ(f->ListaDebug->item(0)->text(), "riga 39");
    EXPECT_EQ(DebugBrisko().Conta(), 30);
    f->Command1->click();
    AddVoceBrisko(QStringLiteral("in pausa"));
    EXPECT_EQ(f->ListaDebug->item(0)->text(), "riga 39");
    f->CloseDebug->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(driver.ProntoPerUscire().toBool());
    EXPECT_EQ(FrmDebugBriskoCaricata(), nullptr);
}

} // namespace
} // namespace velkor::prova
