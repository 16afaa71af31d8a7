// The demo as the README's run command starts it: the velkor_simulatore
// program plays its scenario on a pseudo-terminal, the console polls it as
// the demo folder's receiver link, archives the first zone alarm, prints its
// line on LPT1 (a file named in porte.ini) under the event's name, and the simulator ends by itself
// once the console has ended and closed the line.
#include "common/platform/database.h"
#include "tests/sistema/console_sistema_prova.h"

#include <QDeadlineTimer>
#include <QTest>

#include <csignal>

namespace velkor::prova {
namespace {

class DemoSimulatore : public ConsoleSistemaProva {
protected:
    void TearDown() override
    {
        TerminaProcesso(m_simulatore);
        ConsoleSistemaProva::TearDown();
    }

    QProcess m_simulatore;
};

class DemoSimulatoreTest : public DemoSimulatore, public ::testing::WithParamInterface<bool> {};

TEST_P(DemoSimulatoreTest, LAllarmeDellaDemoArrivaInArchivioEInStampa)
{
    const bool esadecimale = GetParam();
    // Five times as fast: the first zone alarm two seconds after the first poll.
    QByteArray uscita;
    const QString pty = AvviaSimulatoreRicevitore(
        m_simulatore, {"--ritmo", "5", "--trame", esadecimale ? "esadecimale" : "binaria"}, uscita);
    ASSERT_TRUE(pty.startsWith("/dev/")) << uscita.toStdString();

    PreparaCartella(pty, esadecimale);
    // The help files of the shipped languages are in the demo folder.
    EXPECT_TRUE(QFile::exists(Percorso("Kord1.html")));
    EXPECT_TRUE(QFile::exists(Percorso("Kord2.html")));
    // The reception window comes up for the zone alarms and a unit not
    // answering; restores, tampers and arming changes leave it where it is.
    {
        Database cfg = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        const QString attiva = cfg.Snapshot(QStringLiteral("SELECT AttivaEv FROM config")).Testo(QStringLiteral("AttivaEv"));
        cfg.Chiudi();
        for (int codice = 1; codice <= attiva.size(); ++codice)
            EXPECT_EQ(attiva[codice - 1] == QLatin1Char('1'), QList<int>({3, 11, 12, 14, 21}).contains(codice)) << codice;
    }
    ScriviFile("stampa.txt", {});
    ScriviFile("porte.ini", ("1=" + pty + "\nLPT1=" + Percorso("stampa.txt") + "\n").toLocal8Bit());
    AvviaConsole();

    // Zone 1 of sector 1 of the demo's intrusion panel (peripheral 1).
    QDeadlineTimer scadenza(90000);
    QList<Riga> allarmi;
    QByteArray stampa;
    // The zone alarm is printed under its name, as the reception window lists it.
    const QByteArray nome = QStringLiteral("Allarme zona").toLocal8Bit();
    while ((allarmi.isEmpty() || !stampa.contains(nome)) && !scadenza.hasExpired()
           && m_console.state() == QProcess::Running) {
        QTest::qWait(200);
        allarmi = Righe(12);
        QFile file(Percorso("stampa.txt"));
        if (file.open(QIODevice::ReadOnly))
            stampa = file.readAll();
    }
    uscita += m_simulatore.readAllStandardOutput();
    ASSERT_EQ(allarmi.size(), 1) << uscita.toStdString() << RigheLog().join('\n').toStdString();
    EXPECT_EQ(allarmi[0].codPeriferica, 1);
    EXPECT_EQ(allarmi[0].settore, 1);
    EXPECT_EQ(allarmi[0].zona, 1);
    EXPECT_TRUE(stampa.contains(nome)) << stampa.toStdString();
    EXPECT_FALSE(stampa.contains("Evento 012")) << stampa.toStdString();

    // The console ends; the simulator hears the line close and ends too.
    ASSERT_EQ(::kill(static_cast<pid_t>(m_console.processId()), SIGTERM), 0);
    ASSERT_TRUE(m_console.waitForFinished(20000));
    EXPECT_EQ(m_console.exitCode(), 0);
    ASSERT_TRUE(m_simulatore.waitForFinished(15000)) << "the simulator outlived the console";
    EXPECT_EQ(m_simulatore.exitCode(), 0);
    EXPECT_TRUE(m_simulatore.readAllStandardOutput().contains("the console closed the line"));
    // A demo run in normal use leaves the error log quiet: every file the console
    // reads at start-up is there. What it may hold are the notes of the run
    // itself: the signal that ended it, and that the event beep presses no key
    // in other programs' windows here.
    for (const QString& riga : RigheLog())
        EXPECT_TRUE(riga.contains(QLatin1String("exit on signal")) || riga.contains(QLatin1String("sends no keystroke")))
            << riga.toStdString();
}

// The demo plays its round again and again: each round's zone alarm is
// archived as an alarm of its own, since the round ends with the unit's
// sectors reset at the panel, which takes the alarms of the round before off
// the reception window (while a zone's alarm is still listed there, the same
// zone's next alarm adds nothing).
TEST_F(DemoSimulatore, OgniGiroDellaDemoArchiviaIlSuoAllarme)
{
    // Five times as fast: a round takes 42 s, the second round's zone 1 alarm
    // comes 44 s after the first poll, its tamper 52 s after it.
    QByteArray uscita;
    const QString pty = AvviaSimulatoreRicevitore(m_simulatore, {"--ritmo", "5", "--trame", "binaria"}, uscita);
    ASSERT_TRUE(pty.startsWith("/dev/")) << uscita.toStdString();
    PreparaCartella(pty, false);
    AvviaConsole();

    // The second round's tamper comes after its zone 1 alarm: once the
    // tamper of sector 1 is archived twice, both rounds' alarms would be too.
    const auto tamperSettore1 = [this] {
        qsizetype n = 0;
        for (const Riga& r : Righe(22))
            n += r.settore == 1 ? 1 : 0;
        return n;
    };
    QDeadlineTimer scadenza(180000);
    while (tamperSettore1() < 2 && !scadenza.hasExpired() && m_console.state() == QProcess::Running)
        QTest::qWait(500);
    uscita += m_simulatore.readAllStandardOutput();
    ASSERT_GE(tamperSettore1(), 2) << uscita.toStdString() << ComeStaLaConsole();

    QList<int> zone;
    for (const Riga& r : Righe(12))
        if (r.codPeriferica == 1)
            zone << r.zona;
    EXPECT_EQ(zone, (QList<int>{1, 3, 1})) << uscita.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Inquadrature, DemoSimulatoreTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Esadecimale" : "Binaria"; });

} // namespace
} // namespace velkor::prova
