// The programs a test or a benchmark starts: the console program offscreen
// in its application folder (VELKOR_CONSOLE), bound to die with the program
// that started it, and stopped at the end.
#pragma once

#include <QProcess>
#include <QString>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace velkor::prova {

// A program of the test still running is killed, and waited for.
inline void TerminaProcesso(QProcess& processo)
{
    if (processo.state() != QProcess::NotRunning) {
        processo.kill();
        processo.waitForFinished(5000);
    }
}

// A program that the test starts dies with the test program: one left
// running by a test that was killed (a time limit of CTest) would reopen its
// port by name and could poll a pseudo-terminal of a later run that got the
// same number, or hold its network ports. Call before start().
inline void LegaAlTest(QProcess& processo)
{
    const pid_t test = ::getpid();
    processo.setChildProcessModifier([test] {
        // Only calls safe between fork and exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != test)
            ::_exit(127); // the test ended before the child was bound to it
    });
}

// The console program started in its application folder: offscreen, or on
// the X server `display` (":n") when one is given; its errors go to the
// test's own unless `canali` keeps them with its output.
inline bool AvviaProgrammaConsole(QProcess& console, const QString& cartella, const QString& display = QString(),
                                  QProcess::ProcessChannelMode canali = QProcess::ForwardedErrorChannel)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.insert(QStringLiteral("DISPLAY"), display);
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    console.setProcessEnvironment(ambiente);
    console.setWorkingDirectory(cartella);
    console.setProcessChannelMode(canali);
    LegaAlTest(console);
    console.start(QStringLiteral(VELKOR_CONSOLE), {});
    return console.waitForStarted(10000);
}

} // namespace velkor::prova
