#include "console/events/agganci_ricezione.h"

#include "console/links/agganci_collegamenti.h"
#include "console/events/agganci_dispatcher.h"
#include "console/events/scheda_sito.h"
#include "console/events/zone_aperte.h"
#include "console/maps/agganci_mappe.h"


namespace velkor {

// ---- not yet wired: neutral bodies ---------------------------------------------------

bool CaricaComandi()
{
    return false;
}
bool MostraMultipli()
{
    return false;
}
bool MostraTelecomandi()
{
    return false;
}
bool ApriPassword(qint16, qint16, qint16)
{
    return false;
}
// No operators: every right, no password.
bool AbilitatoComandoCorrente(qint16)
{
    return true;
}
bool RichiedePassword(qint16, qint16)
{
    return false;
}
bool GetDirittoVideo(qint16, qint16, qint16)
{
    return true;
}
bool RichiedePasswordVideo(qint16)
{
    return false;
}
// No recorders.
QList<TelecameraRicezione> ElencoTelecamere()
{
    return {};
}
void ShowTelecam(qint16, qint16, qint16) {}
void MostraDestroSensore(qint16, qint16) {}
// Entries of panels that never send their restores stay until the timer's
// ageing is built.

// ---- the replaceable set ---------------------------------------------------------------

AgganciRicezioneSet::AgganciRicezioneSet()
    : MostraSchedaSito(velkor::MostraSchedaSito)
    , CaricaComandi(velkor::CaricaComandi)
    , MostraMultipli(velkor::MostraMultipli)
    , MostraTelecomandi(velkor::MostraTelecomandi)
    , ApriPassword(velkor::ApriPassword)
    , AbilitatoComandoCorrente(velkor::AbilitatoComandoCorrente)
    , RichiedePassword(velkor::RichiedePassword)
    , GetDirittoVideo(velkor::GetDirittoVideo)
    , RichiedePasswordVideo(velkor::RichiedePasswordVideo)
    , ElencoTelecamere(velkor::ElencoTelecamere)
    , EsistonoRegistratori([] { return NumRegistratori() > 0; })
    , ShowTelecam(velkor::ShowTelecam)
    , MostraDestroSensore(velkor::MostraDestroSensore)
    , TickZoneAperte([] { velkor::TickZoneAperte(); })
    , CercaMappaEvento(velkor::CercaMappaEvento)
    , CercaMappaCamera(velkor::CercaMappaCamera)
    , CercaMappaSettore(velkor::CercaMappaSettore)
    , VisualizzaMappa(velkor::VisualizzaMappa)
    , MappaPrincipale([] { return gMappaPrincipale; })
    , ElencoMappe(velkor::ElencoMappe)
    , TestoEtichettaIcona(velkor::TestoEtichettaIcona)
{
}

namespace {
AgganciRicezioneSet& Istanza()
{
    static AgganciRicezioneSet agganci;
    return agganci;
}
} // namespace

AgganciRicezioneSet& AgganciRicezione()
{
    return Istanza();
}

void ResetAgganciRicezione()
{
    Istanza() = AgganciRicezioneSet();
}

} // namespace velkor
