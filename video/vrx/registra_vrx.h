// Registration of the video recorder component: the console calls it once at
// start-up, before it creates "VRX.Telecamera" by class name (a library's
// self-registering objects would be dropped by the linker).
#pragma once

namespace velkor {

void RegistraComponenteVRX();

} // namespace velkor
