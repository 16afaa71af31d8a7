// The simulated Brisko receiver of the tests is the simulator's own
// (tools/simulatore/simulatore_brisko.h).
#pragma once

#include "tests/support/pty.h"
#include "tools/simulatore/simulatore_brisko.h"

namespace velkor::prova {

using simulatore::SimulatoreBrisko;

} // namespace velkor::prova
