#include "console/core/agganci_collegamenti.h"

#include "console/network/messaggi_console.h"

namespace velkor {

// ---- not yet wired: neutral bodies -----------------------------------------------------

// Nothing is read from the line until the receiver protocol exists.
void TickOSP(qint16) {}
void TickSchede(qint16) {}
// Received records stay in the link's ring until the dispatch exists.
void ElaboraRicevuti(qint16) {}
// Commands wait in the link's ring until the senders exist.
void PescaComando(qint16) {}
void SimulaEvento() {}
qint16 gSimulazioneAttiva = 0;

void CaricaRelay() {}
void CaricaVideoTape() {}
void CaricaVideoCamere() {}

qint16 NumRegistratori()
{
    return 0;
}
qint16 GetPerifericaSotto()
{
    return -1;
}
void AzzeraFlagFinestreAperte() {}

// ---- the replaceable set ---------------------------------------------------------------

AgganciCollegamenti::AgganciCollegamenti()
    : TickOSP(velkor::TickOSP)
    , TickSchede(velkor::TickSchede)
    , ElaboraRicevuti(velkor::ElaboraRicevuti)
    , PescaComando(velkor::PescaComando)
    , LeggiMsgRete(velkor::LeggiMsgRete)
    , SimulaEvento(velkor::SimulaEvento)
{
}

namespace {
AgganciCollegamenti& Istanza()
{
    static AgganciCollegamenti agganci;
    return agganci;
}
} // namespace

AgganciCollegamenti& AgganciLink()
{
    return Istanza();
}

void ResetAgganciCollegamenti()
{
    Istanza() = AgganciCollegamenti();
    gSimulazioneAttiva = 0;
}

} // namespace velkor
