// What every answering device keeps besides its own settings: its
// automatic-activation entries (when event TipoEvento arrives from peripheral
// CodPeriferica, sector Settore, sensor NumSensore, the device is switched
// on, and off again when that event is restored) and its placements on
// per-device map pictures. Relay-card points, panel relays, remote controls,
// transmission devices, activation elements, cameras and tapes all keep a
// list of entries; the records live here because the links configuration
// program reads and writes the device tables too.
#pragma once

#include <QString>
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

// One placement of a device on a per-device map picture (twips). A placement
// with an empty file name is not stored.
struct TMappaDevice {
    QString nomefile;
    float left = 0;
    float top = 0;

    bool operator==(const TMappaDevice&) const = default;
};

} // namespace velkor
