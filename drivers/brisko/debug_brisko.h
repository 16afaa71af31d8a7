// What the Brisko driver shows in its diagnostic window FRMDEBUGBRISKO: the
// lines of every port, newest first, at most 30. The driver writes them
// whether the window is open or not.
#pragma once

#include "common/diario_diagnostica.h"

namespace velkor {

constexpr int kRigheDebugBrisko = 30;

DiarioDiagnostica& DebugBrisko();
inline void AddVoceBrisko(const QString& testo) { DebugBrisko().AddVoce(testo); }

} // namespace velkor
