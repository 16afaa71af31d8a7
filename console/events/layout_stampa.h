// The layout of the console's print lines, read once at start-up from the
// print option text of cfg.MDB (common/opzioni_stampa.h) and read-only
// afterwards: a changed layout takes effect at the next start.
#pragma once

#include "common/opzioni_stampa.h"

namespace velkor {

extern LayoutStampa gLayoutStampa;

// Loads gLayoutStampa from gPathApp's cfg.MDB. A missing database, table or
// row, a Null Options or a text shorter than 12 characters keeps the
// defaults; an error keeps what was read and logs "error LoadCfgPrint".
void LoadCfgPrint();

// Back to the defaults (tests).
void ResetLayoutStampa();

} // namespace velkor
