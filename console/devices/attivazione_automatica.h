// One automatic-activation entry of a device: when event TipoEvento arrives
// from peripheral CodPeriferica, sector Settore, sensor NumSensore, the device
// is switched on, and off again when that event is restored. Relay-card
// points, panel relays, remote controls, transmission devices, activation
// elements, cameras and tapes all keep a list of them.
#pragma once

#include <QtGlobal>

namespace velkor {

struct TAutoAttivazione {
    qint16 TipoEvento = 0;    // event code; -1 marks an entry deleted in an editor (never saved)
    qint16 CodPeriferica = 0; // 0: any peripheral of this server
    qint16 Settore = 0;
    qint16 NumSensore = 0;    // 0: all zones of the sector; -1: none chosen
    qint16 NumPreset = 0;     // cameras only: the preset the camera moves to

    bool operator==(const TAutoAttivazione&) const = default;
};

} // namespace velkor
