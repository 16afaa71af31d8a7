// The receiver and field-card simulators of the tests are those of the
// velkor_simulatore program (tools/simulatore/simulatore_ricevitore.h,
// simulatore_schede.h): one implementation, extended there.
#pragma once

#include "tests/support/pty.h"
#include "tools/simulatore/simulatore_ricevitore.h"
#include "tools/simulatore/simulatore_schede.h"

namespace velkor::prova {

using simulatore::SimulatoreRicevitore;
using simulatore::SimulatoreSchede;
using simulatore::StatoSettore;

} // namespace velkor::prova
