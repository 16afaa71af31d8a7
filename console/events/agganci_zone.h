// Hook not yet wired: the zone text of an event line, from the zone addresses
// of the event handling. The issue of zone addresses writes its body
// (CreaChiaveZona from the peripheral type, the code and the zone, then
// GetDescrEvZona of that address when the code is a zone event); until then
// it answers "".
#pragma once

#include <QString>

namespace velkor {

QString DescrZonaEvento(qint16 ServId, qint16 CodPeriferica, qint16 tipoPeriferica, qint16 codiceEvento, qint16 zona);

} // namespace velkor
