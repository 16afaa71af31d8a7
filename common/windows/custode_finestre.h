// The keeper of the window order: the one piece of the program that raises,
// activates and stacks the console's windows (the console's own and the
// components', such as the live cameras). The order it keeps and the window
// that gets the focus are decided by OrdineFinestre (ordine_finestre.h); here
// the windows are declared, the desktop's events (shown, hidden, activated,
// destroyed) are fed to it, and its answer is carried out with raise() and
// activateWindow().
//
// How a window takes part:
// - its role, declared where it is created: DichiaraPrincipale (the main
//   window), SegnaFinestraLibera (beside the work: reception, site card,
//   maps, panels, lists that hold nothing), DichiaraTelecamera (a live
//   camera), SegnaFinestraDiRisposta (an answer window the console opens by
//   itself, at its level), SegnaAvviso (an event's pop-up); a window not
//   declared counts as beside the work;
// - a window that holds another: TieniFinoAllaChiusura, the one call that
//   disables the held window and gives it back when the holding one closes;
// - a window shown above the window that shows it (a message box): MostraSopra;
// - a request to bring a window to the front: PortaDavanti (with the focus)
//   or RialzaFinestra (without), each with its cause; windows shown or
//   raised inside ConCausa / MostraPerEvento take that cause, any other
//   show or activation counts as the operator's.
// - a window that comes by itself (cause Timer or Evento) comes in front at
//   each of its requests (its ticks); it takes the keyboard only at a tick
//   that finds the operator without a key or a click since its previous one,
//   or when it continues what he was doing (the next record of the kind he
//   just answered). Its buttons and its cancel take no key until he turns to
//   it (a click inside it, aimed at it, or the chord of one of its buttons;
//   a press on the window manager's frame only brings it forward); it is
//   placed once, with its own size, clear of his pointer and, while he types
//   elsewhere, beside his window, else over it clear of the widget he types
//   in. The rule itself is DecidiTasti (ordine_finestre.h).
// - an alarm's window (an answer window below the login, an event's pop-up)
//   is always in sight: in front of every window at its coming and at each
//   tick, another program's that stays on top included (the order from it up
//   lies in the window manager's layer of such windows), below only the
//   windows he asks for over it; over another program's full-screen window,
//   which the window manager keeps over every other while that program has
//   the keyboard, by taking the keyboard, and taking it back at once when
//   that program takes it by itself, he idle. A window beside the work
//   that comes by itself (the reception, a site card, a map) waits below a
//   window he opened himself and types in where it would cover it, until
//   he turns to it or closes his window.
// - a press counts only where the operator could see what he pressed: on a
//   window that came in front by itself, not before it has been in sight
//   for a second (LeggiOraDa), nor where his pointer rested when it came over
//   it until the pointer has left that spot; such a press reaches nothing
//   in the window, shows at once that it came too early, and the keyboard a
//   window manager gives the window for it goes back where it was, to
//   another program too. His next click there (not the second press of the
//   same double click) answers that sign: it counts once the window has been
//   in sight a second, wherever his pointer rested. A press he aimed inside
//   a window turns him to it and gives it his keyboard, also an answer
//   window below one of a higher level.
// - a window the console closes by itself (hidden inside ConCausa with an
//   event's or a timer's cause) leaves the keyboard where it is; when it had
//   it, the keyboard goes back to the window he last worked in (a key that
//   reached it, a press that counted there). What it gives back as it closes
//   (RestituisciFinestra) is uncovered, not brought forward.
// - the keyboard stays where he works: a window he opened himself and typed
//   in keeps it at the ticks of the windows that come by themselves, which
//   come beside it asking for his attention, as for another program; a tick
//   counts him idle only if the desktop has had no key, click or move of his
//   since the tick before (LeggiInattivitaDa), whatever the console has read.
#pragma once

#include "common/windows/ordine_finestre.h"

#include <QList>
#include <functional>
#include <optional>

class QWidget;

namespace velkor {

// ---- roles -------------------------------------------------------------------------
void DichiaraPrincipale(QWidget* finestra);
// A window that stays usable beside the operator's work and never holds another.
void SegnaFinestraLibera(QWidget* finestra);
// A live camera: beside the work, directly above the reception's list.
void DichiaraTelecamera(QWidget* finestra);
// A window that calls the operator's attention for a moment (an event's
// pop-up): over the windows beside the work, below the answer windows come
// before it (over those it came after), the windows he asked for over them
// and the login, never with the focus.
void SegnaAvviso(QWidget* finestra);
// The window that shows the reception's event list (null: none).
void DichiaraZonaDiLavoro(QWidget* finestra);
// An answer window, at `livello` (kLivello*, ordine_finestre.h).
void SegnaFinestraDiRisposta(QWidget* finestra, int livello);
// `finestra` directly above `sotto` whenever both are shown.
void MostraSopra(QWidget* finestra, QWidget* sotto);
// `finestra` holds `tenuta`: `tenuta` is disabled now and enabled again when
// `finestra` goes, however it goes (its own button, the title bar's close,
// Alt+F4, Escape, or destroyed by code); then the focus goes back to it
// without raising the main window. Called again for a window shown again,
// it holds the new `tenuta`.
void TieniFinoAllaChiusura(QWidget* finestra, QWidget* tenuta);
// `tenuta` enabled again by its own code: no window holds it any more, and
// it takes the focus back (the main window without being raised).
void RestituisciFinestra(QWidget* tenuta);

// ---- causes and requests ----------------------------------------------------------
// Runs `passi`: the windows they show, raise or activate do so for `causa`.
void ConCausa(CausaFinestra causa, const std::function<void()>& passi);
// Runs `mostra`, which shows or raises windows for an event: those windows
// stay over the holding window until the operator goes back to it.
void MostraPerEvento(const std::function<void()>& mostra);
// The cause of the steps running now; `altrimenti` outside ConCausa.
CausaFinestra CausaCorrente(CausaFinestra altrimenti);
// To the front, with the focus when the order gives it.
void PortaDavanti(QWidget* finestra, CausaFinestra causa);
// To the front without taking the focus.
void RialzaFinestra(QWidget* finestra, CausaFinestra causa);
// ---- the operator's keys -------------------------------------------------------------
// The property a window that came by itself carries: false until the
// operator has turned to it (a style sheet draws its buttons' focus frame
// as ready by it: `[velkorRivolta="true"] QPushButton:focus`).
constexpr char kProprietaRivolta[] = "velkorRivolta";
// The operator has turned to `finestra` (any window he opened himself).
bool RivoltaDallOperatore(const QWidget* finestra);
// `finestra`, come by itself, shows another record in place of the one the
// operator turned to (an alarm or a message put behind the others): it
// waits for him to turn to it again.
void AttendeDiNuovoLOperatore(QWidget* finestra);

// ---- what the keeper decided ---------------------------------------------------------
// True when an answer window of a level above `finestra`'s is shown (any
// answer window when `finestra` is none): `finestra` must not cover it nor
// take the focus from it.
bool CopertaDaRisposta(const QWidget* finestra);
// The level of a declared answer window (kLivello*); 0 for any other window.
int LivelloDiRisposta(const QWidget* finestra);
// True for the windows declared never to hold another: the ones beside the
// work, the live cameras and the answer windows.
bool NonTieneAltre(const QWidget* finestra);
// Held by a shown window (TieniFinoAllaChiusura): that window gives it back
// when it goes, nothing else does.
bool TenutaDaUnaFinestra(const QWidget* finestra);
// A window holds another, or an answer window is shown: a window that opens
// beside the work shows without taking the focus.
bool CeLavoroInCorso();
// The shown windows as the keeper orders them, the lowest first, and the one
// it gives the focus.
QList<QWidget*> OrdineDelleFinestre();
QWidget* FinestraColFuoco();

// ---- the desktop's stacking --------------------------------------------------------
// Where the desktop has the program's windows, the lowest first. A window
// manager keeps a stacking of its own: it raises a window it maps or
// activates, and with it the windows its rules tie to that one (a window
// opened from another, a modal dialog's owner), so what the keeper raised is
// not all that moved. The keeper reads the stacking before it decides what to
// raise, and looks again whenever the desktop changes it.
struct PilaDelDesktop {
    QList<QWidget*> finestre;
    // A window manager keeps the stacking: it raises a window it activates.
    bool conGestore = false;
};
// Reads the desktop's stacking; nullopt where there is none to read
// (offscreen): then the keeper goes by what it applied itself.
using LettorePila = std::function<std::optional<PilaDelDesktop>()>;
// The keeper reads the X server by itself; a test gives a reader of its own
// that plays a window manager (an empty one: back to the X server).
void LeggiPilaDa(LettorePila lettore);
// The desktop restacked the windows by itself: the keeper looks again and
// puts them back in their order.
void PilaDelDesktopCambiata();

// ---- the desktop's time and the operator's idle time -----------------------------
// A window that comes in front by itself (shown, or raised from behind
// another at a tick) takes no press until it has been in sight, shown and
// painted, for a second: the press's own time against the time it was seen,
// both the X server's. Where there is no X server (offscreen), both are read
// from one clock when the keeper meets them: a steady one, or the one a test
// gives (null: back to the steady one).
void LeggiOraDa(std::function<qint64()> ora);
// How long the operator has left the keyboard and the mouse alone, in ms
// (nullopt: not known): a tick that finds no key or click of his read since
// the one before asks it, and he is idle only if it is longer than the time
// since that tick. The keeper asks the X server (its screen saver's idle
// time); a test gives a reader of its own (null: back to the X server).
using LettoreInattivita = std::function<std::optional<qint64>()>;
void LeggiInattivitaDa(LettoreInattivita lettore);

// From now on the keeper follows the program's windows (shown, hidden,
// activated, raised, destroyed) and keeps their order.
// Called again, its watch goes before the program's other filters
// installed since (Escape's), so that the keys it holds back reach none.
void CustodisciFinestre();

} // namespace velkor
