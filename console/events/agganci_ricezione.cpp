/*
 * Binds the calls that the reception window and the site card make into other modules to one set
 * of replaceable functions. The constructor fills it with the defaults; its lambdas read
 * NumRegistratori and gMappaPrincipale at each call, not when the set is built. AgganciRicezione
 * returns the shared set by reference, so a function put there serves later callers until
 * ResetAgganciRicezione.
 */
#include "console/events/agganci_ricezione.h"

#include "console/devices/accesso_operatori.h"
#include "console/devices/telecomandi.h"
#include "console/events/comandi_finestre.h"
#include "console/installation/agganci_installazione.h"
#include "console/events/agganci_dispatcher.h"
#include "console/events/scheda_sito.h"
#include "console/events/zone_aperte.h"
#include "console/maps/agganci_mappe.h"


namespace velkor {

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
AgganciRicezioneSet& InsiemeRicezione()
{
    static AgganciRicezioneSet agganci;
    return agganci;
}
} // namespace

AgganciRicezioneSet& AgganciRicezione()
{
    return InsiemeRicezione();
}

void ResetAgganciRicezione()
{
    // Assigns new defaults into the same object, so references obtained earlier from
    // AgganciRicezione stay valid and see the defaults too.
    InsiemeRicezione() = AgganciRicezioneSet();
}

} // namespace velkor
