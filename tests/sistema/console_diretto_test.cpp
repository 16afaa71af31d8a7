// The console program on a demo folder with a DIR link (COM5) whose far end
// is a pseudo-terminal playing the panel's keypad bus: the status messages of
// the panel become the conditions of its partition, archived once each. A
// pseudo-terminal has no modem lines, so only the event path is played here.
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_diretto.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace velkor::prova {
namespace {

class ConsoleDirettoTest : public ConsoleSistemaProva {
protected:
    // Sends the message every 50 ms until `fatto` holds or the time is up.
    bool InviaFinche(Pty& bus, Pty& ricevitore, const QByteArray& messaggio, const std::function<bool()>& fatto,
                     int ms)
    {
        QDeadlineTimer scadenza(ms);
        while (!fatto() && !scadenza.hasExpired() && m_console.state() == QProcess::Running) {
            bus.Scrivi(messaggio);
            bus.Disponibili();
            ricevitore.Disponibili();
            QThread::msleep(50);
        }
        return fatto();
    }
};

TEST_F(ConsoleDirettoTest, UnaCondizioneDellaCentraleDiventaUnaRiga)
{
    Pty ricevitore;
    Pty bus;
    ASSERT_NO_FATAL_FAILURE(PreparaCartellaConBus(QStringLiteral("--dir"), ricevitore, 5, bus));
    AvviaConsole();

    // Partition 1 with status byte A bit 7 (condition 9, raised at once with
    // no repeat threshold); the same message again and again adds no row.
    const QByteArray messaggio = SimulatoreDiretto::MessaggioStato(1, 0x40, 0x08);
    ASSERT_TRUE(InviaFinche(bus, ricevitore, messaggio, [&] { return !Righe(9).isEmpty(); }, 60000))
        << RigheLog().join('\n').toStdString();
    for (int i = 0; i < 20; ++i) {
        bus.Scrivi(messaggio);
        QThread::msleep(50);
    }
    QThread::msleep(500);
    const QList<Riga> righe = Righe(9);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe.first().codPeriferica, 6);
    EXPECT_EQ(m_console.state(), QProcess::Running) << "the console stopped";
}

} // namespace
} // namespace velkor::prova
