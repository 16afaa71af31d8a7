#include "console/devices/relay.h"

#include "tests/console/devices/prova_relay.h"

#include <QFile>
#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

using RelayTest = ProvaRelay;

TEST_F(RelayTest, AvvioDaRelayMdb)
{
    // Card ids out of order, a model without points, a row for point 30 of a
    // 24-point card and a point without a description.
    SeminaRelay({Fenlo(7, 1, "&H300", 5, 0), Fenlo(3, 4, "&H310", 6, 1), Fenlo(2, 2, "&H320", 9, 2),
                 Relays(7, 5, -1, -1, 4, 0, -1, "Sirena"), Relays(7, 30, -1, 0, 10, 0, 0, "Fuori"),
                 Relays(2, 48, 0, 0, 10, -1, 0, QVariant()), Auto(7, 5, 12, 7, 2, 0), Auto(7, 5, 11, 0, 0, -1),
                 Auto(2, 48, 1, 3, 1, 0)});
    CaricaRelay();

    ASSERT_EQ(gNumSchedeRelay, 3);
    EXPECT_EQ(gSchedeRelay[1].IdFenlo, 7);
    EXPECT_EQ(gSchedeRelay[1].NumRelay, 24);
    EXPECT_EQ(gSchedeRelay[1].AddrLed, QStringLiteral("&H300"));
    EXPECT_EQ(gSchedeRelay[2].IdFenlo, 3);
    EXPECT_EQ(gSchedeRelay[2].NumRelay, 0);
    EXPECT_EQ(gSchedeRelay[2].Relays.Conta(), 0);
    EXPECT_EQ(gSchedeRelay[3].IdFenlo, 2);
    EXPECT_EQ(gSchedeRelay[3].Relays.Conta(), 48);

    const TRelay& sirena = gSchedeRelay[1].Relays[5];
    EXPECT_EQ(sirena.Descrizione, QStringLiteral("Sirena"));
    EXPECT_EQ(sirena.TLed, -1);
    EXPECT_EQ(sirena.SLed, 4);
    EXPECT_EQ(sirena.abilitato, -1);
    EXPECT_EQ(sirena.DisAuto, -1);
    ASSERT_EQ(sirena.NumAuto, 2);
    EXPECT_EQ(sirena.Auto[2], (TAutoAttivazione{11, 0, 0, -1, 0}));
    EXPECT_EQ(gSchedeRelay[3].Relays[48].Descrizione, QStringLiteral("Relay 048"));
    EXPECT_EQ(gSchedeRelay[3].Relays[48].BLed, -1);
    EXPECT_EQ(gSchedeRelay[3].Relays[48].NumAuto, 1);

    // A point never saved.
    const TRelay& p7 = gSchedeRelay[1].Relays[7];
    EXPECT_EQ(p7.Descrizione, QStringLiteral("Relay 007"));
    EXPECT_EQ(p7.FLed, -1);
    EXPECT_EQ(p7.TLed, 0);
    EXPECT_EQ(p7.BLed, 0);
    EXPECT_EQ(p7.SLed, 10);
    EXPECT_EQ(p7.abilitato, 0);
    EXPECT_EQ(p7.DisAuto, 0);
    EXPECT_EQ(p7.NumAuto, 0);

    // Only the enabled point's entries are in the tree.
    EXPECT_EQ(NumNodiTreeRelay(), 2);
    EXPECT_EQ(gTreeRelay.Cerca(ChiaveAuto(12, 7, 2, 0)).size(), 1);

    // The cards were started in table order; the model without points got no call.
    EXPECT_EQ(m_io->Chiamate(),
              (QStringList{"W_7124_Initial(0,768,5)", "W_7124_Set_Card(0)", "W_7124_DO(0,255)", "W_7124_DO(1,255)",
                           "W_7124_DO(2,255)", "W_7124_DO(0,0)", "W_7124_DO(1,0)", "W_7124_DO(2,0)",
                           "W_48DIO_Initial(2,800,9)", "W_48DIO_Set_Card(2)", "W_48DIO_DO(0,255)", "W_48DIO_DO(1,255)",
                           "W_48DIO_DO(2,255)", "W_48DIO_DO(256,255)", "W_48DIO_DO(257,255)", "W_48DIO_DO(258,255)",
                           "W_48DIO_DO(0,0)", "W_48DIO_DO(1,0)", "W_48DIO_DO(2,0)", "W_48DIO_DO(256,0)",
                           "W_48DIO_DO(257,0)", "W_48DIO_DO(258,0)"}));
    // The row for point 30 is reported once, and nothing else.
    ASSERT_EQ(RigheLog().size(), 1);
    EXPECT_TRUE(LogContiene({"relay card 7", "30"}));
}

TEST_F(RelayTest, SenzaRelayMdbIlFileSiCreaESiParteSenzaSchede)
{
    CaricaRelay();
    EXPECT_EQ(gNumSchedeRelay, 0);
    EXPECT_EQ(NumNodiTreeRelay(), 0);
    EXPECT_TRUE(QFile::exists(Percorso(kFileRelay)));
    EXPECT_TRUE(m_io->Chiamate().isEmpty());
    const QStringList log = RigheLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("Relay.MDB created")));
}

// A file without tables is made from its schema as a missing one is; a file
// that is no database leaves no card and the failure is logged.
TEST_F(RelayTest, UnFileSenzaTabelleLasciaNessunaSchedaESiRegistra)
{
    ScriviFile(kFileRelay, QByteArray());
    CaricaRelay();
    EXPECT_EQ(gNumSchedeRelay, 0);
    EXPECT_TRUE(Database::Apri(Percorso({}), kFileRelay).EsisteTabella(QStringLiteral("Relays")));
    ASSERT_EQ(RigheLog().size(), 1);
    EXPECT_TRUE(RigheLog()[0].endsWith(QStringLiteral("Relay.MDB created")));

    SvuotaLog();
    QFile::remove(Percorso(kFileRelay));
    ScriviFile(kFileRelay, "non un database");
    CaricaRelay();
    EXPECT_EQ(gNumSchedeRelay, 0);
    EXPECT_TRUE(LogContiene({"Error loading relay list"}));
}

TEST_F(RelayTest, RegistraRelayScriveIlPuntoELeSueEntrate)
{
    SeminaRelay({Fenlo(9, 1, "&H300", 5, 0), Fenlo(4, 1, "&H310", 5, 1), Auto(4, 3, 12, 7, 2, 0),
                 Auto(4, 3, 11, 7, 2, 0), Auto(9, 3, 53, 1, 1, 0)});
    CaricaRelay();
    TRelay lavoro;
    GetRelay(2, 3, lavoro);
    ASSERT_EQ(lavoro.NumAuto, 2);
    lavoro.Auto[1].TipoEvento = -1; // removed in the editor
    lavoro.Descrizione = QStringLiteral("Porta");
    lavoro.abilitato = -1;
    CopiaRelay(gSchedeRelay[2].Relays[3], lavoro);
    RegistraRelay(2, 3);
    RegistraRelay(2, 3); // a second save edits the same row

    Database db = Database::Apri(Percorso({}), kFileRelay);
    Recordset righe = db.Snapshot(QStringLiteral("SELECT * FROM Relays"));
    ASSERT_EQ(righe.RecordCount(), 1);
    EXPECT_EQ(righe.Intero(QStringLiteral("IdFenlo")), 4);
    EXPECT_EQ(righe.Intero(QStringLiteral("NumRelay")), 3);
    EXPECT_EQ(righe.Testo(QStringLiteral("Descrizione")), QStringLiteral("Porta"));
    EXPECT_EQ(righe.Intero(QStringLiteral("SLed")), 10);
    EXPECT_EQ(righe.Intero(QStringLiteral("FLed")), -1);
    Recordset voci = db.Snapshot(QStringLiteral("SELECT IdFenlo, NumRelay, TipoEvento FROM Relay ORDER BY IdFenlo"));
    ASSERT_EQ(voci.RecordCount(), 2);
    EXPECT_EQ(voci.Intero(QStringLiteral("IdFenlo")), 4);
    EXPECT_EQ(voci.Intero(QStringLiteral("TipoEvento")), 11);
    voci.MoveNext();
    EXPECT_EQ(voci.Intero(QStringLiteral("IdFenlo")), 9); // the other card's point is untouched
    // The tree holds the saved entry at once.
    EXPECT_EQ(gTreeRelay.Cerca(ChiaveAuto(11, 7, 2, 0)).size(), 1);
    EXPECT_TRUE(gTreeRelay.Cerca(ChiaveAuto(12, 7, 2, 0)).isEmpty());
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(RelayTest, UnSalvataggioFallitoLasciaIlPuntoComEraNelFile)
{
    SeminaRelay({Fenlo(4, 1, "&H300", 5, 0), Relays(4, 3, -1, 0, 10, 0, 0, "Porta"), Auto(4, 3, 12, 7, 2, 0)});
    CaricaRelay();
    TRelay& r = gSchedeRelay[1].Relays[3];
    r.Descrizione = QString(40, QLatin1Char('x')); // wider than the column
    r.Auto[1].TipoEvento = 11;
    RegistraRelay(1, 3);
    EXPECT_TRUE(LogContiene({"Error save relay "}));
    EXPECT_TRUE(LogContiene({"Error reg. relay "}));
    Database db = Database::Apri(Percorso({}), kFileRelay);
    Recordset voci = db.Snapshot(QStringLiteral("SELECT TipoEvento FROM Relay"));
    ASSERT_EQ(voci.RecordCount(), 1);
    EXPECT_EQ(voci.Intero(QStringLiteral("TipoEvento")), 12);
    // The tree follows the point in memory all the same.
    EXPECT_EQ(gTreeRelay.Cerca(ChiaveAuto(11, 7, 2, 0)).size(), 1);
}

TEST_F(RelayTest, CopiaRelayCopiaAncheICampiDiEsercizio)
{
    TRelay a;
    InitRelay(a, 5);
    a.Tick = 3;
    a.Blink = -1;
    a.Ingresso = -1;
    a.NumAuto = 1;
    a.Auto.Aggiungi({12, 7, 2, 0, 0});
    a.Auto.Aggiungi({13, 7, 2, 0, 0}); // beyond NumAuto: not copied
    TRelay b;
    CopiaRelay(b, a);
    EXPECT_EQ(b.Tick, 3);
    EXPECT_EQ(b.Blink, -1);
    EXPECT_EQ(b.Ingresso, -1);
    EXPECT_EQ(b.Auto.Conta(), 1);
    EXPECT_EQ(b.Descrizione, QStringLiteral("Relay 005"));
}

} // namespace
} // namespace velkor::prova
