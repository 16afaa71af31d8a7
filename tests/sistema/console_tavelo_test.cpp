// The console program on a demo folder with a TVL link (COM4) whose far end
// is a simulated Tavelo unit "aab", the fire panel of peripheral 3 with module
// "M12" in slot 2: the driver, created by class name, identifies and polls
// the unit, an event of line 1, slot 2, zone 5 becomes one archived row at
// zone 12005, and the unit is reported lost and back.
#include "tests/sistema/console_sistema_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_tavelo.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace velkor::prova {
namespace {

using ConsoleTaveloTest = ConsoleSistemaProva;

TEST_F(ConsoleTaveloTest, LaCentraleTaveloArrivaInArchivioEPerdeIlColloquio)
{
    Pty lir;
    Pty linea;
    ASSERT_NO_FATAL_FAILURE(PreparaCartellaConBus(QStringLiteral("--tvl"), lir, 4, linea));

    SimulatoreTavelo unita(linea);
    unita.AggiungiUnita(QStringLiteral("aab"), {QString(), QStringLiteral("M12"), QString(), QString(), QString(),
                                                QString(), QString()});
    AvviaConsole();

    ASSERT_TRUE(ServiFinche(unita, lir, [&] { return unita.Richieste().contains(QStringLiteral("(aab2ak)XZ")); }, 60000))
        << RigheLog().join('\n').toStdString();
    EXPECT_EQ(unita.Richieste().first(), "$aabIv");

    unita.Evento(QStringLiteral("aab"), QLatin1Char('E'), QStringLiteral("M12"), 1, 5, 12, QStringLiteral("Sala server"));
    ASSERT_TRUE(ServiFinche(unita, lir, [&] { return !Righe(12).isEmpty(); }, 60000))
        << RigheLog().join('\n').toStdString();
    ServiFinche(unita, lir, [] { return false; }, 3000);
    const QList<Riga> allarmi = Righe(12);
    ASSERT_EQ(allarmi.size(), 1);
    EXPECT_EQ(allarmi.first().codPeriferica, 3);
    EXPECT_EQ(allarmi.first().zona, 12005);

    // Silent: event 21; back: identified and polled again, and its next
    // event archived.
    const QList<int> prima = StatiColloquio(3);
    unita.SetSilenziosa(QStringLiteral("aab"), true);
    ASSERT_TRUE(ServiFinche(unita, lir, [&] { return StatiColloquio(3) != prima; }, 90000))
        << RigheLog().join('\n').toStdString();
    unita.SetSilenziosa(QStringLiteral("aab"), false);
    const qsizetype ripresa = unita.Richieste().size();
    unita.Evento(QStringLiteral("aab"), QLatin1Char('E'), QStringLiteral("M12"), 1, 7, 12, QString());
    EXPECT_TRUE(ServiFinche(unita, lir, [&] { return Righe(12).size() >= 2; }, 90000))
        << RigheLog().join('\n').toStdString();
    EXPECT_TRUE(unita.Richieste().mid(ripresa).contains(QStringLiteral("$aabIv")));
    EXPECT_EQ(m_console.state(), QProcess::Running) << "the console stopped";
}

} // namespace
} // namespace velkor::prova
