/*
 * Gives the reception window and the site card one shared, replaceable set of calls into other
 * modules. The constructor binds the defaults, mostly directly to the free functions; small
 * lambdas turn the recorder count into a yes or no and read gMappaPrincipale at the time of the
 * call, not when the set is built. ChiamateRicezione returns the set by reference, so replacements
 * last until ResetChiamateRicezione.
 */
#include "console/events/chiamate_ricezione.h"

#include "console/devices/accesso_operatori.h"
#include "console/devices/componente_video.h"
#include "console/devices/telecomandi.h"
#include "console/events/comandi_finestre.h"
#include "console/events/scheda_sito.h"
#include "console/events/zone_aperte.h"
#include "console/installation/destro_sensore.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"
#include "console/maps/vista_mappa.h"

namespace velkor {

// ---- the replaceable set ---------------------------------------------------------------

ChiamateRicezioneSet::ChiamateRicezioneSet()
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
ChiamateRicezioneSet& InsiemeRicezione()
{
    // The single instance is created on first use and lives until the program ends; access and
    // reset both go through here.
    static ChiamateRicezioneSet chiamate;
    return chiamate;
}
} // namespace

ChiamateRicezioneSet& ChiamateRicezione()
{
    return InsiemeRicezione();
}

void ResetChiamateRicezione()
{
    // Every member is replaced at once, including state captured by a test's own functions.
    InsiemeRicezione() = ChiamateRicezioneSet();
}

} // namespace velkor
