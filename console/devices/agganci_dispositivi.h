// Operators and devices not built yet: the names their issues fill, each with
// who calls it. Until then the console behaves as an installation with no
// operators (nobody logged in, every right granted without password), no
// relay card, no recorder, camera or tape, and no automatic activation.
//
// NOT YET WIRED (neutral bodies):
//   Operators (login window, rights, operator list):
//     LoadListaOperatori, NumeroOperatori, AzzeraOperatori, MostraLogin,
//     LogoutOperatore, AggiornaPanelOra, RefreshLinguaOperatori
//         start-up, main tick, exit and language refresh (console/shell, through
//         Servizi() where the shell's tests watch them);
//     OperatoreCorrente   the archived rows and print lines (Agganci() of
//                         console/events/agganci_eventi.h);
//     AbilitatoComandoCorrente, RichiedePassword, GetDirittoVideo,
//     RichiedePasswordVideo
//         the reception window and the site card (AgganciRicezione());
//   Relay cards, recorders, cameras and tapes:
//     CaricaRelay, CaricaVideoTape, CaricaVideoCamere   the link opening
//                         (console/links/apertura_collegamenti.cpp);
//     NumRegistratori     the reception window's camera icon;
//     ElencoTelecamere, ShowTelecam   the reception window's camera list;
//     ChiudiVideo         the exit (Servizi().ChiudiVideo);
//   Panel outputs and their windows:
//     MostraTelecomandi   the reception window and the site card;
//     TelecomandiAperto, ReleComandoAperto   the event dispatcher;
//   Automatic-activation trees:
//     NumNodiAlbero, CercaAlbero   the event dispatcher (AgganciDispatcher());
//     CreaTreeTelecomandi, CreaTreeRelePeriferica   the peripheral lists and
//                         the key table, after a peripheral's outputs change.
#pragma once

#include <QList>
#include <QString>

namespace velkor {

// ---- operators ---------------------------------------------------------------------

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
// Code of the operator logged in now; "0000" when nobody is.
QString OperatoreCorrente();
// Whether the operator responsible for the current key may give commands of
// that category (0..8).
bool AbilitatoComandoCorrente(qint16 categoria);
// Whether the commands of that category on the key need the password.
bool RichiedePassword(qint16 key, qint16 categoria);
// Whether the operator may use the camera for that category (6: show it live).
bool GetDirittoVideo(qint16 idRegistratore, qint16 telecamera, qint16 categoria);
// Whether the operator's commands of that category need the password, for
// the cameras.
bool RichiedePasswordVideo(qint16 categoria);

// ---- relay cards, recorders, cameras and tapes -------------------------------------

// Relay cards, tape controllers, recorders and cameras of the device databases.
void CaricaRelay();
void CaricaVideoTape();
void CaricaVideoCamere();
// The number of video recorders loaded; 0 while none are.
qint16 NumRegistratori();

// One enabled camera of a recorder, as the camera list shows it.
struct TelecameraRicezione {
    qint16 IndiceRegistratore = 0; // index in the recorder table, 1..
    qint16 IdRegistratore = 0;     // the recorder's identifier
    qint16 Numero = 0;             // camera number on the recorder, 1..99
    QString Descrizione;
};
// The enabled cameras of every recorder.
QList<TelecameraRicezione> ElencoTelecamere();
// Opens or brings up the live window of the camera.
void ShowTelecam(qint16 idRegistratore, qint16 telecamera, qint16 priorita);
// Closes the video recorder component (VRX.Telecamera.Chiudi).
void ChiudiVideo();

// ---- panel outputs -------------------------------------------------------------------

// Shows the remote-control window for the current key. False when none opened.
bool MostraTelecomandi();
// Whether the remote-control window, the relay command window is open.
bool TelecomandiAperto();
bool ReleComandoAperto();

// ---- automatic-activation trees ------------------------------------------------------

// The five trees of automatic activations, in the order they are searched.
enum class AlberoAttivazioni { Relay = 0, VideoCamera, VideoTape, Telecomando, RelePeriferica };
constexpr int kNumAlberi = 5;
int NumNodiAlbero(AlberoAttivazioni albero);
// Search (code, peripheral, sector, sensor, on) in one tree.
void CercaAlbero(AlberoAttivazioni albero, qint16 codice, qint16 periferica, qint16 settore, qint16 sensore,
                 qint16 acceso);
// Rebuilds the remote-control tree from the on-line peripherals.
void CreaTreeTelecomandi();
// Rebuilds the panel-relay tree from the on-line peripherals.
void CreaTreeRelePeriferica();

} // namespace velkor
