// Operators and devices not built yet: the names their issues fill, each with
// who calls it. Until then the console behaves as an installation with no
// operator windows beyond the login, no operator transfer and no relay card.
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
// Video is built, and its headers are included here so that callers need
// nothing more: avvio_video.h (CaricaVideoCamere, ReinitVideoCamere,
// NumRegistratori, ElencoTelecamere, TutteLeTelecamere), componente_video.h
// (the video recorder component: ShowTelecam, DatiOperatoreVideo,
// ChiudiVideo), video_camere.h and video_tape.h (the records and databases,
// CaricaVideoTape), albero_video.h (the camera and tape trees,
// NumNodiTreeVideoCamera, CercaVideoCamera, NumNodiTreeVideoTape,
// CercaVideoTape) and invio_tape.h (the tape sender).
//
// NOT YET WIRED (neutral bodies):
//   Windows of a peripheral's outputs, opened from the peripheral editor
//   (each logs once that it is not available and answers false, so that
//   the editor stays enabled):
//     MostraFrmLRele      the relay list (panel relays, type-11 relays or
//                         transmission devices, by gReleBrisko and
//                         gListaTrasmDevice);
//     MostraFrmLTelecom   the remote-control list;
//     MostraFrmImpRele    the relay editor on an activation element;
//   The relay point list FrmLRelay, opened from the main window's relaymnu:
//     MostraFrmLRelay     (logs once that it is not available).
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

#include "console/devices/albero_video.h"
#include "console/devices/avvio_video.h"
#include "console/devices/componente_video.h"
#include "console/devices/invio_tape.h"
#include "console/devices/video_camere.h"
#include "console/devices/video_tape.h"

#include <QList>
#include <QString>

namespace velkor {

// ---- windows of a peripheral's outputs (on gPerifericaEdit) ---------------------------
// Each answers true when it opened its window, which enables the peripheral
// editor again when it closes.

bool MostraFrmLRele();
bool MostraFrmLTelecom();
bool MostraFrmImpRele();

// The list of the relay-card points (main window, relaymnu).
bool MostraFrmLRelay();

} // namespace velkor
