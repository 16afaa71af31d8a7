// The simulated Tavelo receiver of the tests is the simulator's own
// (tools/simulatore/simulatore_tavelo.h).
#pragma once

#include "tests/support/pty.h"
#include "tools/simulatore/simulatore_tavelo.h"

namespace velkor::prova {

using simulatore::SimulatoreTavelo;

} // namespace velkor::prova
