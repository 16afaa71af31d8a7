// The pseudo-terminal pair of the tests is the simulator's own
// (tools/simulatore/pty.h).
#pragma once

#include "tools/simulatore/pty.h"

namespace velkor::prova {

using simulatore::Pty;

} // namespace velkor::prova
