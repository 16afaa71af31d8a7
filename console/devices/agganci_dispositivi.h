// Operators and devices not built yet: the names their issues fill, each with
// who calls it. Until then the console behaves as an installation with no
// operator windows beyond the login, no operator transfer, no relay card, no
// recorder, camera or tape, and no automatic activation of those devices.
//
// The operators, their login and their rights are built: operatori.h and
// accesso_operatori.h (LoadListaOperatori, NumeroOperatori, AzzeraOperatori,
// MostraLogin, LogoutOperatore, AggiornaPanelOra, OperatoreCorrente,
// AbilitatoComandoCorrente, RichiedePassword, GetDirittoVideo,
// RichiedePasswordVideo live there now).
//
// BUILT ELSEWHERE: InviaOperatoreMON (console/network/login_server.cpp: the
//   local login passed on to the console servers of the "MON" links).
//
// NOT YET WIRED (neutral bodies):
//   Operator windows and transfer:
//     RefreshLinguaOperatori   the language refresh (captions of the operator
//                         list window, which comes with the operator editors);
//     InviaOperatoreVideo the login confirmation, when recorders exist (the
//                         operator handed to the video component);
//   Relay cards, recorders, cameras and tapes:
//     CaricaRelay, CaricaVideoTape, CaricaVideoCamere   the link opening
//                         (console/links/apertura_collegamenti.cpp);
//     NumRegistratori     the reception window's camera icon;
//     ElencoTelecamere, ShowTelecam   the reception window's camera list;
//     ChiudiVideo         the exit (Servizi().ChiudiVideo);
//   Windows of a peripheral's outputs, opened from the peripheral editor
//   (each logs once that it is not available and answers false, so that
//   the editor stays enabled):
//     MostraFrmLRele      the relay list (panel relays, type-11 relays or
//                         transmission devices, by gReleBrisko and
//                         gListaTrasmDevice);
//     MostraFrmLTelecom   the remote-control list;
//     MostraFrmImpRele    the relay editor on an activation element;
//   Automatic-activation trees of the relay cards, cameras and tapes (each
//   answers 0 nodes until its devices exist):
//     NumNodiTreeRelay, CercaRelay, NumNodiTreeVideoCamera, CercaVideoCamera,
//     NumNodiTreeVideoTape, CercaVideoTape   the tree family's adapters
//                         (alberi_attivazione.h), which the dispatcher searches.
//
// Built: the tree family and its dispatcher entry points NumNodiAlbero and
// CercaAlbero (alberi_attivazione.h), the panel-relay and remote-control trees
// CreaTreeRelePeriferica and CreaTreeTelecomandi (alberi_uscite.h), and the
// remote-control window's MostraTelecomandi and TelecomandiAperto
// (telecomandi.h). The relay command window's ReleComandoAperto is in
// console/events/comandi_finestre.h.
#pragma once

#include <QList>
#include <QString>

namespace velkor {

// ---- operator windows and transfer ------------------------------------------------

// Captions of the operator windows in the current language.
void RefreshLinguaOperatori();
// The operator just logged in sent, with his password, to every console
// server whose link passes logins on, and kept as that link's OperatoreServer.
void InviaOperatoreMON();
// The operator just logged in handed to the video component.
void InviaOperatoreVideo();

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

// ---- windows of a peripheral's outputs (on gPerifericaEdit) ---------------------------
// Each answers true when it opened its window, which enables the peripheral
// editor again when it closes.

bool MostraFrmLRele();
bool MostraFrmLTelecom();
bool MostraFrmImpRele();

// ---- automatic-activation trees of the relay cards, cameras and tapes ------------------

// Nodes of each tree; the dispatcher searches only a tree that has some.
int NumNodiTreeRelay();
int NumNodiTreeVideoCamera();
int NumNodiTreeVideoTape();
// Search (code, peripheral, sector, sensor) and act on every device found:
// on when `attiva` is not 0, else the restore rule of the device.
void CercaRelay(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva);
void CercaVideoCamera(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva);
void CercaVideoTape(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva);

} // namespace velkor
