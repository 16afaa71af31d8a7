// The links program's messages and beep on the desktop: a message box titled
// with the program's name and the system beep, put in the ports of
// links/avvisi.h at start-up.
#pragma once

namespace velkor::links {

void CablaAvvisiFinestre();

} // namespace velkor::links
