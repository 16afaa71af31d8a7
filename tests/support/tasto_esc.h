// Escape as the operator presses it: on the active window, the key goes where
// the application sends it (an open list first, else the focused control and
// up to its window), with the console's window rules in force.
#pragma once

#include "console/base/windows/finestre_comuni.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace velkor::prova {

// The console's window rules, as the program sets them at start-up: call it
// before the windows under test are shown.
inline void RegoleFinestreDellaConsole()
{
    ApplicaRegoleFinestre();
}

// Escape pressed on the keyboard; windows that close themselves are gone on return.
inline void Esc()
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// `finestra` made the active window, then Escape pressed. False when the
// window could not be activated.
inline bool PremiEsc(QWidget* finestra)
{
    finestra->activateWindow();
    if (!QTest::qWaitForWindowActive(finestra, 10000))
        return false;
    Esc();
    return true;
}

} // namespace velkor::prova
