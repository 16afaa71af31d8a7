// The scenarios of the simulated receiver line, checked at the console's end
// of the pseudo-terminal: the steps come in the table's order at their time,
// scaled by the pace, and the units answer the console's polls as the step
// left them.
#include "tools/simulatore/scenario.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace velkor::simulatore {
namespace {

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.Valido());
        m_console = ::open(m_pty.PercorsoSlave().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(m_console, 0);
    }
    void TearDown() override { ::close(m_console); }

    // Polls unit 1 as the console does and returns its answer ("" when silent).
    QByteArray Interroga()
    {
        const QByteArray poll("\xFE\x01\x00\x00\x00\x00\x00?\xFF", 9);
        EXPECT_EQ(::write(m_console, poll.constData(), poll.size()), poll.size());
        m_linea.Servi(200);
        QByteArray risposta;
        pollfd p {m_console, POLLIN, 0};
        while (::poll(&p, 1, 100) > 0) {
            char buf[256];
            const ssize_t n = ::read(m_console, buf, sizeof buf);
            if (n <= 0)
                break;
            risposta.append(buf, n);
        }
        return risposta;
    }
    static QByteArray Risposta(quint8 pannello, const StatoSettore& settore1, const StatoSettore& settore2)
    {
        return SimulatoreRicevitore::Risposta(1, pannello, {settore1, settore2}, false);
    }

    Pty m_pty;
    int m_console = -1;
    SimulatoreRicevitore m_linea {m_pty, false};
};

constexpr StatoSettore kRiposo = {0x08, 0x00, 0x00, 0x00};

TEST_F(ScenarioTest, LaDemoSuonaLaTabellaInOrdineAlSuoTempoERicomincia)
{
    const Scenario* demo = TrovaScenario(QStringLiteral("DEMO"));
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo, &Scenari().front());
    EXPECT_TRUE(demo->ripeti);
    // Played ten times as fast: the alarm due after 10 s comes after 1 s.
    Regista regista(*demo, m_linea, 10.0);

    EXPECT_EQ(regista.Avanza(0), (QStringList{"sector 1 of unit 1 at rest", "sector 2 of unit 1 at rest"}));
    EXPECT_EQ(Interroga(), Risposta(0, kRiposo, kRiposo));
    EXPECT_TRUE(regista.Avanza(999).isEmpty());
    EXPECT_EQ(regista.Avanza(1000), QStringList{"zone 1 alarm (Porta ingresso)"});
    EXPECT_EQ(Interroga(), Risposta(0, {0x0A, 0x00, 0x07, 0x01}, kRiposo));

    // Late: every step due so far at once, in order.
    EXPECT_EQ(regista.Avanza(5000), (QStringList{"zone 1 restored", "tamper: the box of unit 1 opened"}));
    EXPECT_EQ(Interroga(), Risposta(0x02, kRiposo, kRiposo));
    EXPECT_EQ(regista.Avanza(9000), (QStringList{"tamper restored", "zone 3 alarm (Sismico caveau)"}));
    EXPECT_EQ(Interroga(), Risposta(0, kRiposo, {0x0A, 0x00, 0x07, 0x03}));
    EXPECT_EQ(regista.Avanza(13000), (QStringList{"zone 3 restored", "unit 1 falls silent (missing answers)"}));
    EXPECT_EQ(Interroga(), QByteArray()) << "the silent unit answered";
    EXPECT_TRUE(regista.Avanza(18999).isEmpty());
    EXPECT_EQ(regista.Avanza(19000), QStringList{"unit 1 answers again"});
    EXPECT_EQ(Interroga(), Risposta(0, kRiposo, kRiposo));

    // Both sectors reset at the panel before the round starts again.
    EXPECT_EQ(regista.Avanza(20000), (QStringList{"sector 1 of unit 1 reset at the panel",
                                                  "sector 2 of unit 1 reset at the panel"}));
    EXPECT_EQ(Interroga(), Risposta(0, {0x08, 0x00, 0x01, 0x00}, {0x08, 0x00, 0x01, 0x00}));

    // The round takes 210 s at pace 1: then the table starts again.
    EXPECT_EQ(regista.Avanza(21500), (QStringList{"the round starts again", "sector 1 of unit 1 at rest",
                                                  "sector 2 of unit 1 at rest"}));
    EXPECT_EQ(regista.Avanza(22000), QStringList{"zone 1 alarm (Porta ingresso)"});
    EXPECT_FALSE(regista.Finito());
}

TEST_F(ScenarioTest, LoStatoDelPannelloEQuelloDelSettoreSiSommano)
{
    const PassoScenario passi[] = {
        {0, Azione::Stato, 1, 1, kRiposo, 0, "a"},
        {1, Azione::Pannello, 1, 0, {}, 0x02, "b"},
        {1, Azione::Stato, 1, 2, {0x0A, 0x00, 0x07, 0x03}, 0, "c"},
    };
    const Scenario scenario {"prova", "", passi, false};
    Regista regista(scenario, m_linea);
    regista.Avanza(2000);
    EXPECT_TRUE(regista.Finito());
    EXPECT_EQ(Interroga(), Risposta(0x02, kRiposo, {0x0A, 0x00, 0x07, 0x03}));
    EXPECT_TRUE(regista.Avanza(100000).isEmpty());
}

// A scenario whose steps take no time is played once even when it repeats,
// and an unknown name finds none.
TEST_F(ScenarioTest, UnGiroSenzaDurataSiSuonaUnaVolta)
{
    const PassoScenario passi[] = {{0, Azione::Stato, 1, 1, kRiposo, 0, "a"}, {0, Azione::Silenzio, 1, 0, {}, 0, "b"}};
    const Scenario scenario {"prova", "", passi, true};
    Regista regista(scenario, m_linea, 0);
    EXPECT_EQ(regista.Avanza(0), (QStringList{"a", "b"}));
    EXPECT_TRUE(regista.Finito());
    EXPECT_TRUE(regista.Avanza(1000).isEmpty());

    EXPECT_NE(TrovaScenario(QStringLiteral("quiete")), nullptr);
    EXPECT_EQ(TrovaScenario(QStringLiteral("nessuno")), nullptr);
}

} // namespace
} // namespace velkor::simulatore
