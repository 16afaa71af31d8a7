// What the window keeper reads from and asks of the X server, through the
// connection Qt's xcb platform opened: the desktop's stacking of the
// program's windows, the window manager's activation of one, and the
// operator's mouse presses on the frames the window manager draws around
// them (their title bars), which never reach the program as clicks. Off X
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
// manager publishes a new stacking, `premuta(w)` when the operator presses a
// mouse button on the frame of the program's window `w` (its title bar, its
// borders), outside the window itself. Called again, it does nothing.
void SpiaDesktopX(std::function<void()> pilaCambiata, std::function<void(QWidget*)> premuta);

} // namespace velkor
