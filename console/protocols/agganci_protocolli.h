// The protocol families of the console that are not built yet, and the panel
// texts they load: the names their issue fills. The link layer knows no
// protocol, so the shell puts these into the link hooks and the decoder table
// at start-up (console/shell/cablaggio.cpp); until they are built they take
// nothing and send nothing, and the record dispatch drops and logs what no
// decoder took.
//
// NOT YET WIRED (neutral bodies), each with who calls it:
//   ArrivatoPAD (PAD and TCP), ArrivatoMON, ArrivatoTVL, ArrivatoBRK,
//   ArrivatoOBX, ArrivatoDIR, ArrivatoTTV, ArrivatoTOB, ArrivatoTBK
//       the record dispatch ElaboraRicevuti, by link type (decoder table of
//       console/links/ricevuti.h);
//   TickSchede           the link tick of SCH links (AgganciLink().TickSchede);
//   RichiestaStatoPAD, RichiestaZoneApertePAD
//                        the status and open-zone requests of a PAD or TCP
//                        panel (console/protocols/osp/richieste_centrale.cpp);
//   ComandoPAD           a general-family command to a panel on a PAD, TCP
//                        or TER link (InviaComandoZona, same file);
//   SimulaEvento         the link ticks while a simulation runs
//                        (gSimulazioneAttiva, console/base/stato_console.h);
//   TestoCresta9         the zone texts of kind 9 (the event core's
//                        Agganci().TestoCresta9).
#pragma once

#include <QString>

namespace velkor {

// Record decoders: each takes the oldest record of link i's received ring and
// returns true when it applied it to a key. Neutral: nothing taken, false.
bool ArrivatoPAD(qint16 i);
bool ArrivatoMON(qint16 i);
bool ArrivatoTVL(qint16 i);
bool ArrivatoBRK(qint16 i);
bool ArrivatoOBX(qint16 i);
bool ArrivatoDIR(qint16 i);
bool ArrivatoTTV(qint16 i);
bool ArrivatoTOB(qint16 i);
bool ArrivatoTBK(qint16 i);
// One step of the field-card protocol of SCH link i.
void TickSchede(qint16 i);
// The status and open-zone requests of a PAD or TCP panel. Neutral: nothing sent.
void RichiestaStatoPAD(qint16 key);
void RichiestaZoneApertePAD(qint16 key);
// A command to a PAD or TCP panel. Neutral: nothing sent.
void ComandoPAD(qint16 key, qint16 comando, qint16 voce, const QString& codice, qint16 extra);
// One simulated event, while a simulation runs.
void SimulaEvento();
// Output text n (0..399) of the Cresta9 panel model; "" when it has none.
QString TestoCresta9(qint16 n);

} // namespace velkor
