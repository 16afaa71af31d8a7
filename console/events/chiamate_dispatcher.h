// The calls the event dispatcher and the window update make into other
// modules where tests must watch or replace them: the acknowledgement queue,
// sounds, the pop-up message, the event print queue, the terminals' queue,
// the automatic-activation trees of the devices, and the state of the windows
// an event can refresh or open (reception window, site card, maps, command
// windows). Each member defaults to its owner's function (the activation
// trees: console/devices/alberi_attivazione.h; the maps: console/maps; the
// command windows: console/events/comandi_finestre.h); nothing fills the set
// at start-up. Tests put their own functions in place and call
// ResetChiamateDispatcher after.
#pragma once

#include "console/devices/alberi_attivazione.h"

#include <QString>
#include <functional>

namespace velkor {


struct ChiamateDispatcherSet {
    ChiamateDispatcherSet();

    // ---- queues and outputs of one record ----
    std::function<void(const QString&)> AccodaAck;        // onto the acknowledgement queue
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
    std::function<bool()> SchedaAperta;
    std::function<qint16()> KeyScheda;
    std::function<qint16()> LivelloScheda;
    std::function<void()> AggiornaScheda;                // its events, last line selected, icons
    std::function<void()> ChiudiScheda;
    std::function<void(qint16, qint16)> MostraScheda;     // key, level
    std::function<bool()> MappaFinestraAperta;            // a map window (bitmap or drawing) is open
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
};

ChiamateDispatcherSet& ChiamateDispatcher();
void ResetChiamateDispatcher();

} // namespace velkor
