#include "console/events/coda_eventi.h"
#include "common/formato.h"
#include "tests/console/events/prova_eventi.h"

namespace velkor {
namespace {

using CodaEventiTest = prova::ProvaEventi;

QString Preleva()
{
    const std::optional<RecordEvento> r = PrelevaEvento();
    return r ? r->Testo : QStringLiteral("<none>");
}

TEST_F(CodaEventiTest, RecordDiRipristinoDiTrentaquattroCaratteri)
{
    Codici(10);
    AccodaEvento("10:11:1203042024", kRecordRipristino, 12, 3, 0, 0);
    ASSERT_EQ(gCodaEventi.Conta(), 1);
    const QString testo = Preleva();
    EXPECT_EQ(testo, "R003012000000000010:11:12030420241");
    EXPECT_EQ(testo.size(), kLunghezzaRecordEvento);
    EXPECT_EQ(gCodaEventi.Conta(), 0);
    EXPECT_FALSE(PrelevaEvento().has_value());
}

// An empty time stamp stands for now; the short forms of the receivers get
// seconds 00 and the date they carry.
TEST_F(CodaEventiTest, OraEDataDelRecord)
{
    Codici(10);
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    AccodaEvento("", kRecordRipristino, 12, 3, 0, 0);
    const QDateTime dopo = QDateTime::currentDateTime().addSecs(1);
    const RecordEvento r = *PrelevaEvento();
    EXPECT_EQ(r.Testo.size(), kLunghezzaRecordEvento);
    EXPECT_EQ(Left(r.Testo, 17), "R0030120000000000");
    EXPECT_EQ(Right(r.Testo, 1), "1");
    const QDateTime letto(r.Data, r.Ora);
    EXPECT_GE(letto, prima.addMSecs(-prima.time().msec()));
    EXPECT_LE(letto, dopo);

    AccodaEvento("143205032004", kRecordNuovo, 1, 3, 0, 0);
    AccodaAggiornamento("14:3205032004", 2, 3, 0);
    EXPECT_EQ(Preleva(), "N0030010000000000" + QString("14:32:00") + "05032004" + "1");
    EXPECT_EQ(Preleva(), "U0030020000000000" + QString("14:32:00") + "05032004" + "1");
}

TEST_F(CodaEventiTest, ChiaveDiZonaNelRecord)
{
    Codici(130);
    DiZona({5, 98});
    Chiave(4, 1, 7, 0);
    TipoPeriferica(8); // Orbex family
    AccodaEvento("10:11:1203042024", kRecordNuovo, 4, 5, 1207, 0);
    AccodaEvento("10:11:1203042024", kRecordNuovo, 4, 6, 1207, 0); // not a zone event
    AccodaEvento("10:11:1203042024", kRecordNuovo, 4, 5, 0, 0);
    TipoPeriferica(11); // Brisko family
    AccodaEvento("10:11:1203042024", kRecordNuovo, 4, 98, 1203, 38);

    const RecordEvento orbex = *PrelevaEvento();
    EXPECT_EQ(orbex.ChiaveZona, "0901207");
    EXPECT_EQ(orbex.Zona.Tipo, TipoIndirizzo::Sensore);
    EXPECT_EQ(orbex.Zona.Sensore, 1207);
    EXPECT_EQ(PrelevaEvento()->ChiaveZona, "0000000");
    EXPECT_EQ(PrelevaEvento()->ChiaveZona, "0000000");
    const RecordEvento brisko = *PrelevaEvento();
    EXPECT_EQ(brisko.Testo, "N098004010120303810:11:12030420241");
    EXPECT_EQ(brisko.Tipo, "N");
    EXPECT_EQ(brisko.CodEvento, 98);
    EXPECT_EQ(brisko.Key, 4);
    EXPECT_EQ(brisko.CodiceExtra, 38);
    EXPECT_EQ(brisko.Zona.Attuazione, 12);
    EXPECT_EQ(brisko.Zona.ElementoAttuazione, 3);
    EXPECT_EQ(brisko.DataOra, "10:11:1203042024");
    EXPECT_EQ(brisko.Ora, QTime(10, 11, 12));
    EXPECT_EQ(brisko.Data, QDate(2024, 4, 3));
}

// A burst larger than the queue's 1000 places: nothing is overwritten, the
// records come out in the order they went in, one per call, and the log says
// once that the queue grew.
TEST_F(CodaEventiTest, RafficaDi1500EventiSenzaPerdite)
{
    Codici(10);
    for (int i = 0; i < 1500; ++i)
        AccodaEvento("10:11:1203042024", kRecordNuovo, static_cast<qint16>(i % 1000), static_cast<qint16>(i / 1000 + 1),
                     0, 0);
    EXPECT_EQ(gCodaEventi.Conta(), 1500);
    ASSERT_EQ(RigheLog().size(), 1);
    EXPECT_TRUE(LogContiene({"gCodaEventi", "1000"}));

    for (int i = 0; i < 1500; ++i) {
        const std::optional<RecordEvento> r = PrelevaEvento();
        ASSERT_TRUE(r.has_value()) << i;
        ASSERT_EQ(r->Key, i % 1000) << i;
        ASSERT_EQ(r->CodEvento, i / 1000 + 1) << i;
        EXPECT_EQ(gCodaEventi.Conta(), 1500 - i - 1);
    }
    EXPECT_FALSE(PrelevaEvento().has_value());
}

// A value that does not fit its three digits would shift every later field of
// the record: such a record is refused and logged instead.
TEST_F(CodaEventiTest, RecordCheNonStaNeiCampiNonVieneAccodato)
{
    Codici(10);
    AccodaEvento("", kRecordNuovo, 1000, 3, 0, 0);
    AccodaEvento("", kRecordNuovo, 1, -1, 0, 0);
    AccodaEvento("", "NN", 1, 3, 0, 0);
    EXPECT_EQ(gCodaEventi.Conta(), 0);
    EXPECT_EQ(RigheLog().size(), 3);
    EXPECT_TRUE(LogContiene({"error AccodaEvento", "key 1000"}));
}

TEST_F(CodaEventiTest, RecordCortoSiLeggeSenzaErrori)
{
    const RecordEvento r = LeggiRecordEvento("R0");
    EXPECT_EQ(r.Tipo, "R");
    EXPECT_EQ(r.CodEvento, 0);
    EXPECT_EQ(r.Key, 0);
    EXPECT_TRUE(r.Ora.isValid());
    EXPECT_EQ(r.Data, QDate::currentDate());
}

} // namespace
} // namespace velkor
