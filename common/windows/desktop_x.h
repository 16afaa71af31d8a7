// What the window keeper reads from and asks of the X server, through the
// connection Qt's xcb platform opened: the desktop's stacking of the
// program's windows and the window manager's activation of one. Off X
// (offscreen, another platform) there is nothing to read and nothing is
// asked.
#pragma once

#include "common/windows/custode_finestre.h"

#include <functional>
#include <optional>

class QWidget;

namespace velkor {

// The X server's stacking of the program's top-level windows, the lowest
// first; nullopt off X.
std::optional<PilaDelDesktop> PilaX();

// Asks the window manager to give `w` the focus as a pager or taskbar does:
// a request from the program itself carries the time of the last event it
// read, which a window manager refuses when the operator's click that led to
// it is newer.
void AttivaDalGestore(const QWidget* w);

// From now on, while the program runs on X: `pilaCambiata` when the window
// manager publishes a new stacking. Called again, it does nothing.
void SpiaDesktopX(std::function<void()> pilaCambiata);

} // namespace velkor
