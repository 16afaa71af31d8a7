#include "console/links/agganci_collegamenti.h"

#include "console/links/ricevuti.h"
#include "console/events/messaggio_evento.h"
#include "console/network/messaggi_console.h"

namespace velkor {

// ---- not yet wired: neutral bodies -----------------------------------------------------

void TickSchede(qint16) {}
// No decoder for these families yet: the record is left to the dispatch,
// which takes it off the ring and logs it.
bool ArrivatoPAD(qint16) { return false; }
bool ArrivatoMON(qint16) { return false; }
bool ArrivatoTVL(qint16) { return false; }
bool ArrivatoBRK(qint16) { return false; }
bool ArrivatoOBX(qint16) { return false; }
bool ArrivatoDIR(qint16) { return false; }
bool ArrivatoTTV(qint16) { return false; }
bool ArrivatoTOB(qint16) { return false; }
bool ArrivatoTBK(qint16) { return false; }
// Nothing is sent until the PAD/TCP text protocol exists.
void RichiestaStatoPAD(qint16) {}
void RichiestaZoneApertePAD(qint16) {}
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
void AzzeraFlagFinestreAperte() {}

// A command queued before the command queue exists is not sent.
void NuovoComandoInCoda(qint16, qint16, qint16, bool, const QString&, qint16) {}

// ---- the replaceable set ---------------------------------------------------------------

AgganciCollegamenti::AgganciCollegamenti()
    : TickOSP([](qint16) {})
    , TickSchede(velkor::TickSchede)
    , ElaboraRicevuti(velkor::ElaboraRicevuti)
    , PescaComando(velkor::PescaComando)
    , LeggiMsgRete(velkor::LeggiMsgRete)
    , SimulaEvento(velkor::SimulaEvento)
    , RichiediZoneAperte([](qint16) {})
    , HaAttesaKey(velkor::HaAttesaKey)
    , NuovoComandoInCoda(velkor::NuovoComandoInCoda)
    , MostraMessaggioEvento(velkor::MostraMessaggioEvento)
{
}

namespace {
AgganciCollegamenti& Istanza()
{
    static AgganciCollegamenti agganci;
    return agganci;
}
AgganciCollegamenti& Cablati()
{
    static AgganciCollegamenti agganci;
    return agganci;
}
} // namespace

void CablaAgganciCollegamenti(const AgganciCollegamenti& agganci)
{
    Cablati() = agganci;
    Istanza() = agganci;
}

AgganciCollegamenti& AgganciLink()
{
    return Istanza();
}

void ResetAgganciCollegamenti()
{
    Istanza() = Cablati();
    gSimulazioneAttiva = 0;
}

} // namespace velkor
