/*
 * Keeps one shared set of handler functions that callers reach by reference and can replace member
 * by member.
 */
#include "console/network/gestori_rete.h"

#include "console/links/ricevuti.h"

namespace velkor {

// The record dispatch of the link ticks.
void ElaboraRicevutiRete(qint16 link)
{
    ElaboraRicevuti(link);
}

// Members and functions share their names; the velkor:: prefix picks the function.
InsiemeGestoriRete::InsiemeGestoriRete()
    : ComunicazioneDiServizio(&velkor::ComunicazioneDiServizio),
      ComunicazioneListaCentrali(&velkor::ComunicazioneListaCentrali),
      RiceviDatiPeriferica(&velkor::RiceviDatiPeriferica),
      EseguiComandoVideo(&velkor::EseguiComandoVideo),
      EseguiComandiTerminali(&velkor::EseguiComandiTerminali),
      ElaboraRicevutiRete(&velkor::ElaboraRicevutiRete)
{
}

namespace {
InsiemeGestoriRete& Insieme()
{
    static InsiemeGestoriRete insieme;
    return insieme;
}
} // namespace

InsiemeGestoriRete& GestoriRete()
{
    return Insieme();
}

void ResetGestoriRete()
{
    // Assigned in place, so references already handed out stay valid and see the defaults.
    Insieme() = InsiemeGestoriRete();
}

} // namespace velkor
