// The receiver simulator of the tests is the one of the velkor_simulatore
// program (tools/simulatore/simulatore_ricevitore.h): one implementation,
// extended there.
#pragma once

#include "tests/support/pty.h"
#include "tools/simulatore/simulatore_ricevitore.h"

namespace velkor::prova {

using simulatore::SimulatoreRicevitore;
using simulatore::StatoSettore;

} // namespace velkor::prova
