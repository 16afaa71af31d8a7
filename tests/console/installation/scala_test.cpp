// A centre's scale: more peripherals than a 16-bit count holds, over several
// servers, are all loaded and found; a full list or a server database that
// cannot be read is logged, never wrapped or passed over in silence.
#include "bench/installazione_generata.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/liste_periferiche.h"
#include "tests/console/installation/prova_installazione.h"

#include <QFile>
#include <memory>

namespace velkor {
namespace {

using ScalaListe = prova::CartellaInstallazione;

Collegamento LinkMon(qint16 servIdPeer)
{
    Collegamento c;
    c.tipo = TipoLink::MON;
    c.Remoto = -1;
    c.ServIdPeer = servIdPeer;
    return c;
}

// Servers 1..server of `periferiche` peripherals each, generated in the
// folder; server 1 is this stand-alone console's own, the others are reached
// through MON links.
void CentroGenerato(const QString& cartella, int server, int periferiche, bool complete)
{
    for (int s = 1; s <= server; ++s) {
        banco::GeneraDBServer(cartella, s, periferiche, complete);
        if (s > 1)
            gCollegamenti.Aggiungi(LinkMon(static_cast<qint16>(s)));
    }
    gPostazione.tipoWKS = RuoloWKS::StandAlone;
}

TEST_F(ScalaListe, OltreI32767PerifericheSuPiuServer)
{
    // 33 servers of 999 bare peripherals: 32,967 entries.
    constexpr int kServer = 33;
    CentroGenerato(m_dir.path(), kServer, kMaxPerifericheServer, false);
    LoadListaTotalePeriferiche();
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
    ASSERT_EQ(gNumTotalePeriferiche, kServer * kMaxPerifericheServer);
    const int ultima = IndicePeriferica(kServer, kMaxPerifericheServer);
    EXPECT_EQ(ultima, kServer * kMaxPerifericheServer);
    TPeriferica rec;
    ASSERT_TRUE(GetPeriferica(kServer, kMaxPerifericheServer, rec));
    EXPECT_EQ(rec.Descrizione, "Impianto 33-999");
    EXPECT_EQ(IndicePeriferica(kServer, 1), (kServer - 1) * kMaxPerifericheServer + 1);
    EXPECT_TRUE(EsistePeriferica(12, 500));
}

// Each server's tables are read ahead while the one before loads: every
// record is the one a load of that peripheral alone reads.
TEST_F(ScalaListe, ServerLettiInAnticipoComeLettiDaSoli)
{
    constexpr int kServer = 3;
    constexpr int kPeriferiche = 12;
    CentroGenerato(m_dir.path(), kServer, kPeriferiche, true);
    const quint64 prese = Database::LettureAnticipatePrese();
    LoadListaTotalePeriferiche();
    // Servers 2 and 3: their Periferiche and the tables server 1 read by code.
    EXPECT_GE(Database::LettureAnticipatePrese(), prese + 2 * 2);
    ASSERT_EQ(gNumTotalePeriferiche, kServer * kPeriferiche);
    for (int i = 1; i <= gNumTotalePeriferiche; ++i) {
        const TPeriferica& voce = gListaTotalePeriferiche[i];
        auto sola = std::make_unique<TPeriferica>();
        LoadPeriferica(voce.ServId, voce.CodPeriferica, *sola);
        EXPECT_GT(sola->NumSensori, 0);
        EXPECT_TRUE(*sola == voce) << voce.ServId << "/" << voce.CodPeriferica;
    }
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(ScalaListe, ListaPienaRifiutaConUnaRigaDiLog)
{
    banco::GeneraDBServer(m_dir.path(), 1, 3, false);
    gNumTotalePeriferiche = kMaxVociListaPeriferiche;
    LoadPerifericheServer(1);
    EXPECT_EQ(gNumTotalePeriferiche, kMaxVociListaPeriferiche);
    EXPECT_TRUE(LogContiene({"errore LoadPerifericheServer", "server 1", "at most 98901"}))
        << RigheLog().join('\n').toStdString();
    gNumTotalePeriferiche = 0;
}

TEST_F(ScalaListe, UnDatabaseIlleggibileENominatoNelLog)
{
    banco::GeneraDBServer(m_dir.path(), 1, 2, false);
    ScriviFile("DBKord02.mdb", QByteArray(4096, 'x')); // not a database
    gCollegamenti.Aggiungi(LinkMon(2));
    gPostazione.tipoWKS = RuoloWKS::StandAlone;
    LoadListaTotalePeriferiche();
    EXPECT_EQ(gNumTotalePeriferiche, 2);
    EXPECT_TRUE(LogContiene({"errore LoadPerifericheServer", "server 2"})) << RigheLog().join('\n').toStdString();
}

} // namespace
} // namespace velkor
