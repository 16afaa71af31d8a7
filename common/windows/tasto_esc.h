// Escape on a window of the console: the window names the button that Escape
// presses, its own cancel or close button, so that the button's steps run as
// for a click; a window that names none does nothing on Escape. The console's
// window rules press it only when no control of the window took the key
// first (an open list, an edit in progress).
#pragma once

class QObject;
class QWidget;

namespace velkor {

// The button (a QAbstractButton) or menu entry (a QAction) that Escape
// presses on `finestra`; null: Escape does nothing there.
void PulsanteEsc(QWidget* finestra, QObject* pulsante);
// Escape on `finestra`: its named button pressed when it is enabled (and,
// for a button, shown). True when the window named one (pressed or not).
bool PremiPulsanteEsc(QWidget* finestra);
// For a program without the console's window rules (the utilities, the links
// program): from now on Escape that reaches a window because none of its
// controls took it presses the button the window names, or does nothing.
// Installed once per program.
void ApplicaTastoEsc();

} // namespace velkor
