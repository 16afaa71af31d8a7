// The click windows and the panel of peripherals as the map logic reaches
// them: the ports of PorteClickMappe filled with FrmClickRele,
// FrmClickSensore, FrmClickperiferica, PanClickperiferica and FrmPannello.
// The shell wires them at start-up.
#pragma once

#include "console/maps/click_mappe.h"

namespace velkor {

PorteClickMappe PorteFinestreClick();

} // namespace velkor
