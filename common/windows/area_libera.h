// Where a window may open without covering the console's main window's menu
// bar and toolbar: the screen below them. The console's main window gives the
// area at start-up; the components' windows (live cameras, diagnostics) read
// it here, as the console's own windows do.
#pragma once

#include <QList>
#include <QMargins>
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
// What a window that comes by itself leaves uncovered, most needed first:
// the operator's resting pointer (a window put under it would take the click
// he aims at what lay there), the window he types in, the other windows that
// came by themselves (an answer window hidden under another is one he never
// answers).
struct DaLasciare {
    std::optional<QPoint> puntatore;
    // How far the frame keeps from the pointer on each side.
    QMargins margine;
    QRect lavoro;
    QList<QRect> altre;
    // In his window, the widget that has his keyboard with its label (his
    // text cursor): left in sight where the window cannot go beside his.
    QRect campo;
};
// Where a frame now at `cornice` goes inside `area`: where it is when it
// covers none of `lasciare`; else where it covers the fewest of them, the
// most needed first, as near as there is to where it was (beside his window,
// right, left, below or above it, or only as far as clears the pointer).
// Where it must lie over his window, never over all of it, and clear of the
// other windows and then of the widget he types in. A frame larger than the
// area stays where it is.
QPoint PosizioneFuoriDa(const QRect& cornice, const DaLasciare& lasciare, const QRect& area);

} // namespace velkor
