// A window puts itself on the window stack's list: the stack can then bring
// it back when the window above it closes.
#pragma once

#include <QtGlobal>
#include <functional>

class QWidget;

namespace velkor {

// The window shown for `idFinestra`; `riabilita`, when given, runs before the
// window is enabled and focused (the map windows restart their tour). The
// stack forgets the window when it is destroyed; a hidden window is not
// brought back.
void RegistraFinestra(qint16 idFinestra, QWidget* finestra, std::function<void()> riabilita = {});

// A window opening over the one on top of the stack (or the one named by
// ApriDa, stack_finestre.h) holds it: disabled until `sopra` goes
// (ChiudiFinestraAttiva, or the keeper when it closes), the two kept together
// in front of the windows beside the work.
void DisabilitaFinestraSotto(QWidget* sopra);
// `sopra`, hidden by its own code rather than closed, gives back the window it
// holds (one not on top of the stack, that the stack does not give back).
void RestituisciFinestraSotto(QWidget* sopra);

} // namespace velkor
