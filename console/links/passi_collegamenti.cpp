/*
 * Keeps the current set of replaceable steps that the link layer calls. The constructor fills the
 * members that have a default and leaves the rest empty, so callers test those before use.
 */
#include "console/links/passi_collegamenti.h"

#include "console/base/insieme_cablato.h"
#include "console/base/stato_console.h"
#include "console/events/coda_comandi.h"
#include "console/events/messaggio_evento.h"
#include "console/links/ricevuti.h"
#include "console/network/messaggi_console.h"

namespace velkor {

void AzzeraFlagFinestreAperte()
{
    if (const auto& azzera = PassiLink().AzzeraFlagFinestre)
        azzera();
}

PassiCollegamenti::PassiCollegamenti()
    : ElaboraRicevuti(velkor::ElaboraRicevuti)
    , PescaComando(velkor::PescaComando)
    , LeggiMsgRete(velkor::LeggiMsgRete)
    , HaAttesaKey(velkor::HaAttesaKey)
    , NuovoComandoInCoda(velkor::NuovoComandoInCoda)
    , MostraMessaggioEvento(velkor::MostraMessaggioEvento)
{
}

namespace {
InsiemeCablato<PassiCollegamenti>& Insieme()
{
    // Built at the first call, so it is ready whenever PassiLink is first used.
    static InsiemeCablato<PassiCollegamenti> insieme;
    return insieme;
}
} // namespace

PassiCollegamenti& PassiLink()
{
    return Insieme().Corrente();
}

void CablaPassiCollegamenti(const PassiCollegamenti& passi)
{
    Insieme().Cabla(passi);
}

void ResetPassiCollegamenti()
{
    Insieme().Reset();
    // This flag lives outside the set and needs its own reset; while it is on, FrmComm::Tick
    // simulates events instead of reading links.
    gSimulazioneAttiva = 0;
}

} // namespace velkor
