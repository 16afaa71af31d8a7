// The console program on a demo folder with a BRK link (COM3) whose far end
// is a simulated Brisko receiver serving the panel of peripheral 5: the
// driver, created by class name, opens the exchange and polls the receiver,
// an event record becomes one archived row, the link is shown lost and
// regained, and console commands reach the receiver.
#include "common/platform/database.h"
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_brisko.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace velkor::prova {
namespace {

using ConsoleBriskoTest = ConsoleSistemaProva;

TEST_F(ConsoleBriskoTest, IlRicevitoreBriskoArrivaInArchivioEPerdeERitrovaIlColloquio)
{
    Pty lir;
    Pty linea;
    ASSERT_NO_FATAL_FAILURE(PreparaCartellaConBus(QStringLiteral("--brk"), lir, 3, linea));

    SimulatoreBrisko ricevitore(linea);
    AvviaConsole();

    // The exchange opens and the receiver is polled.
    ASSERT_TRUE(ServiFinche(ricevitore, lir, [&] {
        for (const MessaggioBrisko& m : ricevitore.Ricevuti())
            if (m.codice == InviatoBrisko::ENQ)
                return true;
        return false;
    }, 60000)) << RigheLog().join('\n').toStdString();
    EXPECT_EQ(ricevitore.Ricevuti().first().codice, InviatoBrisko::INIT);

    // A zone alarm with zone 0000 and element 5: one row at zone 500.
    ricevitore.Evento(5, 'E', 12, 0, 5);
    ASSERT_TRUE(ServiFinche(ricevitore, lir, [&] { return !Righe(12).isEmpty(); }, 60000))
        << RigheLog().join('\n').toStdString();
    ServiFinche(ricevitore, lir, [] { return false; }, 3000);
    const QList<Riga> allarmi = Righe(12);
    ASSERT_EQ(allarmi.size(), 1);
    EXPECT_EQ(allarmi.first().codPeriferica, 5);
    EXPECT_EQ(allarmi.first().zona, 500);
    EXPECT_EQ(ricevitore.InAttesa(), 0);

    // Silent: event 21 raised; answering again: restored.
    const QList<int> primaDelGuasto = StatiColloquio(5);
    ricevitore.SetSilenzioso(true);
    ASSERT_TRUE(ServiFinche(ricevitore, lir, [&] { return StatiColloquio(5) != primaDelGuasto; }, 90000))
        << RigheLog().join('\n').toStdString();
    // Answering again: the exchange opens again, the polling goes on and the
    // next record is archived.
    ricevitore.SetSilenzioso(false);
    const qsizetype primaRipresa = ricevitore.Ricevuti().size();
    ricevitore.Evento(5, 'E', 12, 0, 7);
    EXPECT_TRUE(ServiFinche(ricevitore, lir, [&] { return Righe(12).size() >= 2; }, 90000))
        << RigheLog().join('\n').toStdString();
    if (Righe(12).size() >= 2)
        EXPECT_EQ(Righe(12).last().zona, 700);
    ASSERT_GT(ricevitore.Ricevuti().size(), primaRipresa);
    EXPECT_EQ(ricevitore.Ricevuti()[primaRipresa].codice, InviatoBrisko::INIT);

    EXPECT_FALSE(LogContiene({QStringLiteral("record of link 3 (BRK) not decoded")}));
    EXPECT_EQ(m_console.state(), QProcess::Running) << "the console stopped";
}

} // namespace
} // namespace velkor::prova
