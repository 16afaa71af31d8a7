// The 20 sounds that event filters choose from, read once at start-up from
// table Suoni of gPathApp's suoni.MDB, which the sound configuration program
// writes: row n of the table, in stored order, is slot n. Saved sounds take
// effect at the next start.
#pragma once

#include "common/formato.h"
#include "common/tabella_suoni.h"

#include <QString>

namespace velkor {

// Slots 1..20: the name shown in the filter window's sound list, the sound
// file (blank = none: the slot beeps) and its type (0 a wave file).
extern Tabella1<QString> gNomiSuoni;
extern Tabella1<QString> gFileSuoni;
extern Tabella1<qint16> gTipiSuoni;

// Fills the slots: first the defaults ("Sounds 1" .. "Sounds 20", no file,
// type 0), then, row by row, each non-Null column of the first 20 rows. A
// failure keeps what was read and logs "error LoadSuoni".
void LoadSuoni();

// The defaults of every slot (tests, and the first step of LoadSuoni).
void ResetSuoni();

} // namespace velkor
