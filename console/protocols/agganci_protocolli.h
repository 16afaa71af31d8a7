// The protocol families of the console that are not built yet: the names
// their issue fills. The link layer knows no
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
//   RichiestaStatoPAD, RichiestaZoneApertePAD
//                        the status and open-zone requests of a PAD or TCP
//                        panel (console/protocols/osp/richieste_centrale.cpp);
//   ComandoPAD           a general-family command to a panel on a PAD, TCP
//                        or TER link (InviaComandoZona, same file).
//
// Built and wired by the shell in the same way: the field-card step
// TickSchede (console/protocols/schede/protocollo_schede.h), the PAD line
// reader TickPAD (console/protocols/pad/lettore_pad.h), the Cresta9 texts
// TestoCresta9 (console/protocols/testi_cresta9.h) and the event simulator
// SimulaEvento (console/events/simulazione_eventi.h).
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
// The status and open-zone requests of a PAD or TCP panel. Neutral: nothing sent.
void RichiestaStatoPAD(qint16 key);
void RichiestaZoneApertePAD(qint16 key);
// A command to a PAD or TCP panel. Neutral: nothing sent.
void ComandoPAD(qint16 key, qint16 comando, qint16 voce, const QString& codice, qint16 extra);

} // namespace velkor
