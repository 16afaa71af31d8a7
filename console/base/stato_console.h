// The console-wide state: flags that start-up, the exit, the confirmation and
// login windows, the link opening and the main tick set, and that the
// decoders, the dispatcher, the windows and the link ticks read. They live
// here, on the ground floor, so that every module reads them from one home
// without reaching up into the module that sets them.
#pragma once

#include <QtGlobal>

namespace velkor {

// ---- start-up and operators -------------------------------------------------------

// -1 while no operator has logged in: events raise no beep and no pop-up.
extern qint16 gFiltriSospesi;
extern qint16 gGiroMappeAttivo;
// -1: maps come from the maps database (the legacy per-device map menu is hidden).
extern qint16 gMappeSuDatabase;
extern qint16 gBloccaLampeggioMappa;
extern qint16 gBloccaLampeggioPeriferiche;
// Alarm repeat threshold, copied from parameter 6 at start-up.
extern qint16 gUsaVaeViene;
// -1 on a local or remote terminal (roles 3 and 4).
extern qint16 gConsoleRistretta;
// The order of the directories of peripherals and operators, set by the main
// window's menus before one opens: -1 by name, 0 by code.
extern qint16 gElencoAlfabetico;
// -1 while the archive list window reads a page.
extern qint16 gStampaInCorso;

// ---- dialogs --------------------------------------------------------------------------

// -1 while no confirmation, password, login or command dialog is open;
// automatic windows open only while it is set.
extern qint16 gNessunDialogoAperto;
// -1 while the login window is open: of the dialogs, only it holds back the
// reception window an event asks for until the operator has logged in.
extern qint16 gLoginAperto;
// -1 while no command, password or confirmation window is open: each such
// window sets it to 0 when it opens and back to -1 when it closes.
extern qint16 gComandiLiberi;

// ---- archive jobs of the main tick (the record dispatch waits while one is pending) ----

// Archive jobs pending (-1): the periodic check, a history creation, a transfer.
extern qint16 gArchiviazioneRichiesta;
extern qint16 gCreaStoricoRichiesto;
extern qint16 gTravasaRichiesto;

// ---- exit -----------------------------------------------------------------------------

// -1 while an exit is pending; there is no way back.
extern qint16 gUscitaRichiesta;
// True once the console's display is gone (the X server died, the connection
// broke): the console ends without showing, hiding or closing any window.
extern bool gSchermoPerso;

// ---- event simulator --------------------------------------------------------------

// -1 while a simulation runs: the link ticks play simulated events.
extern qint16 gSimulazioneAttiva;

// ---- presence flags of the link table (-1 when it holds a link of that kind) ---------

extern qint16 gHaLinkRete;    // TCP, TTV, TOB, TBK, TBS, MON; TER on a console that is not restricted
extern qint16 gHaLinkTavelo;  // TVL
extern qint16 gHaLinkOrbex;   // OBX
extern qint16 gHaLinkBrisko;  // BRK
extern qint16 gHaLinkDiretto; // DIR
extern qint16 gHaLinkTTV;
extern qint16 gHaLinkTOB;
extern qint16 gHaLinkTBK;
extern qint16 gVideoAttivo;   // TLC (the camera list may change it later)
extern qint16 gHaTerminali;   // TER

// The presence flags back to 0 (no link of any kind).
void ResetPresenzaLink();
// Every flag above back to its start value (tests and a new start-up).
void ResetStatoConsole();

} // namespace velkor
