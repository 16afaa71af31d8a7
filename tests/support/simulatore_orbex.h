// The simulated Orbex panel of the tests is the simulator's own
// (tools/simulatore/simulatore_orbex.h).
#pragma once

#include "tests/support/pty.h"
#include "tools/simulatore/simulatore_orbex.h"

namespace velkor::prova {

using simulatore::SimulatoreOrbex;

} // namespace velkor::prova
