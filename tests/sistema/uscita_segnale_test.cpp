// The console program ends in order on the signals of a desktop logout, a
// service manager or Ctrl-C: no confirmation window, the entry "exit on
// signal n" in its error log, exit status 0.
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QDeadlineTimer>

#include <csignal>

namespace velkor::prova {
namespace {

class UscitaSegnaleTest : public ConsoleSistemaProva, public ::testing::WithParamInterface<int> {};

TEST_P(UscitaSegnaleTest, IlSegnaleFaLUscitaOrdinata)
{
    const int segnale = GetParam();
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    PreparaCartella(pty.PercorsoSlave(), false);
    SimulatoreRicevitore sim(pty, false);
    sim.ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
    AvviaConsole();

    // The console is up once it polls the line.
    QDeadlineTimer scadenza(60000);
    while (sim.Servi(50).isEmpty() && !scadenza.hasExpired() && m_console.state() == QProcess::Running) {
    }
    ASSERT_EQ(m_console.state(), QProcess::Running);
    ASSERT_FALSE(scadenza.hasExpired()) << "the console never polled its receiver";

    ASSERT_EQ(::kill(static_cast<pid_t>(m_console.processId()), segnale), 0);
    QDeadlineTimer fine(20000);
    while (!m_console.waitForFinished(50) && !fine.hasExpired())
        sim.Servi(10);
    ASSERT_EQ(m_console.state(), QProcess::NotRunning) << "the console did not end on signal " << segnale;
    EXPECT_EQ(m_console.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_console.exitCode(), 0);
    EXPECT_TRUE(LogContiene({QStringLiteral("exit on signal %1").arg(segnale)})) << RigheLog().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Segnali, UscitaSegnaleTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "SIGTERM" : info.param == SIGINT ? "SIGINT" : "SIGHUP";
                         });

} // namespace
} // namespace velkor::prova
