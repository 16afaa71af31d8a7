// What the driver texts hand on to the terminals of this console: a text of
// the direct link is forwarded whole, and a zone name learned from a Tavelo
// panel is announced with the panel's new stamp.
#include "console/protocols/driver/testi_driver.h"

#include "console/installation/archivio_periferiche.h"
#include "common/platform/schema.h"
#include "tests/console/links/ricevuti_prova.h"
#include "tests/support/rete_prova.h"

namespace velkor::prova {
namespace {

const QString kChiaveTer = QStringLiteral("T3rm!nal");

class InoltroDriverTest : public RicevutiProva {
protected:
    void SetUp() override
    {
        RicevutiProva::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        // This console's slot for a terminal, and the terminal following panel 7.
        const int server = PortaLibera();
        const int terminale = PortaLibera();
        m_ter = std::make_unique<CollegamentoRete>();
        m_ter->Init("TER", terminale, server, "127.0.0.1", 1, 1, 3, 1, 0, 0, kChiaveTer);
        m_mon = std::make_unique<CollegamentoRete>();
        m_mon->Init("MON", server, terminale, "127.0.0.1", 2, 1, 0, 1, 0, 0, kChiaveTer);
        ASSERT_TRUE(AttendiConTick([&] { return m_ter->Connesso() && m_mon->Connesso(); }));
        m_ter->InizioListaCentrali();
        m_ter->AddCentraleLista(1, 7, QStringLiteral("10:20:3001022026"));
        m_ter->FineListaCentrali();
        for (int i = 0; i < 3; ++i)
            Prossimo();
    }

    void TearDown() override
    {
        m_mon.reset();
        m_ter.reset();
        ResetRete();
        gHaLinkRete = 0;
        gHaTerminali = 0;
        gConsoleRistretta = 0;
        RicevutiProva::TearDown();
    }

    // The next text the terminal receives (its lists included), or "".
    QString Prossimo()
    {
        if (!AttendiConTick([&] { return m_mon->DatiPresenti(); }))
            return QString();
        return m_mon->Ricevi();
    }

    std::unique_ptr<CollegamentoRete> m_ter;
    std::unique_ptr<CollegamentoRete> m_mon;
};

TEST_F(InoltroDriverTest, UnTestoDirettoVaAiTerminaliCheSeguonoLaCentrale)
{
    const qint16 dir = LinkConUnita("DIR", 0);
    const QString testo = QStringLiteral("P0100700E012007") + "07:45" + "01022026";
    Metti(dir, testo);
    ASSERT_TRUE(ArrivatoDIR(dir));
    EXPECT_EQ(Prossimo(), testo);
}

TEST_F(InoltroDriverTest, UnNomeImparatoVieneAnnunciatoQuandoLaConsoleServeTerminali)
{
    const qint16 tvl = LinkConUnita("TVL", 3);
    TPeriferica& rec = PerifericaKey(gCollegamenti[tvl].Schedini[1].KeySettore[0]);
    rec.NumSlot = 1;
    clearslot(1, rec.Slot[1]);
    SavePeriferica(rec);
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("Modifica.mdb"));
    gHaLinkRete = -1;
    gHaTerminali = -1;
    gConsoleRistretta = 0;

    Metti(tvl, "T00701E012005Ingresso cinque");
    ASSERT_TRUE(ArrivatoTVL(tvl));
    EXPECT_EQ(Prossimo(), QStringLiteral("L094") + "01007" + rec.UltimaModifica);
}

} // namespace
} // namespace velkor::prova
