// What the link ticks, the command timer, the link opening and the key table
// call in modules that are not built yet.
//
// NOT YET WIRED. Each named function below has a neutral body (nothing
// received, nothing sent, nothing shown). The modules that own them fill
// them in:
//   TickSchede           the field-card protocol of SCH links (console/core);
//   ArrivatoPAD, ArrivatoMON, ArrivatoTVL, ArrivatoBRK, ArrivatoOBX,
//   ArrivatoDIR, ArrivatoTTV, ArrivatoTOB, ArrivatoTBK
//                        the record decoders of the PAD/TCP, server and driver
//                        links (console/core): until they exist the dispatch
//                        takes such a record off the ring and logs it;
//   RichiestaStatoPAD, RichiestaZoneApertePAD   the status and open-zone
//                        requests of the PAD/TCP text protocol (console/core);
//   SimulaEvento, gSimulazioneAttiva   the event simulator (console/core);
//   PescaComando         the per-link command queue and senders (console/events);
//   CaricaRelay, CaricaVideoTape, CaricaVideoCamere
//                        relay cards, tape controllers, recorders and cameras
//                        (console/devices);
//   NumRegistratori      the video recorders (console/devices);
//   NuovoComandoInCoda   the per-link command queue (console/events);
//   AzzeraFlagFinestreAperte     the open flags of the windows that keep one
//                        (site card, maps, panels, pop-ups, acknowledgement,
//                        command windows...), each cleared by its module.
//
// The link ticks and the command timer reach the protocol steps through
// AgganciLink(), a replaceable set. The link layer knows no protocol: the
// receiver protocol's tick TickOSP and its open-zone request
// RichiediZoneAperte are put into the set by the shell at start-up
// (CablaAgganciCollegamenti; until then they do nothing). The other members
// default to the named functions below, the record dispatch ElaboraRicevuti
// and HaAttesaKey (ricevuti.h), the reader of the network links,
// LeggiMsgRete (console/network), and the pop-up message
// MostraMessaggioEvento (console/events):
// tests put their own functions in place to watch the calls, and call
// ResetAgganciCollegamenti after.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

// ---- the named hooks (neutral until wired) -----------------------------------------

// One step of the field-card protocol of SCH link i.
void TickSchede(qint16 i);
// Record decoders of the link families that have none yet: each takes the
// oldest record of link i's received ring and returns true when it applied
// it to a key. Neutral: nothing taken, false.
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
// Takes one command from link i's waiting-command ring and sends it.
void PescaComando(qint16 i);
// One simulated event, while a simulation runs (gSimulazioneAttiva -1).
void SimulaEvento();
extern qint16 gSimulazioneAttiva;

// Relay cards, tape controllers, recorders and cameras of the device databases.
void CaricaRelay();
void CaricaVideoTape();
void CaricaVideoCamere();

// The number of video recorders loaded; 0 while none are.
qint16 NumRegistratori();
// Clears the open flags of the windows that record whether they are open.
void AzzeraFlagFinestreAperte();

// Queues a command for the key's unit on its link's waiting-command ring.
void NuovoComandoInCoda(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra);

// ---- the replaceable set -------------------------------------------------------------

struct AgganciCollegamenti {
    AgganciCollegamenti();

    std::function<void(qint16)> TickOSP;
    std::function<void(qint16)> TickSchede;
    std::function<void(qint16)> ElaboraRicevuti;
    std::function<void(qint16)> PescaComando;
    std::function<void(qint16)> LeggiMsgRete;
    std::function<void()> SimulaEvento;
    std::function<void(qint16)> RichiediZoneAperte;
    std::function<bool(qint16)> HaAttesaKey;
    std::function<void(qint16, qint16, qint16, bool, const QString&, qint16)> NuovoComandoInCoda;
    // The pop-up message (console/events/messaggio_evento.h).
    std::function<void(const QString& sito, const QString& testo, qint16 codice)> MostraMessaggioEvento;
};

AgganciCollegamenti& AgganciLink();
// The set for good (start-up): a later ResetAgganciCollegamenti comes back to it.
void CablaAgganciCollegamenti(const AgganciCollegamenti& agganci);
// Back to the set wired at start-up.
void ResetAgganciCollegamenti();

} // namespace velkor
