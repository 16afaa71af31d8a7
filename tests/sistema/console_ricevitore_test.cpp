// The console program itself, started on a demo folder whose receiver link
// (COM1) is a pseudo-terminal with simulated alarm units at its far end: the
// polls go out on the line, the answers come back, and the event they report
// is archived once in the live event table.
#include "common/platform/database.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace velkor::prova {
namespace {

struct Riga {
    int codPeriferica, settore, tipoEvento, zona, stato;
};

class ConsoleRicevitoreTest : public CartellaProva, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override
    {
        if (m_console.state() != QProcess::NotRunning) {
            m_console.kill();
            m_console.waitForFinished(5000);
        }
        CartellaProva::TearDown();
    }

    // The rows of event code `codice` in the live event table; none while the
    // console has not created it.
    QList<Riga> Righe(int codice) const
    {
        QList<Riga> righe;
        if (!QFile::exists(Percorso("evtres.mdb")))
            return righe;
        try {
            Database db = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
            Recordset rs = db.SnapshotTabella(QStringLiteral("eventi"));
            while (!rs.Eof()) {
                if (rs.Intero("TipoEvento") == codice)
                    righe.append({rs.Intero("CodPeriferica"), rs.Intero("NumSettore"), rs.Intero("TipoEvento"),
                                  rs.Intero("NumZona"), rs.Intero("stato")});
                rs.MoveNext();
            }
        } catch (const std::exception&) {
            // The console holds the database for a moment: read again later.
        }
        return righe;
    }

    // The demo folder with COM1 on the pseudo-terminal, in the framing asked for.
    void PreparaCartella(const Pty& pty, bool esadecimale)
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral(VELKOR_DEMO), {m_dir.path()}), 0);
        ScriviFile("porte.ini", ("1=" + pty.PercorsoSlave() + "\n").toLocal8Bit());
        QByteArray impostazioni = "[Rete]\nChiaveMasterPredefinita=90690593\n";
        if (esadecimale)
            impostazioni += "[Seriale]\nTrame=esadecimale\n";
        ScriviFile("impostazioni.ini", impostazioni);
        QFile::setPermissions(Percorso("impostazioni.ini"), QFile::ReadOwner | QFile::WriteOwner);
    }
    void AvviaConsole()
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_console.setProcessEnvironment(ambiente);
        m_console.setWorkingDirectory(m_dir.path());
        m_console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_console.start(QStringLiteral(VELKOR_CONSOLE), {});
        ASSERT_TRUE(m_console.waitForStarted(10000));
    }
    // Serves the line until the console archived a row of `codice`.
    bool AttendiRiga(SimulatoreRicevitore& sim, int codice, QDeadlineTimer scadenza)
    {
        while (Righe(codice).isEmpty() && !scadenza.hasExpired() && m_console.state() == QProcess::Running) {
            for (int i = 0; i < 10; ++i)
                sim.Servi(50);
        }
        return !Righe(codice).isEmpty();
    }

    QProcess m_console;
};

TEST_P(ConsoleRicevitoreTest, UnAllarmeDelRicevitoreArrivaInArchivioUnaVolta)
{
    const bool esadecimale = GetParam();
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    PreparaCartella(pty, esadecimale);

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
    PreparaCartella(pty, esadecimale);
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
    PreparaCartella(pty, esadecimale);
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
