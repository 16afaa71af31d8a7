// The console program itself, started on a demo folder whose receiver link
// (COM1) is a pseudo-terminal with simulated alarm units at its far end: the
// polls go out on the line, the answers come back, and the event they report
// is archived once in the live event table.
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <memory>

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

    // The demo folder on a fresh line in that framing, the demo's intrusion
    // panel answering at address 1 with two sectors (sector 1 quiet, sector 2
    // in `settore2`), and the console started.
    SimulatoreRicevitore& AvviaConUnita(bool esadecimale, const StatoSettore& settore2)
    {
        EXPECT_TRUE(m_pty.Valido());
        PreparaCartella(m_pty.PercorsoSlave(), esadecimale);
        m_sim = std::make_unique<SimulatoreRicevitore>(m_pty, esadecimale);
        m_sim->ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
        m_sim->ImpostaStato(1, 2, settore2);
        AvviaConsole();
        return *m_sim;
    }

    Pty m_pty;
    std::unique_ptr<SimulatoreRicevitore> m_sim;
};

TEST_P(ConsoleRicevitoreTest, UnAllarmeDelRicevitoreArrivaInArchivioUnaVolta)
{
    // Sector 2 reports zone 7 in state 4 with B2.2: event 11 on zone 7.
    SimulatoreRicevitore& sim = AvviaConUnita(GetParam(), {0x08, 0x02, 0x04, 0x07});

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

// A spell of 20 s of noise while the console polls (answers of the unit with
// a wrong checksum and answers of a unit nobody polls, as many bytes as a
// 9600-baud line carries in 20 s, written as fast as the line takes them):
// the console does not fall behind its line, and the alarm the unit reports
// right after it is archived within 2 s of being set.
TEST_P(ConsoleRicevitoreTest, DopoUnaRafficaDiRumoreLAllarmeEInArchivioEntroDueSecondi)
{
    const bool esadecimale = GetParam();
    SimulatoreRicevitore& sim = AvviaConUnita(esadecimale, {0x08, 0x00, 0x00, 0x00});

    // The console is up and polling the unit.
    QDeadlineTimer avvio(90000);
    int servite = 0;
    while (servite < 10 && !avvio.hasExpired() && m_console.state() == QProcess::Running)
        servite += static_cast<int>(sim.Servi(50).size());
    ASSERT_GE(servite, 10) << RigheLog().join('\n').toStdString();

    // The noise, in runs of whole frames of about 1 KB, with the unit
    // answering its polls between them.
    using Rumore = SimulatoreRicevitore::Rumore;
    const QList<QByteArray> errate = SimulatoreRicevitore::Raffica(Rumore::ChecksumErrato, 1, 10, esadecimale);
    const QList<QByteArray> estranee = SimulatoreRicevitore::Raffica(Rumore::IndirizzoNonInterrogato, 9, 10, esadecimale);
    QByteArray blocco;
    for (qsizetype i = 0; i < std::max(errate.size(), estranee.size()); ++i) {
        if (i < errate.size())
            blocco += errate[i];
        if (i < estranee.size())
            blocco += estranee[i];
        if (blocco.size() >= 1024 || i + 1 == std::max(errate.size(), estranee.size())) {
            ASSERT_TRUE(m_pty.Scrivi(blocco));
            blocco.clear();
            sim.Servi(1);
        }
    }
    ASSERT_EQ(m_console.state(), QProcess::Running) << "the console stopped on noise";

    // Sector 2 reports zone 7 in state 4 with B2.2: event 11 on zone 7. The
    // unit tells it at its next poll: with one unit on the link a poll comes
    // every ten ticks of 100 ms, and the answer is archived two ticks later.
    sim.ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07});
    QElapsedTimer tempo;
    tempo.start();
    while (Righe(11).isEmpty() && tempo.elapsed() < 60000 && m_console.state() == QProcess::Running)
        sim.Servi(20);
    const qint64 ritardo = tempo.elapsed();
    RecordProperty("ritardo_ms", static_cast<int>(ritardo));
    ASSERT_FALSE(Righe(11).isEmpty()) << RigheLog().join('\n').toStdString();
    EXPECT_LE(ritardo, 2000) << "the alarm's row came " << ritardo << " ms after the alarm";

    // The spell is in the log once it is over, in a line or so, not a line a frame.
    QDeadlineTimer fine(30000);
    auto righeRaffica = [this] { return RigheLog().filter(QStringLiteral("frames without a poll on link 1: ")); };
    while (righeRaffica().isEmpty() && !fine.hasExpired())
        sim.Servi(50);
    EXPECT_GE(righeRaffica().size(), 1);
    EXPECT_LE(righeRaffica().size(), 3) << righeRaffica().join('\n').toStdString();
    EXPECT_EQ(m_console.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Inquadrature, ConsoleRicevitoreTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Esadecimale" : "Binaria"; });

} // namespace
} // namespace velkor::prova
