// The console's error traps: Intrappola and the steps of a procedure that
// goes on after a failed one (common/errore_pendente.h), and the windows
// asked for before they are there.
#pragma once

#include "common/errore_pendente.h"

#include <QString>

namespace velkor {

// The console's procedures call the pending error of their steps by this name.
using PassiProtetti = ErrorePendente;

// A window that a later part of the console brings, asked for before it is
// there: the first request of each name logs "<nome>: not available"; the
// answer is always false (nothing opened).
bool FinestraNonDisponibile(const QString& nome);

} // namespace velkor
