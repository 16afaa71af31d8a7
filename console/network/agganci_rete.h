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
//   AccodaTerminali, InviaEventiAiTerminali, InviaStatoPeriferiche (the
//   events and panel states forwarded to the terminals:
//   console/network/inoltro_terminali.h); InviaCameraAiTerminali,
//   EseguiComandoVideo (the camera lines between a server and its terminals:
//   console/network/camere_terminali.h); ComunicazioneListaCentrali,
//   CaricaListaCentraliTerminale, RiceviListaVideoCamere,
//   ScartaVideoCamereServer (the terminal's panel list "L" and camera
//   configuration 500..599: console/network/liste_dal_server.h).
//   EditorServerAperto (below): the server overview editor's open flag
//   gMappaPerifericheAperta (console/maps/mappa_periferiche.h).
#pragma once

#include "console/network/camere_terminali.h"
#include "console/network/inoltro_terminali.h"
#include "console/network/liste_dal_server.h"
#include "console/network/liste_terminali.h"
#include "console/network/login_server.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/valori_analogici.h"
#include "console/network/trasferimento_periferiche.h"

#include <QString>

namespace velkor {

// ---- terminals ----------------------------------------------------------------------

// The server overview editor is open (the event dispatcher).
bool EditorServerAperto();

// The open flags of the analog-value and operator-message windows back to 0
// (tests).
void ResetAgganciRete();

} // namespace velkor
