// What the console's logic asks of the desktop it runs on: the system beep
// and a message box for an error that ends the program. The logic floors do
// not link the widget toolkit; the shell fills these at start-up. Until then
// (tests of the logic, a console started without its shell) the beep is
// silent and the message is only logged by its caller.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

struct PorteInterfaccia {
    std::function<void()> Beep = [] {};
    std::function<void(const QString& testo)> MessaggioErrore = [](const QString&) {};
};

// The ports in use.
PorteInterfaccia& Interfaccia();
// Fills the ports for good (start-up): a later ResetInterfaccia comes back to these.
void CablaInterfaccia(const PorteInterfaccia& porte);
// Back to the ports filled at start-up (tests replace single ports, then reset).
void ResetInterfaccia();

} // namespace velkor
