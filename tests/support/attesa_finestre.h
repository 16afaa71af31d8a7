// The waits of the window tests. A check on the windows runs once the
// program has handled what the test asked of it, however long a busy machine
// takes, never after a fixed pause; and the windows a test leaves behind are
// taken down without touching one that another one's going took with it.
#pragma once

#include <QApplication>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace velkor::prova {

// How long the program may take to handle what a test asked of it: the
// tests run beside builds and other tests, on a machine that may leave them
// without a core for seconds. Only a wait that fails waits it out.
constexpr int kAttesaAssestamento = 30000;

// Everything queued until now has been handled, and what that queued in
// turn: the keeper's requests, the activations and exposures the desktop
// answers them with (the offscreen desktop answers in the next pass of the
// event loop), the keeper's answer to those. First a mark timed after the
// keeper's short timers started so far (it looks at a restacked desktop
// once settled), then a mark queued behind the rest comes back `giri`
// times in a row. After that, a window that did not come, move or take the
// keyboard was not asked to. `dopoMs`: the timed mark later, after a
// longer timer started so far (a button's chord shows its press for 100 ms
// before it clicks: kDopoLaPressioneAnimata).
constexpr int kDopoITimerDelCustode = 60;
constexpr int kDopoLaPressioneAnimata = 150;
inline bool Assesta(int dopoMs = kDopoITimerDelCustode, int giri = 3)
{
    const auto torna = [](const std::function<void(QObject*, bool&)>& marca) {
        QObject contesto; // gone with the wait: a mark that comes late finds nothing
        bool tornata = false;
        marca(&contesto, tornata);
        return QTest::qWaitFor([&tornata] { return tornata; }, kAttesaAssestamento);
    };
    if (!torna([dopoMs](QObject* c, bool& t) { QTimer::singleShot(dopoMs, c, [&t] { t = true; }); }))
        return false;
    for (int giro = 0; giro < giri; ++giro)
        if (!torna([](QObject* c, bool& t) { QMetaObject::invokeMethod(c, [&t] { t = true; }, Qt::QueuedConnection); }))
            return false;
    return true;
}

// The desktop's time as the tests play it where there is no X server (the
// keeper's LeggiOraDa): a second passes between any two readings, so that
// every window that came in front by itself has been in sight long enough
// when the operator presses it. A test of that second plays the time itself
// and gives this clock back at its end.
inline qint64 UnSecondoAOgniLettura()
{
    static qint64 ora = 0;
    return ora += 1000;
}

// The top-level windows, each held so that it reads null once gone:
// deleting or closing one may delete others with it (the hint a window
// shows for a held key, a dialog it owns).
inline QList<QPointer<QWidget>> FinestreDiPrimoLivello()
{
    QList<QPointer<QWidget>> finestre;
    for (QWidget* w : QApplication::topLevelWidgets())
        finestre << w;
    return finestre;
}

} // namespace velkor::prova
