// What the network reader hands on to modules that are not built yet.
//
// NOT YET WIRED. Each named function below has a neutral body (the text is
// read and routed, then nothing happens). The modules that own them fill them:
//   ComunicazioneDiServizio   the service messages "Q", logins included
//                             (console/network, service message handling);
//   ComunicazioneListaCentrali, RiceviDatiPeriferica
//                             the panel-list texts "L" and the panel
//                             configuration items "U" (console/network, panel
//                             lists on terminals);
//   EseguiComandoVideo        the camera texts "W" (video, camera show/hide);
//   EseguiComandiTerminali    the command lines of the terminals waiting in a
//                             TER link's ring of received records
//                             (console/network, terminal commands);
//   ElaboraRicevutiRete       the record dispatch of the other network links:
//                             it calls ElaboraRicevuti (console/links/ricevuti.h).
//
// The reader reaches them through GestoriRete(), a replaceable set whose
// defaults are the named functions: tests put their own functions in place to
// watch the calls, and call ResetGestoriRete after.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

// ---- the named handlers (neutral until wired) --------------------------------------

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
