// Panels over TCP/IP end to end inside the console: a test adapter per
// panel on loopback speaks the network library's handshake on the slot's
// port and sends records; the console's reader puts them into the link's
// ring and the dispatch applies them, and the console's commands reach the
// adapter as bodies.
#include "console/network/messaggi_console.h"
#include "console/protocols/pad/comandi_pad.h"
#include "tests/console/links/ricevuti_prova.h"
#include "tests/support/adattatore_centrale.h"

namespace velkor::prova {
namespace {

const QString kChiaveTcp = QStringLiteral("Pan3l!ip");

class CentraleTcpTest : public RicevutiProva {
protected:
    void SetUp() override
    {
        RicevutiProva::SetUp();
        gCodiciEvento[11].EventoinArchivio = -1;
        gCodiciEvento[12].EventoinArchivio = -1;
        ResetRete();
        ResetLetturaRete();
        ImpostaIntervalloTickRete(0);
        m_tcp = NuovoLink("TCP", 2);
        Lega(*Periferica(7, 0), m_tcp, 1);
        Lega(*Periferica(8, 0), m_tcp, 2);
        InitStatoLink();
        for (int j = 1; j <= 2; ++j) {
            const int porta = PortaLibera();
            Schedino& s = gCollegamenti[m_tcp].Schedini[j];
            s.OggettoRete = std::make_shared<CollegamentoRete>();
            s.OggettoRete->Init("TCP", porta, porta, "127.0.0.1", m_tcp, 0, 0, 1, 0, 0, kChiaveTcp);
            s.OggettoRete->SetCodPeriferica(s.CodPeriferica, s.IdScheda);
            m_adattatori.push_back(std::make_unique<AdattatoreCentrale>(porta, porta, kChiaveTcp));
        }
        ASSERT_TRUE(AttendiConTick([&] { return m_adattatori[0]->Connesso() && m_adattatori[1]->Connesso(); }));
    }

    void TearDown() override
    {
        m_adattatori.clear();
        for (Schedino& s : gCollegamenti[m_tcp].Schedini)
            s.OggettoRete.reset();
        ResetRete();
        ResetLetturaRete();
        RicevutiProva::TearDown();
    }

    qint16 Key(int slot) const { return gCollegamenti[m_tcp].Schedini[slot].KeySettore[0]; }

    // Reads the link, as its tick does, until the event is up on the key.
    bool Alzato(qint16 key, qint16 codice)
    {
        return AttendiConTick([&] {
            LeggiMsgRete(m_tcp);
            return EventoAttivo(key, codice);
        });
    }

    qint16 m_tcp = 0;
    std::vector<std::unique_ptr<AdattatoreCentrale>> m_adattatori;
};

TEST_F(CentraleTcpTest, IRecordDiUnaCentraleArrivanoSullaSuaChiave)
{
    m_adattatori[0]->Invia("0010E012");
    ASSERT_TRUE(Alzato(Key(1), 12));
    EXPECT_FALSE(EventoAttivo(Key(2), 12));
    ASSERT_EQ(Righe().size(), 1);
    EXPECT_EQ(Righe()[0].codPeriferica, 7);
}

TEST_F(CentraleTcpTest, UnRecordCheNominaUnAltraCentraleNonCambiaNulla)
{
    // Through slot 2's connection: two records naming slot 1, then its own.
    m_adattatori[1]->Invia("0010E012");
    m_adattatori[1]->Invia("0010E011");
    m_adattatori[1]->Invia("0020E011");
    ASSERT_TRUE(Alzato(Key(2), 11));
    EXPECT_FALSE(EventoAttivo(Key(1), 12));
    EXPECT_FALSE(EventoAttivo(Key(1), 11));
    EXPECT_EQ(RigheLog().filter("names another panel").size(), 1);
    ASSERT_EQ(Righe().size(), 1);
    EXPECT_EQ(Righe()[0].codPeriferica, 8);
}

TEST_F(CentraleTcpTest, IComandiRaggiungonoLaCentraleDelloSlot)
{
    RichiestaStatoPAD(Key(2));
    EXPECT_EQ(m_adattatori[1]->Ricevi(), "01111p");
    ComandoPAD(Key(1), 6, 12, "", 0);
    EXPECT_EQ(m_adattatori[0]->Ricevi(), "01111612");
}

} // namespace
} // namespace velkor::prova
