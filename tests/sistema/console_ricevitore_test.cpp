// The console program itself, started on a demo folder whose receiver link
// (COM1) is a pseudo-terminal with simulated alarm units at its far end: the
// polls go out on the line, the answers come back, and the event they report
// is archived once in the live event table.
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QDeadlineTimer>
#include <QTest>

namespace velkor::prova {
namespace {

class ConsoleRicevitoreTest : public ConsoleSistemaProva, public ::testing::WithParamInterface<bool> {
protected:
    // Serves the line until the console archived a row of `codice`.
    bool AttendiRiga(SimulatoreRicevitore& sim, int codice, QDeadlineTimer scadenza)
    {
        while (Righe(codice).isEmpty() && !scadenza.hasExpired() && m_console.state() == QProcess::Running) {
            for (int i = 0; i < 10; ++i)
                sim.Servi(50);
        }
        return !Righe(codice).isEmpty();
    }
};

TEST_P(ConsoleRicevitoreTest, UnAllarmeDelRicevitoreArrivaInArchivioUnaVolta)
{
    const bool esadecimale = GetParam();
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    PreparaCartella(pty.PercorsoSlave(), esadecimale);

    // The demo's intrusion panel answers at address 1 with two sectors;
    // sector 2 reports zone 7 in state 4 with B2.2: event 11 on zone 7.
    SimulatoreRicevitore sim(pty, esadecimale);
    sim.ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
    sim.ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07});
    AvviaConsole();

    // Serve the line until the event is archived, then for a dozen polls
    // more: the unchanged status keeps coming and adds no row.
    QDeadlineTimer scadenza(90000);
    ASSERT_TRUE(AttendiRiga(sim, 11, scadenza)) << RigheLog().join('\n').toStdString();
    int dopo = 0;
    while (dopo < 12 && !scadenza.hasExpired())
        dopo += static_cast<int>(sim.Servi(50).size());
    EXPECT_GE(dopo, 12);
    QTest::qWait(500);

    const QList<Riga> righe = Righe(11);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].codPeriferica, 1);
    EXPECT_EQ(righe[0].settore, 2);
    EXPECT_EQ(righe[0].zona, 7);
    EXPECT_EQ(righe[0].stato, 1);
    EXPECT_EQ(m_console.state(), QProcess::Running) << "the console stopped";
}

// Noise on the line (random bytes, frames cut short, start and end codes in
// the wrong places, answers that do not add up) does not stop the console,
// and the first good answer afterwards still raises and archives its alarm.
TEST_P(ConsoleRicevitoreTest, IlRumoreSullaLineaNonFermaLaConsole)
{
    const bool esadecimale = GetParam();
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    PreparaCartella(pty.PercorsoSlave(), esadecimale);
    SimulatoreRicevitore sim(pty, esadecimale);
    AvviaConsole();

    quint32 seme = 12345;
    auto casuale = [&seme] {
        seme = seme * 1103515245u + 12345u;
        return static_cast<quint8>(seme >> 16);
    };
    const char inizio = esadecimale ? '{' : static_cast<char>(0xFE);
    const char fine = esadecimale ? '}' : static_cast<char>(0xFF);
    for (int giro = 0; giro < 150; ++giro) {
        QByteArray rumore;
        const int lunghezza = 1 + casuale() % 40;
        for (int i = 0; i < lunghezza; ++i)
            rumore.append(static_cast<char>(casuale()));
        if (giro % 3 == 0)
            rumore = inizio + rumore + fine; // a frame of nonsense
        if (giro % 5 == 0)
            rumore = SimulatoreRicevitore::Trama(1, 0, casuale() % 12, rumore.left(casuale() % 30), esadecimale);
        sim.Servi(10);
        ASSERT_TRUE(pty.Scrivi(rumore));
    }
    QTest::qWait(200);
    ASSERT_EQ(m_console.state(), QProcess::Running) << "the console stopped on noise";

    sim.ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
    sim.ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07});
    ASSERT_TRUE(AttendiRiga(sim, 11, QDeadlineTimer(90000))) << RigheLog().join('\n').toStdString();
    EXPECT_EQ(m_console.state(), QProcess::Running);
}

// The console killed the moment a reader has seen its archived row (kill -9,
// no exit of its own): the row is still in the live event table afterwards,
// and the table opens and reads as before.
TEST_P(ConsoleRicevitoreTest, UnaRigaVistaSopravviveAUnKill)
{
    const bool esadecimale = GetParam();
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    PreparaCartella(pty.PercorsoSlave(), esadecimale);
    SimulatoreRicevitore sim(pty, esadecimale);
    sim.ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
    sim.ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07});
    AvviaConsole();
    ASSERT_TRUE(AttendiRiga(sim, 11, QDeadlineTimer(90000))) << RigheLog().join('\n').toStdString();
    m_console.kill();
    ASSERT_TRUE(m_console.waitForFinished(10000));
    EXPECT_EQ(m_console.exitStatus(), QProcess::CrashExit);
    const QList<Riga> righe = Righe(11);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].zona, 7);
}

INSTANTIATE_TEST_SUITE_P(Inquadrature, ConsoleRicevitoreTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Esadecimale" : "Binaria"; });

} // namespace
} // namespace velkor::prova
