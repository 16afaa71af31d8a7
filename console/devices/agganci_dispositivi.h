// Operators and devices not built yet: the names their issues fill, each with
// who calls it. Until then the console behaves as an installation with no
// operator windows beyond the login, no operator transfer, no relay card, no
// recorder, camera or tape, and no automatic activation.
//
// The operators, their login and their rights are built: operatori.h and
// accesso_operatori.h (LoadListaOperatori, NumeroOperatori, AzzeraOperatori,
// MostraLogin, LogoutOperatore, AggiornaPanelOra, OperatoreCorrente,
// AbilitatoComandoCorrente, RichiedePassword, GetDirittoVideo,
// RichiedePasswordVideo live there now).
//
// The operator windows and the operator transfer are built:
// gestione_operatori.h and trasferimento_operatori.h (RefreshLinguaOperatori,
// filled by the operator list window through the shell, InviaOperatoreMON and
// InviaOperatoreVideo live there now).
//
// NOT YET WIRED (neutral bodies):
//   Relay cards, recorders, cameras and tapes:
//     CaricaRelay, CaricaVideoTape, CaricaVideoCamere   the link opening
//                         (console/links/apertura_collegamenti.cpp);
//     NumRegistratori     the reception window's camera icon;
//     ElencoTelecamere, ShowTelecam   the reception window's camera list;
//     TutteLeTelecamere   the operator rights window's camera list;
//     DatiOperatoreVideo  the operator texts handed to the video component
//                         (InviaOperatoreVideo);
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
// Every camera of every recorder, enabled or not (the camera rights of the
// operator editor).
QList<TelecameraRicezione> TutteLeTelecamere();
// Hands one operator text to the video component (VRX.Telecamera.DatiOperatore).
void DatiOperatoreVideo(const QString& testo);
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
