// The map windows as the map logic reaches them: the ports that show, refresh
// and close frmMappaBmp and frmMappaDwg. The shell adds the reception
// window's members and wires the whole set at start-up.
#pragma once

#include "console/maps/porte_mappe.h"

namespace velkor {

// The ports with MostraFinestra, AggiornaFinestra and ChiudiFinestra filled.
PorteMappe PorteFinestreMappe();

} // namespace velkor
