/*
 * Builds a new entry from the four event columns of the row the record set stands on; moving
 * between rows is left to the caller.
 */
#include "console/devices/attivazione_automatica.h"

#include "common/platform/database.h"

namespace velkor {

TAutoAttivazione LeggiEntrataAuto(const Recordset& rs)
{
    TAutoAttivazione a;
    a.TipoEvento = rs.Intero16(QStringLiteral("TipoEvento"));
    a.CodPeriferica = rs.Intero16(QStringLiteral("CodPeriferica"));
    a.Settore = rs.Intero16(QStringLiteral("Settore"));
    a.NumSensore = rs.Intero16(QStringLiteral("NumSensore"));
    return a;
}

} // namespace velkor
