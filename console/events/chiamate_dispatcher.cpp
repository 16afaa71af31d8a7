/*
 * Holds one process-wide set of replaceable functions through which event handling reaches
 * printer, sounds, queues, trees and windows. The constructor fills each member with its default,
 * and callers reach the set through ChiamateDispatcher, so a member assigned there takes effect at
 * the next call. Defaults that open, show or close a window are wrapped in MostraPerEvento, while
 * queries and refreshes are not. The velkor:: prefix is needed in the constructor because members
 * of the same name hide the free functions. PlaySuono's repeat flag becomes -1 for true and 0 for
 * false.
 */
#include "console/events/chiamate_dispatcher.h"

#include "common/componenti/stampa.h"
#include "common/windows/custode_finestre.h"
#include "console/base/routine_comuni.h"
#include "console/events/finestra_ricezione.h"
#include "console/events/messaggio_evento.h"
#include "console/events/riconoscimento.h"
#include "console/events/scheda_sito.h"
#include "console/events/stampa_eventi.h"
#include "console/events/suoni_eventi.h"
#include "console/devices/telecomandi.h"
#include "console/events/comandi_finestre.h"
#include "console/maps/click_mappe.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/vista_mappa.h"
#include "console/network/inoltro_terminali.h"

namespace velkor {

namespace {

// The event printer can take lines when the printer component says so.
bool ApriStampanteEventi()
{
    // Without a printer component the answer is false, and the test for null has to come before
    // the call.
    IStampa* stampa = gStampa();
    return stampa != nullptr && stampa->ApriStampante(-1);
}

} // namespace

// The windows an event raises (reception, site card, map) come over the
// window the operator is working in, until he goes back to it.

// ---- the replaceable set ------------------------------------------------------------

ChiamateDispatcherSet::ChiamateDispatcherSet()
    : AccodaAck(velkor::AccodaAck)
    , PlaySuono([](qint16 suono, qint16 tipo, bool ripeti) { velkor::PlaySuono(suono, tipo, ripeti ? -1 : 0); })
    , MostraMessaggio(velkor::MostraMessaggioEvento)
    , ApriStampanteEventi(velkor::ApriStampanteEventi)
    , AccodaStampa(velkor::AccodaStampa)
    , AccodaTerminali(velkor::AccodaTerminali)
    , NumNodiAlbero(velkor::NumNodiAlbero)
    , CercaAlbero(velkor::CercaAlbero)
    , RicezioneVisibile(velkor::RicezioneVisibile)
    , MostraRicezione([] { MostraPerEvento(velkor::MostraRicezione); })
    , SchedaAperta([] { return gSchedaAperta == -1; })
    , KeyScheda([] { return gKeyScheda; })
    , LivelloScheda([] { return gLivelloScheda; })
    , AggiornaScheda(velkor::AggiornaSchedaAperta)
    // Closed for the next event's own: the event closes them.
    , ChiudiScheda([] { MostraPerEvento(velkor::ChiudiSchedaAttiva); })
    , MostraScheda([](qint16 key, qint16 livello) { MostraPerEvento([&] { MostraSchedaLivello(key, livello); }); })
    , MappaFinestraAperta(velkor::MappaFinestraAperta)
    , CercaMappaEvento(velkor::CercaMappaEvento)
    , AccodaMappa(velkor::AccodaMappa)
    , MappaVisualizzata(velkor::MappaVisualizzata)
    , PrioritaMappaCorrente(velkor::PrioritaMappaCorrente)
    , VisualizzaMappa([](qint16 mappa) { MostraPerEvento([&] { velkor::VisualizzaMappa(mappa); }); })
    , ChiudiClickMappa([] { MostraPerEvento(velkor::ChiudiClickMappa); })
    , MappaLegacyAperta(velkor::MappaLegacyAperta)
    , ComandiAperto(velkor::ComandiAperto)
    , KeyComando(velkor::KeyComando)
    , AggiornaComandi(velkor::AggiornaComandi)
{
}

namespace {
ChiamateDispatcherSet& InsiemeDispatcher()
{
    // Built on the first call rather than at program start, so the set does not depend on the
    // initialization order of other files' globals.
    static ChiamateDispatcherSet set;
    return set;
}
} // namespace

ChiamateDispatcherSet& ChiamateDispatcher()
{
    return InsiemeDispatcher();
}

void ResetChiamateDispatcher()
{
    // Assigns into the existing object, so references obtained earlier stay valid and see the
    // defaults again.
    InsiemeDispatcher() = ChiamateDispatcherSet();
}

} // namespace velkor
