// Centring a window on its screen, for the console and the configuration
// programs alike.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace velkor {

// Centres a window on the screen it is on, with the hourglass pointer shown
// meanwhile and the previous pointer restored.
void CentraForm(QWidget* form);

// A top-level window's frame on the screen: the title bar and borders the
// window manager draws around it, or, before it has framed the window, the
// ones it gave the program's other windows (none before the first framed).
QRect CorniceAttesa(const QWidget* finestra);
// How much further than CorniceAttesa the window manager's frame may reach:
// nothing once it has framed the window; before, what a title bar and
// borders as window managers draw them add to the frame another window got,
// and, right and down, the whole frame (placed before its first show, a
// window may get its frame where its inside was expected).
QMargins CorniceIncerta(const QWidget* finestra);
// The border the window manager draws at the sides and the bottom of the
// window: its own; before it is framed, the larger of another window's and
// one as window managers draw it.
int BordoCornice(const QWidget* finestra);
// Moves a top-level window so that that frame's top left corner lands at
// `angolo`, framed already or not.
void SpostaCornice(QWidget* finestra, QPoint angolo);

} // namespace velkor
