#include "console/network/gestori_rete.h"

#include "console/links/ricevuti.h"

namespace velkor {

void ComunicazioneDiServizio(qint16, const QString&) {}
void ComunicazioneListaCentrali(qint16, const QString&) {}
void RiceviDatiPeriferica(qint16, const QString&) {}
void EseguiComandoVideo(const QString&) {}
void EseguiComandiTerminali(qint16) {}
// The record dispatch of the link ticks.
void ElaboraRicevutiRete(qint16 link)
{
    ElaboraRicevuti(link);
}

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
    Insieme() = InsiemeGestoriRete();
}

} // namespace velkor
