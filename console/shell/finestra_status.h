// The progress window frmstatus that long operations show: the history
// archive and the transfers of panel configurations, operators and camera
// lists from a server. The windows layer provides these functions
// (windows/frmstatus.cpp); the window is created on first use and then shown
// and hidden.
#pragma once

#include <QString>

namespace velkor {

// Caption `titolo`, gauge at 0, shown modeless and centred.
void MostraStatus(const QString& titolo);
// The gauge, 0..100 (values outside are brought inside).
void ImpostaStatus(int valore);
int ValoreStatus();
// Hides the window.
void NascondiStatus();

} // namespace velkor
