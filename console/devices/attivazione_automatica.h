// The automatic-activation entries and map placements of the devices: shared
// with the links configuration program, they live in common/.
#pragma once

#include "common/attivazione_automatica.h"

namespace velkor {

class Recordset;

// The entry on the current row of a device's automatic-activation table:
// columns TipoEvento, CodPeriferica, Settore and NumSensore.
TAutoAttivazione LeggiEntrataAuto(const Recordset& rs);

} // namespace velkor
