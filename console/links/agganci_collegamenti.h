// What the link ticks, the command timer, the link opening and the key table
// call outside the link layer.
//
// The link ticks and the command timer reach the protocol steps through
// AgganciLink(), a replaceable set. The link layer knows no protocol: the
// receiver protocol's tick TickOSP and its open-zone request
// RichiediZoneAperte, the field-card step TickSchede, the PAD line reader
// TickPAD and the event simulator SimulaEvento are put into the set by the
// shell at start-up (CablaAgganciCollegamenti; until then they do nothing). The other members
// default to the command queue's NuovoComandoInCoda and PescaComando
// (console/events/coda_comandi.h), the record dispatch ElaboraRicevuti and
// HaAttesaKey (ricevuti.h), the reader of the network links, LeggiMsgRete
// (console/network), and the pop-up message MostraMessaggioEvento
// (console/events): tests put their own functions in place to watch the
// calls, and call ResetAgganciCollegamenti after.
//
// AzzeraFlagFinestreAperte, which the key table calls when it is built,
// clears the open flags of the windows that keep one through the set's
// AzzeraFlagFinestre: the windows live above the link layer, and the shell
// puts the function that knows their flags into the set (until then it does
// nothing).
#pragma once

#include <QString>
#include <functional>

namespace velkor {

// Clears the open flags of the windows that record whether they are open.
void AzzeraFlagFinestreAperte();

// ---- the replaceable set -------------------------------------------------------------

struct AgganciCollegamenti {
    AgganciCollegamenti();

    std::function<void(qint16)> TickOSP;
    std::function<void(qint16)> TickSchede;
    std::function<void(qint16)> TickPAD;
    std::function<void(qint16)> ElaboraRicevuti;
    std::function<void(qint16)> PescaComando;
    std::function<void(qint16)> LeggiMsgRete;
    std::function<void()> SimulaEvento;
    std::function<void(qint16)> RichiediZoneAperte;
    std::function<bool(qint16)> HaAttesaKey;
    std::function<void(qint16, qint16, qint16, bool, const QString&, qint16)> NuovoComandoInCoda;
    // The pop-up message (console/events/messaggio_evento.h).
    std::function<void(const QString& sito, const QString& testo, qint16 codice)> MostraMessaggioEvento;
    // Clears the open flags of the windows that keep one.
    std::function<void()> AzzeraFlagFinestre;
};

AgganciCollegamenti& AgganciLink();
// The set for good (start-up): a later ResetAgganciCollegamenti comes back to it.
void CablaAgganciCollegamenti(const AgganciCollegamenti& agganci);
// Back to the set wired at start-up; no simulation running.
void ResetAgganciCollegamenti();

} // namespace velkor
