// The console's wiring: what the lower floors call but cannot include. The
// link layer knows no protocol and the logic floors link no widget toolkit;
// at start-up, before the main window loads, the shell puts the protocol
// modules into the link steps and the decoder table, the desktop's beep and
// message box into the interface ports, the login window and the main
// window's menus into the operators' ports, and the command windows into the
// command ports.
#pragma once

#include "console/events/comandi_finestre.h"

namespace velkor {

// Fills the link steps, the decoders, the interface and operators' ports. Called once by
// the program (and by the test program) right after the application object.
void CablaConsole();
// The command windows as the command ports reach them.
PorteComandi PorteComandiFinestre();

} // namespace velkor
