// The windows the operator is working in, which no other window of the
// program may bury:
// - a window that holds the window it was opened over disabled (a set-up
//   window opened from the main menu holds the main window; a command window
//   opened from a site card holds the card): until it closes the operator can
//   get that window back only through it;
// - the windows that ask for an answer: the acknowledgement of an alarm and,
//   above it, the login.
// A click on any other window (the reception, a site card, a map, a live
// camera) leaves them in front; a window that the console raises for an event
// (MostraPerEvento) comes over the waiting window until the operator goes back
// to it, and when that window closes the waiting one is in front again.
//
// The windows that stay usable beside the operator's work (reception, site
// card, maps, panels, live pictures) say so (SegnaFinestraLibera): they never
// count as holding another.
#pragma once

#include <QList>
#include <functional>

class QWidget;

namespace velkor {

// The levels of the windows that ask for an answer: the higher one stays
// above the lower and keeps the keyboard focus.
constexpr int kLivelloRiconoscimento = 1;
constexpr int kLivelloLogin = 2;

// A window that stays usable beside the operator's work and never holds another.
void SegnaFinestraLibera(QWidget* finestra);
// A window that asks for an answer, at `livello`.
void SegnaFinestraDiRisposta(QWidget* finestra, int livello);
// True for the windows that never hold another: the ones usable beside the
// work and the answer windows.
bool NonTieneAltre(const QWidget* finestra);
// True when an answer window of a level above `finestra`'s is shown (any
// answer window when `finestra` is none): `finestra` must not cover it nor
// take the focus from it.
bool CopertaDaRisposta(const QWidget* finestra);
// Runs `mostra`, which shows or raises windows for an event: those windows may
// stay over the waiting window until the operator activates it again.
void MostraPerEvento(const std::function<void()>& mostra);
// The windows the operator works in, in the order they go on top of one
// another: the holding windows (the one opened first lowest), then the answer
// windows by level.
QList<QWidget*> FinestreDiLavoro();
// Raises them above every other window of the program, in that order.
void RialzaFinestreDiLavoro();
// From now on, each window of the program activated outside them gives them
// back the front, and the focus to the window that holds the console (the
// login keeps it in any case).
void CustodisciFinestreDiLavoro();

} // namespace velkor
