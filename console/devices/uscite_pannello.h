// The outputs of a control panel that the console can switch, kept inside the
// peripheral record: five remote-control outputs, up to 256 panel relays, the
// transmission devices of a type-11 peripheral and the elements of its
// activation groups. Each output has its enabled and automatic-deactivation
// flags, a description and its automatic-activation entries; relays, devices
// and elements also have their placements on per-device map pictures.
#pragma once

#include "common/formato.h"
#include "console/devices/attivazione_automatica.h"

#include <QString>

namespace velkor {

// One remote-control output of a panel.
struct TTelecomando {
    qint16 abilitato = 0; // -1: takes part in automatic activation
    qint16 DisAuto = 0;   // -1: switched off again when the triggering event is restored
    QString Descrizione;
    qint16 NumAuto = 0;
    Tabella1<TAutoAttivazione> Auto; // entries 1..NumAuto, in the order they were added

    bool operator==(const TTelecomando&) const = default;
};

// One panel relay, transmission device or activation element.
struct TRele {
    qint16 abilitato = 0;
    qint16 DisAuto = 0;
    qint16 Polarita = 0; // output polarity; stored for panel relays only
    QString Descrizione;
    qint16 Libero = 0;   // activation elements: -1 no element with this number, 0 defined
    qint16 NumAuto = 0;
    Tabella1<TAutoAttivazione> Auto;
    qint16 NumMappe = 0;
    Tabella1<TMappaDevice> Mappe; // placements 1..NumMappe, at most 4

    bool operator==(const TRele&) const = default;
};

// Remote-control output n as a new peripheral has it: disabled, no automatic
// entries, description language text 145 + n (146..150 for outputs 1..5).
void InitTelecomando(TTelecomando& rec, qint16 n);
// Relay, device or element n as new: flags 0, free, no entries, no placements,
// description language text 575, a blank and n.
void InitRele(TRele& rec, qint16 n);
// Deep copies: the copy shares nothing with the source.
void CopiaTelecomando(TTelecomando& dst, const TTelecomando& src);
void CopiaRele(TRele& dst, const TRele& src);

} // namespace velkor
