// The simulated keypad-bus panel of the tests is the simulator's own
// (tools/simulatore/simulatore_diretto.h).
#pragma once

#include "tools/simulatore/simulatore_diretto.h"

namespace velkor::prova {

using simulatore::SimulatoreDiretto;

} // namespace velkor::prova
