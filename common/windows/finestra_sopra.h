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
// window, which forgets the link); nothing for a null or child widget.
void TieniSopra(QWidget* finestra, QWidget* sotto);

} // namespace velkor
