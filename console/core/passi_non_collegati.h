// Steps not yet wired: every call that the console's start-up, main window,
// main tick and exit make into a module that does not exist yet. Each entry is
// the one named function (or global) through which the shell reaches that
// module; its body here is empty or neutral and says what it will do. When the
// owning module is built, its header declares the same name, the entry is
// removed from this file, and the callers include the owning header instead.
//
// Neutral means: the console behaves as an installation with nothing of that
// kind (no link opened, no operators, no events waiting, every component ready).
#pragma once

#include <QString>

namespace velkor {

// --- Links: the link-type scan, opening, polling, bindings ----------------

// Scans the link types, sets the gHaLink* flags and gVideoAttivo, and loads
// relay cards, tapes and cameras when links of those kinds exist.
void AbilitaFunzioniLink();
// Binds the peripherals to the slots (table Controls).
void LoadControlsCfgSeriale();
// Opens every link.
void OpenMultiCom();
// Builds the polled devices of every link; drivers and network objects learn their panels.
void LoadEnquireListe();
// Starts the per-link timers.
void ImpostaIntervalliTick();
// Sets the interval of the command timer (ms; 0 stops it).
void ImpostaIntervalloComandi(int ms);
// Binds the terminals' panel lists (table Terminals).
void LoadTerminalControls();
// Sends every terminal its panel list.
void InviaListeTerminali();

// Whether the serial port of link i is open.
bool PortaCollegamentoAperta(qint16 i);

// Link-type flags (-1 when a link of that kind exists), set by the link-type scan.
extern qint16 gHaLinkRete;
extern qint16 gHaLinkTavelo;
extern qint16 gHaLinkOrbex;
extern qint16 gHaLinkBrisko;
extern qint16 gHaLinkDiretto;
extern qint16 gHaLinkTTV;
extern qint16 gHaLinkTOB;
extern qint16 gHaLinkTBK;
extern qint16 gVideoAttivo;

// --- Network library and driver components --------------------------------

// Init of the console's shared driver objects.
void InitDriverTavelo();
void InitDriverOrbex();
void InitDriverBrisko();
// ProntoPerUscire of the driver components.
bool TaveloProntoPerUscire();
bool OrbexProntoPerUscire();
bool BriskoProntoPerUscire();
bool DirettoProntoPerUscire();
// Closes the video recorder component (VRX.Telecamera.Chiudi).
void ChiudiVideo();

// --- Events, sounds, filters, printing, archive ----------------------------

// Takes ONE record from the internal event queue and dispatches it.
void PescaEvento();
// Sound state idle.
void SpegniSuono();
// -1 while the repeated beep is wanted.
extern qint16 gBeepContinuo;
// Prints the lines waiting in gCodaStampa.
void StampaEventiInCoda();
// Sends the records waiting in gCodaTerminali to the terminals.
void InviaEventiAiTerminali();
// The history settings; the archive jobs of the main tick.
void InitStorico();
void ControllaArchiviazione();
void CreaStoricoOra();
void TravasaOra();

// --- Windows of other modules ----------------------------------------------

// The window stack: push a window, and re-enable and focus the window on top.
void AddFinestraAttiva(qint16 idFinestra, qint16 key);
void RiattivaFinestraSotto();
// The acknowledgement window and its open flag (-1 while open).
void MostraFrmAck();
extern qint16 gAckAperto;
// The analog-value, operator-message and server-password windows, their open
// flags (-1 while open) and the ring of links waiting for a server password.
void MostraFrmVA();
void MostraFrmMsgTerminali();
void MostraPasswordServer();
extern qint16 gVAAperto;
extern qint16 gMsgTerminaliAperto;
extern qint16 gPasswordServerAperto;
void InitPasswordServer();
int ContaCodaPasswordServer();
// Moves and resizes the fixed controls of the reception window for a main
// window that is not of the design size.
void AdattaRisoluzioneRicezione();
// Captions of the peripheral list and reception windows in the current language.
void RefreshVersioneListaPeriferiche();
void RefreshVersioneRicezione();

// --- Operators ----------------------------------------------------------------

// Loads the operator list; NumeroOperatori is its count afterwards.
void LoadListaOperatori();
int NumeroOperatori();
// Nobody ("0000") logged in.
void AzzeraOperatori();
// The login window frmpassw.
void MostraLogin();
// Logs the current operator out (last act of the exit).
void LogoutOperatore();
// Operator name, date and time in the main window's top bar.
void AggiornaPanelOra();
// Captions of the operator windows in the current language.
void RefreshLinguaOperatori();

// --- Peripherals, keys, maps and icons ----------------------------------------

void LoadListaPeriferiche();
// The key table: clears the windows' open flags, builds the keys (LoadSchede)
// and resets them (AzzeraKeys).
void InitKeys();
void LoadCfgDimIcone();
void LoadControlliIcone();
void LoadIcone();
void CopiaIconeRicezione();
void InitGiroMappe();
void InitTipiItem();
void LoadDatiMappe();

// Back to the start values of the globals above (tests).
void ResetPassiNonCollegati();

} // namespace velkor
