// Operators and devices: where each name that was once a hook lives now.
// Every one is built; the headers below are included so that callers need
// nothing more.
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
// The relay cards are built: relay.h (CaricaRelay, called by the link
// opening, the records and Relay.MDB), gestione_fenlo.h (driving the points),
// schede_io.h (the I/O card layer, simulated cards only) and albero_relay.h
// (the relay-card tree, NumNodiTreeRelay and CercaRelay).
//
// The windows of a peripheral's outputs and of the relay-card points are
// built: editori_uscite.h (MostraFrmLRele, MostraFrmLTelecom and
// MostraFrmImpRele, for the peripheral editor) and editore_relay.h
// (MostraFrmLRelay, for the main window's relaymnu), their windows in
// windows/; the rules of the automatic entries every device editor builds
// are entrate_automatiche.h.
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
