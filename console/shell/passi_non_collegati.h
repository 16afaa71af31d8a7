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

// --- Links ------------------------------------------------------------------

// Sends every terminal its panel list.
void InviaListeTerminali();

// --- Video ------------------------------------------------------------------

// Closes the video recorder component (VRX.Telecamera.Chiudi).
void ChiudiVideo();

// --- Events, sounds, filters, printing, archive ----------------------------

// Sends the records waiting in gCodaTerminali to the terminals.
void InviaEventiAiTerminali();
// The history settings; the archive jobs of the main tick.
void InitStorico();
void ControllaArchiviazione();
void CreaStoricoOra();
void TravasaOra();

// --- Windows of other modules ----------------------------------------------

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
// Captions of the peripheral list window in the current language.
void RefreshVersioneListaPeriferiche();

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
