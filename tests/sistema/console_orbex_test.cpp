// The console program on a demo folder with an OBX link (COM2) whose far end
// is a simulated Orbex panel: the panel-bus driver, created by class name,
// polls the panel, the text of a zone alarm is decoded into the panel's event
// and archived, and noise on the bus stops neither the console nor the
// polling.
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_orbex.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <functional>

namespace velkor::prova {
namespace {

using ConsoleOrbexTest = ConsoleSistemaProva;

TEST_F(ConsoleOrbexTest, IlDriverInterrogaLaCentraleEIlTestoArrivaAlCollegamento)
{
    Pty ricevitore;
    Pty bus;
    ASSERT_NO_FATAL_FAILURE(PreparaCartellaConBus(QStringLiteral("--obx"), ricevitore, 2, bus));

    // Zone index 4 alarmed.
    SimulatoreOrbex pannello(bus);
    pannello.SetBlocco(QByteArray("\x00\x04\x09", 3));
    AvviaConsole();

    // The zone alarm, on zone 5 (index 4) of the Orbex panel (peripheral 4):
    // one row, however many polls follow.
    ASSERT_TRUE(ServiFinche(pannello, ricevitore, [&] { return !Righe(12).isEmpty(); }, 60000))
        << RigheLog().join('\n').toStdString();
    const qsizetype richieste = pannello.Richieste().size();
    ServiFinche(pannello, ricevitore, [&] { return pannello.Richieste().size() >= richieste + 5; }, 20000);
    const QList<Riga> allarmi = Righe(12);
    ASSERT_EQ(allarmi.size(), 1);
    EXPECT_EQ(allarmi.first().codPeriferica, 4);
    EXPECT_EQ(allarmi.first().zona, 5);
    EXPECT_FALSE(LogContiene({QStringLiteral("record of link 2 (OBX) not decoded")}));

    // A silent panel: the row of event 21; answering again, the polls go on.
    pannello.SetSilenzioso(true);
    EXPECT_TRUE(ServiFinche(pannello, ricevitore, [&] { return !Righe(21).isEmpty(); }, 60000))
        << RigheLog().join('\n').toStdString();
    if (!Righe(21).isEmpty())
        EXPECT_EQ(Righe(21).first().codPeriferica, 4);
    pannello.SetSilenzioso(false);
    ASSERT_FALSE(pannello.Richieste().isEmpty());
    // Plain polls at bus address 17, the sequence byte echoed and advanced.
    EXPECT_EQ(static_cast<quint8>(pannello.Richieste().first()[0]), 17);
    EXPECT_GE(pannello.Richieste().size(), 2);
    EXPECT_FALSE(LogContiene({QStringLiteral("Error OpenMultiCom")})) << RigheLog().join('\n').toStdString();

    // Noise on the bus for a second: the console runs on and the driver keeps
    // polling the panel.
    for (int i = 0; i < 100; ++i) {
        pannello.Rumore(QByteArray::fromHex("aa55ff00137f80c3aa"));
        pannello.Passo();
        QThread::msleep(10);
    }
    const qsizetype primaDellaQuiete = pannello.Richieste().size();
    QDeadlineTimer quiete(20000);
    while (pannello.Richieste().size() < primaDellaQuiete + 3 && !quiete.hasExpired()) {
        pannello.Passo();
        QThread::msleep(2);
    }
    EXPECT_GE(pannello.Richieste().size(), primaDellaQuiete + 3);

    // The next valid alarm, on zone 7 (index 6), is archived as well. Zone 5
    // may have been archived again meanwhile: a panel back from silence
    // reports the alarms it still holds, and on a loaded machine that row can
    // come after the noise, so the test looks for zone 7's row itself.
    pannello.SetBlocco(QByteArray("\x00\x06\x09", 3));
    const auto zona7 = [&] {
        const QList<Riga> righe = Righe(12);
        return std::any_of(righe.cbegin(), righe.cend(), [](const Riga& r) { return r.zona == 7; });
    };
    EXPECT_TRUE(ServiFinche(pannello, ricevitore, zona7, 60000)) << RigheLog().join('\n').toStdString();
    EXPECT_EQ(m_console.state(), QProcess::Running) << "the console stopped";
}

} // namespace
} // namespace velkor::prova
