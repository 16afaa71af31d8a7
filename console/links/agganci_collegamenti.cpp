#include "console/links/agganci_collegamenti.h"

#include "console/base/insieme_cablato.h"
#include "console/base/stato_console.h"
#include "console/events/coda_comandi.h"
#include "console/events/messaggio_evento.h"
#include "console/links/ricevuti.h"
#include "console/network/messaggi_console.h"

namespace velkor {

void AzzeraFlagFinestreAperte() { AgganciLink().AzzeraFlagFinestre(); }

AgganciCollegamenti::AgganciCollegamenti()
    : TickOSP([](qint16) {})
    , TickSchede([](qint16) {})
    , TickPAD([](qint16) {})
    , ElaboraRicevuti(velkor::ElaboraRicevuti)
    , PescaComando(velkor::PescaComando)
    , LeggiMsgRete(velkor::LeggiMsgRete)
    , SimulaEvento([] {})
    , RichiediZoneAperte([](qint16) {})
    , HaAttesaKey(velkor::HaAttesaKey)
    , NuovoComandoInCoda(velkor::NuovoComandoInCoda)
    , MostraMessaggioEvento(velkor::MostraMessaggioEvento)
    , AzzeraFlagFinestre([] {})
{
}

namespace {
InsiemeCablato<AgganciCollegamenti>& Agganci()
{
    static InsiemeCablato<AgganciCollegamenti> agganci;
    return agganci;
}
} // namespace

AgganciCollegamenti& AgganciLink()
{
    return Agganci().Corrente();
}

void CablaAgganciCollegamenti(const AgganciCollegamenti& agganci)
{
    Agganci().Cabla(agganci);
}

void ResetAgganciCollegamenti()
{
    Agganci().Reset();
    gSimulazioneAttiva = 0;
}

} // namespace velkor
