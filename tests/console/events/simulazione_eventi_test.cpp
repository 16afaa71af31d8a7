// The event simulator: the rows of simula.MDB replayed at the pace of the
// link ticks, and the start that cannot find its table.
#include "tests/console/links/ricevuti_prova.h"

#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "console/base/interfaccia.h"
#include "console/events/simulazione_eventi.h"

#include <QVariant>

namespace velkor::prova {
namespace {

class SimulazioneTest : public RicevutiProva {
protected:
    void SetUp() override
    {
        RicevutiProva::SetUp();
        ResetSimulazione();
        Interfaccia().MessaggioErrore = [this](const QString& testo) { m_messaggi << testo; };
        gCodiciEvento[11].EventoinArchivio = -1;
        LinkConUnita(TipoLink::LIR, 1, {1, 2});
    }

    void TearDown() override
    {
        ResetSimulazione();
        ResetInterfaccia();
        RicevutiProva::TearDown();
    }

    // simula.MDB with the rows: code, zone, sector, stato, peripheral.
    void Tabella(const QList<QVariantList>& righe)
    {
        CreaDatabaseDaSchema(m_dir.path(), kFileSimulazione, QStringLiteral("evtres"));
        Database db = Database::Apri(m_dir.path(), kFileSimulazione);
        for (const QVariantList& r : righe) {
            db.Execute(QStringLiteral("INSERT INTO eventi (dataEvento, oraEvento, ServId, CodPeriferica, NumSettore, TipoEvento, "
                                      "NumZona, stato) VALUES ('2025-03-04', '10:20:30', 1, ?, ?, ?, ?, ?)"),
                       {r[4], r[2], r[0], r[1], r[3]});
        }
    }

    QStringList m_messaggi;
};

TEST_F(SimulazioneTest, LaPrimaChiamataEPoiUnaOgniCento)
{
    Tabella({
        {11, 5, 1, 1, 7},   // replayed
        {30, 5, 1, 1, 7},   // a system event: its turn passes
        {11, 6, 1, 2, 7},   // stato 2: its turn passes
        {11, 7, 1, 1, 99},  // a panel without a key here
        {11, 8, 45, 1, 7},  // sector above 32: the whole panel
    });
    AvviaSimulazione();
    ASSERT_TRUE(gSimulazioneAttiva);
    QList<int> chiamate;
    for (int n = 1; n <= 501; ++n) {
        SimulaEvento();
        const QStringList coda = Coda();
        if (!coda.isEmpty()) {
            chiamate << n;
            EXPECT_EQ(coda.size(), 1) << n;
            EXPECT_TRUE(coda[0].contains(n == 1 ? "11@5" : "11@8")) << coda[0].toStdString();
        }
    }
    EXPECT_EQ(chiamate, (QList<int>{1, 401}));
    // The 501st call found the end of the table.
    EXPECT_FALSE(gSimulazioneAttiva);
    EXPECT_TRUE(m_messaggi.isEmpty());
    const QList<RigaArchiviata> righe = Righe();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].zona, 5);
    EXPECT_EQ(righe[1].zona, 8);
}

// A replayed row keeps its own date and its hour and minute.
TEST_F(SimulazioneTest, LaRigaRiprodottaTieneLaPropriaData)
{
    Tabella({{11, 5, 1, 1, 7}});
    AvviaSimulazione();
    SimulaEvento();
    ASSERT_EQ(Coda().size(), 1);
    Database db = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
    Recordset rs = db.Snapshot(QStringLiteral("SELECT dataEvento, oraEvento FROM eventi"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Testo(QStringLiteral("dataEvento")), QStringLiteral("2025-03-04"));
    EXPECT_EQ(rs.Testo(QStringLiteral("oraEvento")), QStringLiteral("10:20:00"));
}

TEST_F(SimulazioneTest, SenzaSimulazioneNessunaRiga)
{
    Tabella({{11, 5, 1, 1, 7}});
    SimulaEvento();
    EXPECT_TRUE(Coda().isEmpty());
}

TEST_F(SimulazioneTest, TabellaVuotaOIlleggibileLasciaLaSimulazioneSpenta)
{
    AvviaSimulazione(); // no file
    EXPECT_FALSE(gSimulazioneAttiva);
    EXPECT_TRUE(LogContiene({"3024", "AvviaSimulazione"}));
    ASSERT_EQ(m_messaggi.size(), 1);

    CreaDatabaseDaSchema(m_dir.path(), kFileSimulazione, QStringLiteral("cfg")); // no table eventi
    AvviaSimulazione();
    EXPECT_FALSE(gSimulazioneAttiva);
    EXPECT_TRUE(LogContiene({"3078", "AvviaSimulazione"}));
    ASSERT_EQ(m_messaggi.size(), 2);
    EXPECT_EQ(m_messaggi[1], TestiLingua::Istanza().Testo(kTestoSimulazioneIlleggibile));

    QFile::remove(Percorso(kFileSimulazione));
    Tabella({});
    AvviaSimulazione();
    EXPECT_FALSE(gSimulazioneAttiva);
    ASSERT_EQ(m_messaggi.size(), 3);
    EXPECT_EQ(m_messaggi[2], TestiLingua::Istanza().Testo(kTestoSimulazioneVuota));
}

TEST_F(SimulazioneTest, UnNuovoAvvioRiapreDallaPrimaRiga)
{
    Tabella({{11, 5, 1, 1, 7}, {11, 6, 1, 1, 7}});
    AvviaSimulazione();
    SimulaEvento();
    EXPECT_EQ(Coda().size(), 1);
    AvviaSimulazione();
    // The pace goes on: the counter is not reset by a new start.
    for (int n = 2; n <= 101; ++n)
        SimulaEvento();
    const QStringList coda = Coda();
    ASSERT_EQ(coda.size(), 1);
    EXPECT_TRUE(coda[0].contains("11@5")) << coda[0].toStdString();
}

} // namespace
} // namespace velkor::prova
