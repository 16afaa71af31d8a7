// What the event dispatcher and the window update call in other modules: the
// acknowledgement queue, sounds, the pop-up message, the event print queue,
// the terminals' queue, the automatic-activation trees of the devices, and the
// state of the windows an event can refresh or open (reception window, site
// card, maps and panels, command windows).
//
// The dispatcher calls these through AgganciDispatcher(), a replaceable set
// whose defaults are the named functions below; tests put their own functions
// in place and call ResetAgganciDispatcher after.
//
// The named functions behind the defaults are declared by the modules that
// own them (the activation trees: console/devices/alberi_attivazione.h; the
// remote-control window: console/devices/telecomandi.h; the command windows:
// console/events/comandi_finestre.h); those not built yet are hooks of
// console/devices/agganci_dispositivi.h (relay cards, cameras, tapes),
// console/maps/agganci_mappe.h (maps and panels) and console/network/agganci_rete.h
// (terminals, server overview).
#pragma once

#include "console/devices/agganci_dispositivi.h"
#include "console/devices/alberi_attivazione.h"

#include <QString>
#include <functional>

namespace velkor {


struct AgganciDispatcherSet {
    AgganciDispatcherSet();

    // ---- queues and outputs of one record ----
    std::function<void(const QString&)> AccodaAck;        // onto the acknowledgement queue
    std::function<void()> UpdateLedAck;
    std::function<void(qint16, qint16, bool)> PlaySuono;  // sound index, type index, repeat
    // The pop-up message: the unit's name, the text, the code for its icon.
    std::function<void(const QString&, const QString&, qint16)> MostraMessaggio;
    std::function<bool()> ApriStampanteEventi;            // whether the event printer can be opened
    std::function<void(const QString&)> AccodaStampa;     // onto the event print queue
    std::function<void(const QString&)> AccodaTerminali;  // onto the terminals' queue

    // ---- automatic activations ----
    std::function<int(AlberoAttivazioni)> NumNodiAlbero;
    // Search (code, peripheral, sector, sensor, on) in one tree.
    std::function<void(AlberoAttivazioni, qint16, qint16, qint16, qint16, qint16)> CercaAlbero;

    // ---- windows ----
    std::function<bool()> RicezioneVisibile;
    std::function<void()> MostraRicezione;               // shown and pushed on the window stack
    std::function<bool()> EditorServerAperto;
    std::function<bool()> SchedaAperta;
    std::function<qint16()> KeyScheda;
    std::function<qint16()> LivelloScheda;
    std::function<void()> AggiornaScheda;                // its events, last line selected, icons
    std::function<void()> ChiudiScheda;
    std::function<void(qint16, qint16)> MostraScheda;     // key, level
    std::function<bool(qint16, qint16, qint16)> IsStessaPeriferica; // key, card key, code
    std::function<void(qint16, qint16)> PannelloAggiorna; // the panel's click window, for a key and code
    std::function<bool()> MappaFinestraAperta;            // a map window (bitmap or drawing) is open
    std::function<void(qint16)> MappaAggiorna;            // refresh the map shown for a key
    std::function<qint16(qint16, const QString&)> CercaMappaEvento; // key, zone key -> map or -1
    std::function<void(qint16)> AccodaMappa;
    std::function<qint16()> MappaVisualizzata;
    std::function<qint16()> PrioritaMappaCorrente;
    std::function<void(qint16)> VisualizzaMappa;
    std::function<void()> ChiudiClickMappa;
    std::function<bool()> MappaLegacyAperta;
    std::function<bool()> ComandiAperto;
    std::function<qint16()> KeyComando;
    std::function<void()> AggiornaComandi;
    std::function<bool()> MultiAperto;
    std::function<bool()> TelecomandiAperto;
    std::function<bool()> ReleComandoAperto;
};

AgganciDispatcherSet& AgganciDispatcher();
void ResetAgganciDispatcher();

} // namespace velkor
