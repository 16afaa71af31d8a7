// The window stack: the operator windows open on top of one another
// (reception, site card, command window, password, maps, panels...), and
// while one is busy the ones below are disabled. The stack records which
// windows are open in which order, so that closing the top one re-enables
// and focuses the right window below, and so that a command window knows the
// peripheral it acts on: the current key of the nearest window that has one.
//
// Each window pushes its id when it is loaded or shown and pops when it
// closes; a window shown again while still on the stack pushes a second level.
//
// The stack reaches the windows and their current-key globals through what
// their modules register here: a window registers itself (RegistraFinestra)
// when it is created, a module registers the global that holds its window's
// current key (RegistraKeyFinestra). The reception window's gKeyRicezione is
// registered from the start, and so are those of the command window (3,
// gKeyComando) and of the exclusion and relay command windows (12, 22, 23);
// the site card (2, gKeyScheda) and the remote-control window (6,
// gKeyTelecomandi) register theirs when they open, the map windows (24, 25)
// gMappaCorrente.Key, the panel of peripherals (7) gKeyPannello.
// NOT YET WIRED: the current keys of the legacy map (id 1) and of the server
// overview map (4) are registered by those modules when they are built; until
// then those windows have no current key.
#pragma once

#include "common/formato.h"

#include <QtGlobal>
#include <functional>

class QObject;

namespace velkor {

// Window ids on the stack.
constexpr qint16 kIdFinestraMappa = 1;              // FrmMappa (legacy map)
constexpr qint16 kIdFinestraScheda = 2;             // frmScheda
constexpr qint16 kIdFinestraComandi = 3;            // frmComandi
constexpr qint16 kIdFinestraMappaPeriferiche = 4;   // MappaPerifericheEdit
constexpr qint16 kIdFinestraRicezione = 5;          // FrmRicezione
constexpr qint16 kIdFinestraTelecomandi = 6;        // FrmTelecomandi
constexpr qint16 kIdFinestraPannello = 7;           // FrmPannello
constexpr qint16 kIdFinestraPrincipale = 9;         // frmbase
constexpr qint16 kIdFinestraPannelloRelay = 10;     // FrmPannelloRelay
constexpr qint16 kIdFinestraMultipli = 11;          // FrmMultipli
constexpr qint16 kIdFinestraEsclusione = 12;        // FrmEsclusione
constexpr qint16 kIdFinestraClickSensore = 13;      // FrmClickSensore
constexpr qint16 kIdFinestraPassword = 17;          // FPassword
constexpr qint16 kIdFinestraElenco = 19;            // FrmElenco
constexpr qint16 kIdFinestraPannelloTelecamere = 20; // FrmPannelloTelecamere
constexpr qint16 kIdFinestraDestroSensore = 21;     // FrmDestroSensore
constexpr qint16 kIdFinestraPEsclusione = 22;       // FrmPEsclusione
constexpr qint16 kIdFinestraRelecomandi = 23;       // FrmRelecomandi
constexpr qint16 kIdFinestraMappaBmp = 24;          // frmMappaBmp
constexpr qint16 kIdFinestraMappaDwg = 25;          // frmMappaDwg
constexpr qint16 kIdFinestraClickPeriferica = 26;   // FrmClickperiferica
constexpr qint16 kIdFinestraClickRele = 27;         // FrmClickRele

// Window id and key per level 1..gProfonditaStack. The tables grow by one
// level when a push finds them full and never shrink (their Conta() is the
// allocated size); a popped level holds -1 in both.
extern Tabella1<qint16> gStackFinestre;
extern Tabella1<qint16> gStackPeriferiche;
extern qint16 gProfonditaStack;

// Pushes a level. A key of -1 takes the current key from the windows below
// (the window's own current key first, when it has one) and gives it to the
// window's current-key global.
void AddFinestraAttiva(qint16 idFinestra, qint16 key);
// Pops the top level and leaves the windows below as they are (another
// window follows at once).
void TogliFinestraAttiva();
// Pops the top level, then re-activates the window below.
void ChiudiFinestraAttiva();
// Enables and focuses the window of the top level. A level whose window is
// gone (destroyed or hidden) is dropped, and the next one is tried, until a
// window takes the focus or the stack is empty.
void RiattivaFinestraSotto();
// The current key of the nearest level whose window has one; -1 for none.
// A key below 1 names no unit and counts as none.
qint16 GetPerifericaSotto();
// Sets the current-key global of the window `idFinestra` from the windows
// below; the legacy map windows (24, 25) forget their key.
void ImpostaKeyFinestra(qint16 idFinestra);

// ---- what the windows and their modules register -----------------------------------

// The global that holds the current key of window `idFinestra` (-1 none);
// null forgets it. Ids that have no current key ignore it.
void RegistraKeyFinestra(qint16 idFinestra, qint16* chiave);
// The window shown for `idFinestra` as the stack sees it: the object whose
// destruction makes the stack forget it, and `riattiva`, which brings the
// window back (enabled, raised, focused) and answers false when it cannot
// take the focus (hidden). Windows register through RegistraFinestra
// (console/events/windows/registra_finestra.h).
void RegistraRiattivazione(qint16 idFinestra, QObject* finestra, std::function<bool()> riattiva);

// The window registered for the top level; null when none is (or it is gone).
QObject* FinestraInCima();
// Runs `apri`, which opens a window from `da` (a button of the reception, of
// the site card or of a panel): the window it opens holds `da`, rather than
// the window on top of the stack, until it closes. Its answer: whether a
// window opened.
bool ApriDa(QObject* da, const std::function<bool()>& apri);
// The window a window opening now holds: the one ApriDa names, else the one
// on top of the stack.
QObject* FinestraDaTenere();

// An empty stack; the registrations stay (tests).
void ResetStackFinestre();

} // namespace velkor
