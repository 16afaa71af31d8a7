// Centring a window on its screen, for the console and the configuration
// programs alike.
#pragma once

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
// Moves a top-level window so that that frame's top left corner lands at
// `angolo`, framed already or not.
void SpostaCornice(QWidget* finestra, QPoint angolo);

} // namespace velkor
