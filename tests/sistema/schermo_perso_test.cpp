// The console program loses its display (its X server killed under it)
// while it holds work for later: the rows of an alarm that the live event
// database could not take (another program holds the database), and the
// alarm's line in the print queue. The console ends by itself, with a status
// of its own and no crash; the line is printed, the rows reach the table (at
// the next start, the database still held at the end), and the error log
// says the display was lost. The same with Qt's warnings turned off by the
// logging rules (Qt tells the loss by a warning).
#include "common/platform/database.h"
#include "console/events/stampa_eventi.h"
#include "tests/sistema/console_sistema_prova.h"
#include "tests/sistema/server_x.h"
#include "tests/support/altro_programma.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>

#include <csignal>

namespace velkor::prova {
namespace {

// The zone alarms of the demo's intrusion panel, and the sectors their lines name.
constexpr int kAllarme = 11;
const QString kSettore2 = QStringLiteral("Caveau");

class SchermoPersoTest : public ConsoleSistemaProva, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        TerminaProcesso(m_console);
        m_x.Ferma();
        ConsoleSistemaProva::TearDown();
    }

    // Serves the line until `fatto` holds, the time is up or the console ends.
    bool ServiFinche(SimulatoreRicevitore& sim, const std::function<bool()>& fatto, int ms)
    {
        QDeadlineTimer scadenza(ms);
        while (!fatto() && !scadenza.hasExpired() && m_console.state() == QProcess::Running)
            sim.Servi(50);
        return fatto();
    }

    // The lines of the print file that name the sector.
    qsizetype Stampati(const QString& settore) const
    {
        QFile file(Percorso(QStringLiteral("stampa.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        qsizetype n = 0;
        for (const QString& riga : QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n')))
            n += riga.contains(settore);
        return n;
    }

    // Whether a window of the console named `nome` is shown.
    bool FinestraMostrata(const QString& nome) const
    {
        return !m_x.X({"xdotool", "search", "--all", "--onlyvisible", "--pid", QString::number(m_console.processId()),
                       "--name", nome})
                    .trimmed()
                    .isEmpty();
    }

    // The display of the test's own, with its window manager; false (the
    // test skipped, or failed where the tools are there) when none starts.
    bool AvviaSchermo()
    {
        QString motivo;
        if (m_x.Avvia(motivo))
            return true;
        // Skipped only where the tools are not there; one that does not start fails.
        if (!motivo.contains(QLatin1String("is not installed")))
            ADD_FAILURE() << "the X server or its window manager did not start: " << motivo.toStdString();
        m_motivo = motivo.toStdString();
        return false;
    }

    // The demo folder with its receiver line on `pty`, the units at rest and
    // the events printed on LPT1 (stampa.txt), the main tick (which takes
    // one event a tick to the windows and the print queue) at `tickMs`; the
    // console started on the test's display with the logging rules
    // `regole`, polling its receiver.
    void AvviaConsoleSulloSchermo(Pty& pty, SimulatoreRicevitore& sim, int tickMs, const char* regole)
    {
        PreparaCartella(pty.PercorsoSlave(), false);
        ScriviFile("stampa.txt", {});
        ScriviFile("porte.ini", ("1=" + pty.PercorsoSlave() + "\nLPT1=" + Percorso("stampa.txt") + "\n").toLocal8Bit());
        {
            Database cfg = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
            cfg.Execute(QStringLiteral("UPDATE Parametri SET valore = ? WHERE id = 8"), {tickMs});
            cfg.Chiudi();
        }
        sim.ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
        sim.ImpostaStato(1, 2, {0x08, 0x00, 0x00, 0x00});
        {
            // The rules reach the console only.
            const QByteArray prima = qgetenv("QT_LOGGING_RULES");
            const bool impostate = qEnvironmentVariableIsSet("QT_LOGGING_RULES");
            qputenv("QT_LOGGING_RULES", regole);
            const bool avviata =
                AvviaProgrammaConsole(m_console, m_dir.path(), m_x.Display(), QProcess::MergedChannels);
            if (impostate)
                qputenv("QT_LOGGING_RULES", prima);
            else
                qunsetenv("QT_LOGGING_RULES");
            ASSERT_TRUE(avviata);
        }
        // Every poll served counts, whichever look served it.
        int interrogazioni = 0;
        for (QDeadlineTimer scadenza(90000);
             interrogazioni < 3 && !scadenza.hasExpired() && m_console.state() == QProcess::Running;)
            interrogazioni += static_cast<int>(sim.Servi(50).size());
        ASSERT_GE(interrogazioni, 3) << "the console polled its receiver " << interrogazioni << " time(s) in 90 s\n"
                                     << ComeStaLaConsole();
        ASSERT_TRUE(Righe(kAllarme).isEmpty());
    }

    // The display goes: the console ends by itself, in order.
    void VaViaLoSchermo(SimulatoreRicevitore& sim)
    {
        m_x.Ferma();
        QDeadlineTimer fine(60000);
        while (!m_console.waitForFinished(50) && !fine.hasExpired())
            sim.Servi(10);
        ASSERT_EQ(m_console.state(), QProcess::NotRunning) << "the console did not end without its display";
        EXPECT_EQ(m_console.exitStatus(), QProcess::NormalExit) << "the console crashed\n" << ComeStaLaConsole();
        EXPECT_NE(m_console.exitCode(), 0);
        EXPECT_TRUE(LogContiene({QStringLiteral("display lost")})) << ComeStaLaConsole();
    }

    // The zone alarms' records kept for the next start (one record a line,
    // "N011..." for a new zone alarm).
    qsizetype AllarmiTenuti() const
    {
        QFile file(Percorso(kFileStampaInAttesa));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        qsizetype n = 0;
        for (const QString& riga : QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n')))
            n += riga.startsWith(QStringLiteral("N%1").arg(kAllarme, 3, 10, QLatin1Char('0')));
        return n;
    }

    // The shown windows' names, for a failure.
    std::string Finestre() const
    {
        QStringList nomi;
        for (const QString& id : m_x.X({"xdotool", "search", "--onlyvisible", "--name", "."}).split('\n', Qt::SkipEmptyParts))
            nomi << m_x.XSu(id.toUInt(), {"xdotool", "getwindowname", id}).trimmed();
        return nomi.join(QStringLiteral(" / ")).toStdString();
    }

    ServerX m_x;
    std::string m_motivo;
};

TEST_P(SchermoPersoTest, SenzaSchermoLaConsoleFinisceInOrdine)
{
    if (!AvviaSchermo())
        GTEST_SKIP() << "no X server with a window manager: " << m_motivo;
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    SimulatoreRicevitore sim(pty, false);
    // A main tick of 3 s: a dispatched event's line waits more than ten ticks
    // (30 s) in the print queue before it is printed.
    ASSERT_NO_FATAL_FAILURE(AvviaConsoleSulloSchermo(pty, sim, 3000, GetParam()));

    // Another program holds the live event database: the alarm's rows wait
    // in the console for the next write.
    AltroProgramma altro(Percorso(QStringLiteral("evtres.mdb")));
    ASSERT_EQ(altro.Esegui(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    sim.ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07}); // zone 7 of sector 2 in alarm: event 11
    ASSERT_TRUE(ServiFinche(sim, [&] { return LogContiene({QStringLiteral("row(s) kept for the next write")}); }, 90000))
        << RigheLog().join('\n').toStdString();
    // The alarm dispatched (the reception window comes up for it), its line
    // queued and not printed yet.
    ASSERT_TRUE(ServiFinche(sim, [&] { return FinestraMostrata(QStringLiteral("Ricezione")); }, 60000))
        << Finestre();
    EXPECT_EQ(Stampati(kSettore2), 0);

    // The display goes.
    ASSERT_NO_FATAL_FAILURE(VaViaLoSchermo(sim));
    // The line printed at the end.
    EXPECT_EQ(Stampati(kSettore2), 1);

    // Still held at the end: the rows wait on disk, and the next start writes
    // them once the database is free.
    EXPECT_TRUE(Righe(kAllarme).isEmpty());
    EXPECT_EQ(altro.Esegui(QStringLiteral("COMMIT")), "ok");
    EXPECT_EQ(altro.Chiudi(), 0);
    sim.ImpostaStato(1, 2, {0x08, 0x00, 0x00, 0x00}); // the next start raises no alarm of its own
    ASSERT_TRUE(AvviaProgrammaConsole(m_console, m_dir.path()));
    ASSERT_TRUE(ServiFinche(sim, [&] { return !Righe(kAllarme).isEmpty(); }, 90000))
        << RigheLog().join('\n').toStdString();
    const QList<Riga> righe = Righe(kAllarme);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].codPeriferica, 1);
    EXPECT_EQ(righe[0].settore, 2);
    EXPECT_EQ(righe[0].zona, 7);
}

// The alarm's record has come from the line and its rows are written, but
// the main tick has not taken it yet to the windows and the print queue when
// the display goes: its line is printed at the end, or kept for the next
// start, never lost.
TEST_F(SchermoPersoTest, LaRigaDiUnAllarmeNonAncoraSmistatoSiStampaOSiTiene)
{
    if (!AvviaSchermo())
        GTEST_SKIP() << "no X server with a window manager: " << m_motivo;
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    SimulatoreRicevitore sim(pty, false);
    // A main tick of ten minutes: the alarm waits for it.
    ASSERT_NO_FATAL_FAILURE(AvviaConsoleSulloSchermo(pty, sim, 600000, ""));
    sim.ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07}); // zone 7 of sector 2 in alarm: event 11
    ASSERT_TRUE(ServiFinche(sim, [&] { return !Righe(kAllarme).isEmpty(); }, 90000)) << ComeStaLaConsole();
    ASSERT_FALSE(FinestraMostrata(QStringLiteral("Ricezione"))) << "the alarm was taken to the windows already: "
        << Finestre() << ComeStaLaConsole();
    ASSERT_NO_FATAL_FAILURE(VaViaLoSchermo(sim));
    EXPECT_EQ(Stampati(kSettore2) + AllarmiTenuti(), 1)
        << "printed: " << Stampati(kSettore2) << ", kept: " << AllarmiTenuti() << "\n" << ComeStaLaConsole();
}

INSTANTIATE_TEST_SUITE_P(RegoleDelLog, SchermoPersoTest, ::testing::Values("", "*.warning=false"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return *info.param == '\0' ? "AvvisiQt" : "SenzaAvvisiQt";
                         });

} // namespace
} // namespace velkor::prova
