// The cameras of the video recorders as the map editor sees them, with their
// per-device map placements: for the map editor's item dialog and grid, the
// placing windows and the conversion of placements into maps.
#pragma once

#include "common/attivazione_automatica.h"

#include <QList>
#include <QString>

namespace velkor {

// One camera of a video recorder: the recorder's identifier (idCamera, what
// camera items store in GruppoCamera) and name, the camera's number on it and
// name, and its per-device map placements.
struct TelecameraMappa {
    qint16 IdRegistratore = 0;
    QString DescrRegistratore;
    qint16 Numero = 0;
    QString Descrizione;
    QList<TMappaDevice> Mappe; // placements 1..4 in order
};
// Every camera 1..NumCamere of every recorder, recorders in table order.
QList<TelecameraMappa> TelecamereMappe();

} // namespace velkor
