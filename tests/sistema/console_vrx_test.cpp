// The console program with a video recorder: the demo folder with its
// recorder at a loopback address, served by the velkor_simulatore_vrx
// program, and its camera 1 shown in a live window at start-up. The camera
// saves the picture its window shows every second (live.jpg of the data
// folder): that file is how the test sees the window from outside. The
// simulator is then stopped (it sends its disconnect message) and started
// again some seconds later with pictures of another colour: the console
// connects again by itself and the window shows the new pictures.
#include "common/platform/database.h"
#include "common/video_db.h"
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_vrx.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QTest>

#include <csignal>
#include <cstdlib>

namespace velkor::prova {
namespace {

class ConsoleVrxTest : public ConsoleSistemaProva {
protected:
    void TearDown() override
    {
        TerminaProcesso(m_simulatore);
        ConsoleSistemaProva::TearDown();
    }

    // The simulated recorder at the test's address, every picture of `colore`.
    void AvviaSimulatore(const QString& colore, const QStringList& altre = {})
    {
        LegaAlTest(m_simulatore);
        m_simulatore.start(QStringLiteral(VELKOR_SIMULATORE_VRX), QStringList{m_registratore, "--colore", colore} + altre);
        ASSERT_TRUE(m_simulatore.waitForStarted(10000));
        QByteArray uscita;
        while (!uscita.contains('\n') && m_simulatore.waitForReadyRead(10000))
            uscita += m_simulatore.readAllStandardOutput();
        ASSERT_TRUE(uscita.startsWith("simulated recorder at")) << uscita.toStdString()
                                                                << m_simulatore.readAllStandardError().toStdString();
    }

    // Waits until the picture saved as `file` (by default the one the live
    // window saved) is of `colore` in the middle (JPEG: each component
    // within 40).
    bool AttendiImmagine(const QColor& colore, QDeadlineTimer scadenza, const QString& file = QStringLiteral("live.jpg"))
    {
        while (!scadenza.hasExpired() && m_console.state() == QProcess::Running) {
            QTest::qWait(200);
            // A file the console is writing reads as no picture: read again.
            const QImage immagine(Percorso(file));
            if (immagine.isNull())
                continue;
            const QColor c = immagine.pixelColor(immagine.width() / 2, immagine.height() / 2);
            if (std::abs(c.red() - colore.red()) <= 40 && std::abs(c.green() - colore.green()) <= 40
                && std::abs(c.blue() - colore.blue()) <= 40)
                return true;
        }
        return false;
    }

    Pty m_pty;
    QProcess m_simulatore;
    // The recorder's address, its own for this test: the simulator started
    // again after its shutdown listens there again.
    const QString m_registratore = IndirizzoRegistratoreACaso();
};

TEST_F(ConsoleVrxTest, LaFinestraDalVivoMostraIlRegistratoreEDopoUnRiavvioSiRiconnette)
{
    ASSERT_TRUE(m_pty.Valido());
    AvviaSimulatore(QStringLiteral("red"));
    PreparaCartella(m_pty.PercorsoSlave(), false, {QStringLiteral("--vrx=") + m_registratore});
    {
        Database video = Database::Apri(m_dir.path(), kFileVideoCamera);
        ASSERT_EQ(video.Execute(QStringLiteral("UPDATE VideoCameras SET SalvaFile = -1, Secondi = 1, "
                                               "FileName = 'live.jpg' WHERE idCamera = 1 AND NumVideoCamera = 1")),
                  1);
    }
    AvviaConsole();
    ASSERT_TRUE(AttendiImmagine(Qt::red, QDeadlineTimer(60000))) << RigheLog().join('\n').toStdString();

    // The recorder shuts down: its disconnect message, then nothing listens
    // at its address for a while, so the console's first attempts to connect
    // again are refused.
    ASSERT_EQ(::kill(static_cast<pid_t>(m_simulatore.processId()), SIGTERM), 0);
    ASSERT_TRUE(m_simulatore.waitForFinished(10000));
    EXPECT_TRUE(m_simulatore.readAllStandardOutput().contains("disconnect message sent"));
    QTest::qWait(5000);
    ASSERT_EQ(m_console.state(), QProcess::Running);

    AvviaSimulatore(QStringLiteral("blue"));
    EXPECT_TRUE(AttendiImmagine(Qt::blue, QDeadlineTimer(60000))) << RigheLog().join('\n').toStdString();
    EXPECT_EQ(m_console.state(), QProcess::Running);
}

// A recorder that sends its pictures by datagram, each cut in three
// datagrams 300 ms apart. The console sends it datagrams of its own (the
// picture requests of camera 2, whose picture is saved in the background),
// from which the recorder knows where to send; the live window of camera 1
// shows the pictures, and the background saving of camera 2 takes them.
TEST_F(ConsoleVrxTest, ImmaginiDivisePerDatagrammaMostrate)
{
    ASSERT_TRUE(m_pty.Valido());
    AvviaSimulatore(QStringLiteral("yellow"), {QStringLiteral("--pezzi"), QStringLiteral("3")});
    PreparaCartella(m_pty.PercorsoSlave(), false, {QStringLiteral("--vrx=") + m_registratore});
    {
        Database video = Database::Apri(m_dir.path(), kFileVideoCamera);
        ASSERT_EQ(video.Execute(QStringLiteral("UPDATE VideoCameras SET SalvaFile = -1, Secondi = 1, "
                                               "FileName = 'live.jpg' WHERE idCamera = 1 AND NumVideoCamera = 1")),
                  1);
        ASSERT_EQ(video.Execute(QStringLiteral("INSERT INTO VideoCameras (idCamera, NumVideoCamera, Abilitato, "
                                               "Descrizione, DisAuto, Avvio, FileName, SalvaFile, AutoSalvaFile, "
                                               "Secondi, Minuti, ChiudiPreset) VALUES (1, 2, -1, 'Cortile', 0, 0, "
                                               "'cortile.jpg', -1, -1, 1, 0, 0)")),
                  1);
    }
    AvviaConsole();
    EXPECT_TRUE(AttendiImmagine(Qt::yellow, QDeadlineTimer(60000))) << RigheLog().join('\n').toStdString();
    EXPECT_TRUE(AttendiImmagine(Qt::yellow, QDeadlineTimer(30000), QStringLiteral("cortile.jpg")))
        << RigheLog().join('\n').toStdString();
    EXPECT_EQ(m_console.state(), QProcess::Running);
}

} // namespace
} // namespace velkor::prova
