// The console program ends in order on the signals of a desktop logout, a
// service manager or Ctrl-C: no confirmation window, the entry "exit on
// signal n" in its error log, exit status 0.
#include "console/events/stampa_eventi.h"
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/dispositivo_fermo.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QDeadlineTimer>
#include <QFile>

#include <csignal>
#include <functional>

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

// The event printer on LPT1 takes nothing (off-line, its line blocked) when
// the console ends: the end does not wait for it, and the alarm's line is
// kept for the next start, which prints it once the printer takes lines
// again, and forgets it then.
TEST_F(UscitaSegnaleTest, UnaStampanteFermaNonTrattieneLUscitaELaRigaRestaPerIlProssimoAvvio)
{
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    PreparaCartella(pty.PercorsoSlave(), false);
    DispositivoFermo stampante(Percorso("lp0"));
    ASSERT_TRUE(stampante.Valido());
    ScriviFile("porte.ini", ("1=" + pty.PercorsoSlave() + "\nLPT1=" + stampante.Percorso() + "\n").toLocal8Bit());
    SimulatoreRicevitore sim(pty, false);
    sim.ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
    sim.ImpostaStato(1, 2, {0x08, 0x00, 0x00, 0x00});
    AvviaConsole();
    const auto serviFinche = [&](const std::function<bool()>& fatto) {
        for (QDeadlineTimer scadenza(60000); !fatto() && !scadenza.hasExpired() && m_console.state() == QProcess::Running;)
            sim.Servi(50);
        return fatto();
    };
    const auto termina = [&] {
        ASSERT_EQ(::kill(static_cast<pid_t>(m_console.processId()), SIGTERM), 0);
        QDeadlineTimer fine(20000);
        while (!m_console.waitForFinished(50) && !fine.hasExpired())
            sim.Servi(10);
        ASSERT_EQ(m_console.state(), QProcess::NotRunning) << "the console did not end\n" << ComeStaLaConsole();
        EXPECT_EQ(m_console.exitCode(), 0) << ComeStaLaConsole();
    };
    const QString allarme = QStringLiteral("N011");
    const auto tenuti = [&] {
        QFile file(Percorso(kFileStampaInAttesa));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).count(allarme) : 0;
    };
    sim.ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07}); // zone 7 of sector 2 in alarm: event 11
    ASSERT_TRUE(serviFinche([&] { return !Righe(11).isEmpty(); })) << ComeStaLaConsole();
    ASSERT_NO_FATAL_FAILURE(termina());
    EXPECT_EQ(tenuti(), 1) << ComeStaLaConsole();

    // The next start, the printer back: the line printed, once, and forgotten.
    sim.ImpostaStato(1, 2, {0x08, 0x00, 0x00, 0x00});
    ASSERT_TRUE(stampante.Riapri());
    AvviaConsole();
    const auto stampate = [&] { return QString::fromLatin1(stampante.Leggi()).count(QStringLiteral("Caveau")); };
    ASSERT_TRUE(serviFinche([&] { return stampate() > 0; })) << ComeStaLaConsole();
    ASSERT_NO_FATAL_FAILURE(termina());
    EXPECT_EQ(stampate(), 1);
    EXPECT_EQ(tenuti(), 0) << ComeStaLaConsole();
}

INSTANTIATE_TEST_SUITE_P(Segnali, UscitaSegnaleTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "SIGTERM" : info.param == SIGINT ? "SIGINT" : "SIGHUP";
                         });

} // namespace
} // namespace velkor::prova
