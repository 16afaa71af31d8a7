// Where a window may open without covering the console's main window's menu
// bar and toolbar: the screen below them. The console's main window gives the
// area at start-up; the components' windows (live cameras, diagnostics) read
// it here, as the console's own windows do.
#pragma once

#include <QRect>
#include <functional>
#include <optional>

class QWidget;

namespace velkor {

// The area, asked each time it is read; null gives back the default, the
// primary screen's available area. The console's main window fills it.
void ImpostaAreaLibera(std::function<QRect()> area);
QRect AreaLibera();
// Moves (and, when it is taller or wider, shortens or narrows) a top-level
// window so that its frame lies inside the free area; a window already inside
// stays where it is.
void PortaInAreaLibera(QWidget* finestra);
// A window that fills the free area: its frame (the title bar and borders a
// window manager draws) covers the area and lies inside it, so nothing of
// the window hangs off the screen. The frame is known only once the window
// manager has taken the window: it is fitted again whenever its size changes.
void RiempiAreaLibera(QWidget* finestra);
// A window kept inside the free area as PortaInAreaLibera puts it, also once
// the window manager's frame around it is known.
void TieniInAreaLibera(QWidget* finestra);

// The part of the free area the operator reads all the time (the reception's
// event list) and the window that shows it: the component windows opened
// beside the work (the live cameras) leave it uncovered, and the keeper of the
// window order keeps them above that window (custode_finestre.h). Null: none.
// Its owner fills it.
void ImpostaZonaDiLavoro(QWidget* finestra, std::function<QRect()> zona);
QRect ZonaDiLavoro();
// The strip at the top of the free area where the console's full-screen
// windows (the panels) keep their title bar and the buttons of their title
// strip (Chiudi, the close box): the windows placed beside the work open
// below it, so that they never cover those buttons. The console's main
// window sets it at start-up; 0 by default.
void RiservaStrisciaInCima(int altezza);
// Where window number `numero` (1..) of a row of windows as large as
// `cornice` (frame included) opens: tiled by number from the top right corner
// of the free area below the reserved strip, down and then leftwards, in the widest strip of the free
// area beside the zone of work (right of it, else left, below or above it).
// Windows beyond the strip's room go over the earlier ones, offset, still
// within it. Without a zone of work, or a strip that holds no window, the
// whole free area is used.
QPoint PosizioneAccanto(QSize cornice, int numero);
// Where a frame now at `cornice` goes so as to leave `daLasciare` (the window
// the operator types in; null: none) and `puntatore` (his pointer) uncovered,
// inside `area`: where it is when it covers neither; else beside his window,
// right, left, below or above, on a side that leaves the pointer clear; else
// only as far as clears the pointer (his window too large to go beside);
// else, the frame larger than the area, where it is. A window put under the
// operator's resting pointer would take the click he aims at what lay there.
QPoint PosizioneFuoriDa(const QRect& cornice, const QRect& daLasciare, std::optional<QPoint> puntatore,
                        const QRect& area);

} // namespace velkor
