// What the network reader hands on to the modules that handle each text: the
// service texts, the panel lists, the panel transfers and the camera lines
// (servizio_rete.h, liste_dal_server.h, trasferimento_periferiche.h,
// camere_terminali.h); ElaboraRicevutiRete hands the records of the other
// network links to the record dispatch ElaboraRicevuti
// (console/links/ricevuti.h).
//
// The reader reaches them through GestoriRete(), a replaceable set whose
// defaults are the named functions: tests put their own functions in place to
// watch the calls, and call ResetGestoriRete after.
#pragma once

#include "console/network/camere_terminali.h"
#include "console/network/liste_dal_server.h"
#include "console/network/trasferimento_periferiche.h"
#include "console/network/servizio_rete.h"

#include <QString>
#include <functional>

namespace velkor {

// Dispatches the records waiting in the received ring of network link `link`.
void ElaboraRicevutiRete(qint16 link);

// ---- the replaceable set -------------------------------------------------------------

struct InsiemeGestoriRete {
    InsiemeGestoriRete();

    std::function<void(qint16, const QString&)> ComunicazioneDiServizio;
    std::function<void(qint16, const QString&)> ComunicazioneListaCentrali;
    std::function<void(qint16, const QString&)> RiceviDatiPeriferica;
    std::function<void(const QString&)> EseguiComandoVideo;
    std::function<void(qint16)> EseguiComandiTerminali;
    std::function<void(qint16)> ElaboraRicevutiRete;
};

InsiemeGestoriRete& GestoriRete();
void ResetGestoriRete();

} // namespace velkor
