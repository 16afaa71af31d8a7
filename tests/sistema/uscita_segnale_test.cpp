// The console program ends in order on the signals of a desktop logout, a
// service manager or Ctrl-C: no confirmation window, the entry "exit on
// signal n" in its error log, exit status 0.
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QDeadlineTimer>
#include <QFile>

#include <csignal>

namespace velkor::prova {
namespace {

class UscitaSegnaleTest : public ConsoleSistemaProva, public ::testing::WithParamInterface<int> {};

// Whether process `pid` catches `segnale` with a handler of its own (the mask
// SigCgt of /proc/<pid>/status).
bool SegnaleIntercettato(qint64 pid, int segnale)
{
    QFile stato(QStringLiteral("/proc/%1/status").arg(pid));
    if (!stato.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& riga : stato.readAll().split('\n')) {
        if (!riga.startsWith("SigCgt:"))
            continue;
        bool ok = false;
        const quint64 maschera = riga.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && ((maschera >> (segnale - 1)) & 1U) != 0;
    }
    return false;
}

TEST_P(UscitaSegnaleTest, IlSegnaleFaLUscitaOrdinata)
{
    const int segnale = GetParam();
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    PreparaCartella(pty.PercorsoSlave(), false);
    SimulatoreRicevitore sim(pty, false);
    sim.ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
    AvviaConsole();

    // The console is up once it polls the line and catches the signal. A poll
    // alone does not show that this console is past its start: a console
    // left running by an earlier run reopens its hung-up port by name, and
    // can poll this pseudo-terminal when it got the same number.
    QDeadlineTimer scadenza(60000);
    bool interrogata = false;
    while (!(interrogata && SegnaleIntercettato(m_console.processId(), segnale)) && !scadenza.hasExpired()
           && m_console.state() == QProcess::Running)
        interrogata = !sim.Servi(50).isEmpty() || interrogata;
    ASSERT_EQ(m_console.state(), QProcess::Running);
    ASSERT_FALSE(scadenza.hasExpired()) << (interrogata ? "the console never caught signal " : "the console never polled its receiver, signal ")
                                        << segnale;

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
