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
// The operator windows and the operator transfer are built:
// gestione_operatori.h and trasferimento_operatori.h (RefreshLinguaOperatori,
// filled by the operator list window through the shell, InviaOperatoreMON and
// InviaOperatoreVideo live there now).
//
// NOT YET WIRED (neutral bodies):
//   Recorders, cameras and tapes:
//     CaricaVideoTape, CaricaVideoCamere   the link opening
//                         (console/links/apertura_collegamenti.cpp);
//     NumRegistratori     the reception window's camera icon;
//     IndirizziRegistratori, DescrizioniControlliTape   the rows of the
//                         connected-links window of a "TLC" and a "CMD" link;
//     ElencoTelecamere, ShowTelecam   the reception window's camera list;
//     TutteLeTelecamere   the operator rights window's camera list;
//     DatiOperatoreVideo  the operator texts handed to the video component
//                         (InviaOperatoreVideo);
//     ChiudiVideo         the exit (Servizi().ChiudiVideo);
//   Windows of a peripheral's outputs, opened from the peripheral editor
//   (each logs once that it is not available and answers false, so that
//   the editor stays enabled):
//     MostraFrmLRele      the relay list (panel relays, type-11 relays or
//                         transmission devices, by gReleBrisko and
//                         gListaTrasmDevice);
//     MostraFrmLTelecom   the remote-control list;
//     MostraFrmImpRele    the relay editor on an activation element;
//   The relay point list FrmLRelay, opened from the main window's relaymnu:
//     MostraFrmLRelay     (logs once that it is not available);
//   Automatic-activation trees of the cameras and tapes (each answers 0 nodes
//   until its devices exist):
//     NumNodiTreeVideoCamera, CercaVideoCamera, NumNodiTreeVideoTape,
//     CercaVideoTape      the tree family's adapters (alberi_attivazione.h),
//                         which the dispatcher searches.
//
// The relay cards are built: relay.h (CaricaRelay, called by the link
// opening, the records and Relay.MDB), gestione_fenlo.h (driving the points),
// schede_io.h (the I/O card layer, simulated cards only) and albero_relay.h
// (the relay-card tree, NumNodiTreeRelay and CercaRelay).
//
// Built: the tree family and its dispatcher entry points NumNodiAlbero and
// CercaAlbero (alberi_attivazione.h), the panel-relay and remote-control trees
// CreaTreeRelePeriferica and CreaTreeTelecomandi (alberi_uscite.h), and the
// remote-control window's MostraTelecomandi and TelecomandiAperto
// (telecomandi.h). The relay command window's ReleComandoAperto is in
// console/events/comandi_finestre.h.
#pragma once

#include <QList>
#include <QStringList>
#include <QString>

namespace velkor {

// ---- relay cards, recorders, cameras and tapes -------------------------------------

// Tape controllers, recorders and cameras of the device databases.
void CaricaVideoTape();
void CaricaVideoCamere();
// The number of video recorders loaded; 0 while none are.
qint16 NumRegistratori();
// Per video recorder 1..n its address; per tape controller 1..n its
// description (port, settings, id and kind).
QStringList IndirizziRegistratori();
QStringList DescrizioniControlliTape();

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

// ---- windows of a peripheral's outputs (on gPerifericaEdit) ---------------------------
// Each answers true when it opened its window, which enables the peripheral
// editor again when it closes.

bool MostraFrmLRele();
bool MostraFrmLTelecom();
bool MostraFrmImpRele();

// The list of the relay-card points (main window, relaymnu).
bool MostraFrmLRelay();

// ---- automatic-activation trees of the cameras and tapes --------------------------------

// Nodes of each tree; the dispatcher searches only a tree that has some.
int NumNodiTreeVideoCamera();
int NumNodiTreeVideoTape();
// Search (code, peripheral, sector, sensor) and act on every device found:
// on when `attiva` is not 0, else the restore rule of the device.
void CercaVideoCamera(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva);
void CercaVideoTape(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva);

} // namespace velkor
