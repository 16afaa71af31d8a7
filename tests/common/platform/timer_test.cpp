#include "common/errore.h"
#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "tests/support/cartella_prova.h"

#include <QElapsedTimer>
#include <QTest>

namespace velkor {
namespace {

using TimerTest = prova::CartellaProva;

TEST_F(TimerTest, IntervalloZeroEFermo)
{
    Timer timer;
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.Attivo());

    timer.SetInterval(250);
    EXPECT_EQ(timer.Interval(), 250);
    EXPECT_TRUE(timer.Attivo());

    timer.SetInterval(0);
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.Attivo());

    timer.SetInterval(-5);
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.Attivo());
}

TEST_F(TimerTest, TickChiamaIlGestoreERegistraLeSueEccezioni)
{
    Timer timer(QStringLiteral("frmbase:Tick"));
    EXPECT_NO_THROW(timer.Tick()); // no handler yet

    int chiamate = 0;
    int modo = 0;
    timer.SetHandler([&] {
        ++chiamate;
        switch (modo) {
        case 1: throw Errore(NumErrore::TabellaMancante, "t");
        case 2: throw std::runtime_error("x");
        case 3: throw 42;
        default: break;
        }
    });
    for (modo = 0; modo <= 3; ++modo)
        EXPECT_NO_THROW(timer.Tick());
    EXPECT_EQ(chiamate, 4);

    // The two exceptions of number 5 make the same entry: written once, the
    // repeat counted.
    RegistroErrori::Istanza().Scarica();
    const QStringList righe = RigheLog();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[0].endsWith("\t3078\tfrmbase:Tick"));
    EXPECT_TRUE(righe[1].endsWith("\t5\tfrmbase:Tick"));
    EXPECT_TRUE(righe[2].endsWith("\t5\tfrmbase:Tick (repeated 1 times since the last line)"));
}

TEST_F(TimerTest, GestoreCheSiSostituisceDuranteIlTick)
{
    Timer timer;
    int secondo = 0;
    timer.SetHandler([&] {
        timer.SetHandler([&] { ++secondo; });
        timer.SetInterval(0);
    });
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(secondo, 1);
    EXPECT_TRUE(RigheLog().isEmpty());
}

// The one test that lets the event loop run the timer: it checks that a
// started timer reaches the handler and that an error thrown there stops at
// the tick instead of reaching the event loop.
TEST_F(TimerTest, TimerAvviatoChiamaIlGestoreDalCicloEventi)
{
    Timer timer(QStringLiteral("error Prova"));
    int chiamate = 0;
    timer.SetHandler([&] {
        if (++chiamate == 1)
            throw Errore(NumErrore::RecordBloccato, "occupato");
        timer.SetInterval(0);
    });
    timer.SetInterval(1);
    QElapsedTimer tempo;
    tempo.start();
    while (chiamate < 2 && tempo.elapsed() < 2000)
        QTest::qWait(1);
    EXPECT_EQ(chiamate, 2);
    EXPECT_FALSE(timer.Attivo());
    EXPECT_TRUE(LogContiene({"\t3186\terror Prova"}));
}

// Started "from now", the first tick comes at the next pass of the event loop
// and the period after it; a plain SetInterval afterwards, or 0, gives the
// ordinary timer back.
TEST_F(TimerTest, PrimoTickSubitoPoiIlPeriodo)
{
    Timer timer;
    int chiamate = 0;
    timer.SetHandler([&] { ++chiamate; });
    timer.SetIntervalloDaSubito(60000);
    EXPECT_EQ(timer.Interval(), 60000);
    EXPECT_TRUE(timer.Attivo());
    QTest::qWait(30);
    EXPECT_EQ(chiamate, 1);
    QTest::qWait(30);
    EXPECT_EQ(chiamate, 1);
    EXPECT_TRUE(timer.Attivo());

    // Replaced before it ran: the ordinary period, no tick at once.
    timer.SetIntervalloDaSubito(60000);
    timer.SetInterval(60000);
    QTest::qWait(30);
    EXPECT_EQ(chiamate, 1);

    timer.SetIntervalloDaSubito(0);
    EXPECT_FALSE(timer.Attivo());
    EXPECT_EQ(timer.Interval(), 0);
    timer.SetIntervalloDaSubito(-3);
    EXPECT_FALSE(timer.Attivo());
    QTest::qWait(10);
    EXPECT_EQ(chiamate, 1);
}

TEST_F(TimerTest, UnaVoltaGiraUnaSolaVoltaEProtetta)
{
    QObject contesto;
    int chiamate = 0;
    UnaVolta(0, &contesto, [&] { ++chiamate; throw std::runtime_error("x"); }, QStringLiteral("error Dopo"));
    auto* breve = new QObject;
    UnaVolta(0, breve, [&] { chiamate += 100; }, QStringLiteral("error Mai"));
    delete breve;

    QTest::qWait(5);
    EXPECT_EQ(chiamate, 1);
    EXPECT_TRUE(LogContiene({"\t5\terror Dopo"}));
}

} // namespace
} // namespace velkor
