// Where a window may open without covering the console's main window's menu
// bar and toolbar: the screen below them. The console's main window gives the
// area at start-up; the components' windows (live cameras, diagnostics) read
// it here, as the console's own windows do.
#pragma once

#include <QRect>
#include <functional>

class QWidget;

namespace velkor {

// The area, asked each time it is read; null gives back the default, the
// primary screen's available area. The console's main window fills it.
void ImpostaAreaLibera(std::function<QRect()> area);
QRect AreaLibera();
// Moves (and, when it is taller, shortens) a top-level window so that it lies
// inside the free area; a window already inside stays where it is.
void PortaInAreaLibera(QWidget* finestra);
// A window that fills the free area: its frame (the title bar and borders a
// window manager draws) covers the area and lies inside it, so nothing of
// the window hangs off the screen. The frame is known only once the window
// manager has taken the window: it is fitted again whenever its size changes.
void RiempiAreaLibera(QWidget* finestra);
// A window kept inside the free area as PortaInAreaLibera puts it, also once
// the window manager's frame around it is known.
void TieniInAreaLibera(QWidget* finestra);

} // namespace velkor
