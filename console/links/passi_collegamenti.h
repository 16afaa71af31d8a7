// The steps a link tick, the command timer and the key table take outside
// the link layer.
//
// The link layer knows no protocol and no window, which lie above it: the
// receiver protocol's tick TickOSP and its open-zone request
// RichiediZoneAperte, the field-card step TickSchede, the PAD line reader
// TickPAD, the event simulator SimulaEvento and the windows' open flags
// AzzeraFlagFinestre are filled by the shell at start-up
// (CablaPassiCollegamenti, console/shell/cablaggio.cpp); a step not filled is
// passed over. The other members default to their owners' functions: the
// record dispatch ElaboraRicevuti and HaAttesaKey (ricevuti.h), the command
// queue's PescaComando and NuovoComandoInCoda (console/events/coda_comandi.h),
// the reader of the network links LeggiMsgRete (console/network) and the
// pop-up message MostraMessaggioEvento (console/events); tests put their own
// functions in place to watch the calls, and call ResetPassiCollegamenti after.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

// Clears the open flags of the windows that record whether they are open.
void AzzeraFlagFinestreAperte();

struct PassiCollegamenti {
    PassiCollegamenti();

    // ---- filled by the shell at start-up ----
    std::function<void(qint16)> TickOSP;
    std::function<void(qint16)> TickSchede;
    std::function<void(qint16)> TickPAD;
    std::function<void()> SimulaEvento;
    std::function<void(qint16)> RichiediZoneAperte;
    // Clears the open flags of the windows that keep one.
    std::function<void()> AzzeraFlagFinestre;

    // ---- the owners' functions, replaced by tests ----
    std::function<void(qint16)> ElaboraRicevuti;
    std::function<void(qint16)> PescaComando;
    std::function<void(qint16)> LeggiMsgRete;
    std::function<bool(qint16)> HaAttesaKey;
    std::function<void(qint16, qint16, qint16, bool, const QString&, qint16)> NuovoComandoInCoda;
    // The pop-up message (console/events/messaggio_evento.h).
    std::function<void(const QString& sito, const QString& testo, qint16 codice)> MostraMessaggioEvento;
};

PassiCollegamenti& PassiLink();
// The set for good (start-up): a later ResetPassiCollegamenti comes back to it.
void CablaPassiCollegamenti(const PassiCollegamenti& passi);
// Back to the set wired at start-up; no simulation running.
void ResetPassiCollegamenti();

} // namespace velkor
