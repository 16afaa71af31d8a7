// The console network's parts not built yet: the names their issues fill,
// each with who calls it. Until then texts are read and routed, then nothing
// happens; no terminal is served and no window of theirs opens.
//
// NOT YET WIRED (neutral bodies):
//   ComunicazioneDiServizio, ComunicazioneListaCentrali, RiceviDatiPeriferica,
//   EseguiComandoVideo, EseguiComandiTerminali
//                        the network reader (GestoriRete() of gestori_rete.h):
//                        service messages "Q", panel lists "L", panel
//                        configuration items "U", camera texts "W" (video),
//                        command lines of terminals;
//   AccodaTerminali      the event dispatcher (AgganciDispatcher());
//   EditorServerAperto   the event dispatcher;
//   InviaListeTerminali  the start-up sequence;
//   InviaEventiAiTerminali, MostraFrmVA, MostraFrmMsgTerminali,
//   ContaCodaPasswordServer, MostraPasswordServer
//                        the main tick (Servizi() of console/shell);
//   gVAAperto, gMsgTerminaliAperto, gPasswordServerAperto, InitPasswordServer
//                        the analog-value, operator-message and server-password
//                        windows' open flags and ring (start-up, main tick);
//   RichiediPasswordServer
//                        the operators' login request, for every "MON" link
//                        with Remoto;
//   DownLoadDato         the operator transfer to a remote terminal
//                        (console/devices/trasferimento_operatori.h).
#pragma once

#include <QString>

namespace velkor {

// ---- texts received --------------------------------------------------------------

// One service message ("Q") received on link `link`.
void ComunicazioneDiServizio(qint16 link, const QString& testo);
// One panel-list text ("L") received on link `link`.
void ComunicazioneListaCentrali(qint16 link, const QString& testo);
// One panel configuration item ("U") received on link `link`.
void RiceviDatiPeriferica(qint16 link, const QString& testo);
// Shows or hides the camera named by a camera text ("W").
void EseguiComandoVideo(const QString& testo);
// Executes the command lines waiting in the received ring of TER link `link`.
void EseguiComandiTerminali(qint16 link);

// ---- terminals ----------------------------------------------------------------------

// Queues one event record for the terminals.
void AccodaTerminali(const QString& record);
// Sends the records waiting in gCodaTerminali to the terminals.
void InviaEventiAiTerminali();
// Sends every terminal its panel list.
void InviaListeTerminali();
// The server overview editor is open.
bool EditorServerAperto();

// ---- windows --------------------------------------------------------------------------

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
// Forgets the server login of MON link `link` and, with `richiedi` -1, queues
// the request for a new one (the main tick opens the server-login window).
void RichiediPasswordServer(qint16 link, qint16 richiedi);

// Sends one record of a console-to-console transfer: Format(codice, "000")
// into characters 6-8 of `intestazione`, then intestazione & dati through the
// network object of slot `slot` of link `link`.
void DownLoadDato(qint16 link, qint16 slot, qint16 codice, QString& intestazione, const QString& dati);

// The open flags above back to 0 (tests).
void ResetAgganciRete();

} // namespace velkor
