#include "console/events/agganci_zone.h"

namespace velkor {

// Hook not yet wired: body comes with the zone addresses.
QString DescrZonaEvento(qint16, qint16, qint16, qint16, qint16)
{
    return {};
}

} // namespace velkor
