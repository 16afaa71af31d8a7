// A window of a program kept above the window it is opened over, for the
// configuration programs: the window manager keeps it there (it is transient
// for that window), also when the one below is clicked. It is no child of the
// window below, so it stays usable while that one is disabled: a disabled
// window disables its child windows with it.
#pragma once

class QWidget;

namespace velkor {

// `finestra`, a window of its own, kept above the window of `sotto`. It must
// be of the dialog kind (Qt::Dialog): on X11 Qt hands the link to the window
// manager only for dialogs and tool windows, never for a plain Qt::Window.
// Called once its window flags are set (setting them again makes a new native
// window, which forgets the link); nothing for a null or child widget. With
// `sotto` null, `finestra` is kept above no window: a tie it had is dropped.
// The one place where a window is tied to another. No tie ever closes a loop
// (a window kept, directly or through others, above itself, in which Qt would
// look for the top without end), and none is made to a window that is not
// shown: `finestra` is then kept above no window. A tie to a window that is
// destroyed goes with it.
void TieniSopra(QWidget* finestra, QWidget* sotto);

} // namespace velkor
