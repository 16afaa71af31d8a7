// What the window keeper reads from and asks of the X server, through the
// connection Qt's xcb platform opened: the desktop's stacking of the
// program's windows and whether another window covers one, the window
// manager's activation of one, its iconified windows shown again, the
// server's own time of a window's showing and how long the operator has left
// the keyboard and the mouse alone. Off X (offscreen, another platform)
// there is nothing to read and nothing is asked.
#pragma once

#include "common/windows/custode_finestre.h"

#include <QList>
#include <QRect>
#include <QSet>

#include <functional>
#include <optional>

class QWidget;

namespace velkor {

// The program runs on an X server, through Qt's xcb platform.
bool SuX();

// The X server's stacking of the program's top-level windows, the lowest
// first; nullopt off X.
std::optional<PilaDelDesktop> PilaX();

// Asks the window manager to give `w` the focus as a pager or taskbar does:
// a request from the program itself carries the time of the last event it
// read, which a window manager refuses when the operator's click that led to
// it is newer.
void AttivaDalGestore(const QWidget* w);

// The parts of `w` (in the screen's coordinates, frames counted) that the
// shown windows above it on the desktop, the program's or another's, cover,
// leaving out the program's windows `sotto`; empty: none; nullopt off X.
std::optional<QList<QRect>> CopertureX(const QWidget* w, const QSet<const QWidget*>& sotto = {});

// Marks the X server's time now on `w` (a property of its own changed, after
// every request the program sent before): the time comes back as
// `oraSegnata` of SpiaDesktopX. False off X, where no time comes.
bool SegnaOraX(const QWidget* w);

// How long, in ms, since the operator last pressed a key or a button or
// moved the pointer, as the X server counts it (its screen saver's idle
// time), whichever program had them; nullopt off X or where the server
// cannot say.
std::optional<qint64> InattivitaX();

// A button of the pointer is held down now, as the X server has it
// (whichever program it was pressed in): the idle time runs while it is
// held still. Nullopt off X.
std::optional<bool> BottoneTenutoX();

// The keyboard given back to the window of another program the window
// manager last had active (SpiaDesktopX follows it), without raising it: a
// press on the program's window the operator did not mean for it took it
// from there. False off X, or with no such window shown.
bool RidaiTastieraAltroveX();

// The window of another program the window manager last had active is
// full-screen, or is a dialog of such a window (a box of its program's
// windows as a group counts as one of each of them): while it or a dialog
// of its has the keyboard the window manager keeps it over every other
// window, those that stay on top included. False off X.
bool AltroASchermoInteroX();

// `w`, iconified by the window manager (its button), shown again in its
// place, without the focus: the keeper decides where the keyboard goes.
void RipristinaIconificata(QWidget* w);

// From now on, while the program runs on X: `pilaCambiata` when the window
// manager publishes a new stacking, `oraSegnata` with the server's time of
// each mark of SegnaOraX, `attivata` with the server's time the window
// manager made one of the program's windows its active window (null: a
// window of another program's); and the window of another program it last
// had active is followed. Called again, it does nothing.
void SpiaDesktopX(std::function<void()> pilaCambiata, std::function<void(QWidget*, quint32)> oraSegnata,
                  std::function<void(QWidget*, quint32)> attivata);

} // namespace velkor
