// What the Tavelo driver shows in its diagnostic window FRMDEBUGTVL: the lines
// of every port, newest first, at most 30, written whether the window is open
// or not.
#pragma once

#include "common/diario_diagnostica.h"

namespace velkor {

constexpr int kRigheDebugTavelo = 30;

DiarioDiagnostica& DebugTavelo();
inline void AddVoceTavelo(const QString& testo) { DebugTavelo().AddVoce(testo); }

} // namespace velkor
