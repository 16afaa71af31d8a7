// The console network's parts not built yet: the names their issues fill,
// each with who calls it. Until then texts are read and routed, then nothing
// happens; no terminal is served and no window of theirs opens.
//
// BUILT ELSEWHERE: ComunicazioneDiServizio (console/network/servizio_rete.h),
//   EseguiComandiTerminali (console/network/comandi_terminali.h),
//   RichiediPasswordServer, InitPasswordServer, MostraPasswordServer,
//   ContaCodaPasswordServer, gPasswordServerAperto
//   (console/network/login_server.h, the window in console/network/windows);
//   DownLoadDato, DownLoadPeriferica, RiceviDatiPeriferica,
//   SegnaPerifericaConfermata, RichiediStatoPeriferiche (the panel
//   configuration between consoles and the subscriptions of a terminal:
//   console/network/trasferimento_periferiche.h); InviaListeTerminali,
//   TrasmettiListaCodPeriferiche, TrasmettiListaVideoCamere (the lists sent
//   to the terminals: console/network/liste_terminali.h);
//   RiceviDatoOperatore, DownLoadOperatore, InviaOperatoreMON (the operators
//   between consoles: console/devices/trasferimento_operatori.h);
//   UpdateLedMsgTerminali, MostraFrmMsgTerminali, gMsgTerminaliAperto (the
//   operator messages: console/network/messaggi_terminali.h);
//   RicaricaFinestraConnessi (the connected-links window:
//   console/network/connessi.h); MostraFrmVA, gVAAperto (the analog-value
//   window: console/network/valori_analogici.h); their windows in
//   console/network/windows, reached through the ports of finestre_rete.h;
//   ComunicazioneListaCentrali, CaricaListaCentraliTerminale,
//   RiceviListaVideoCamere, ScartaVideoCamereServer (the terminal's panel
//   list "L" and camera configuration 500..599:
//   console/network/liste_dal_server.h).
//   EditorServerAperto (below): the server overview editor's open flag
//   gMappaPerifericheAperta (console/maps/mappa_periferiche.h).
//
// NOT YET WIRED (neutral bodies):
//   EseguiComandoVideo   the network reader (GestoriRete() of gestori_rete.h):
//                        camera texts "W" (video);
//   InviaStatoPeriferiche
//                        the service messages (the server's state replay
//                        for 121);
//   InviaCameraAiTerminali
//                        the camera action of the automatic activations
//                        (console/devices/albero_video.h): a show or hide
//                        of a camera to every slot of every "TER" link;
//   AccodaTerminali      the event dispatcher (AgganciDispatcher());
//   InviaEventiAiTerminali
//                        the main tick (Servizi() of console/shell).
#pragma once

#include "console/network/liste_dal_server.h"
#include "console/network/liste_terminali.h"
#include "console/network/login_server.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/valori_analogici.h"
#include "console/network/trasferimento_periferiche.h"

#include <QString>

namespace velkor {

// ---- texts received --------------------------------------------------------------

// Shows or hides the camera named by a camera text ("W").
void EseguiComandoVideo(const QString& testo);

// ---- panel lists, panel configuration and cameras on terminals --------------------

// Server: the present state of panel (ServId, CodPeriferica) to the terminal
// of slot `slot`, before its subscription is confirmed (121).
void InviaStatoPeriferiche(qint16 link, qint16 slot, qint16 ServId, qint16 CodPeriferica);

// Sends the camera text "W" & lettera & Format(idCamera, "000") &
// Format(camera, "000") ("S" show, "H" hide) to every slot of every "TER"
// link.
void InviaCameraAiTerminali(const QString& lettera, qint16 idCamera, qint16 camera);

// ---- terminals ----------------------------------------------------------------------

// Queues one event record for the terminals.
void AccodaTerminali(const QString& record);
// Sends the records waiting in gCodaTerminali to the terminals.
void InviaEventiAiTerminali();
// The server overview editor is open (the event dispatcher).
bool EditorServerAperto();

// The open flags of the analog-value and operator-message windows back to 0
// (tests).
void ResetAgganciRete();

} // namespace velkor
