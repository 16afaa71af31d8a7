// Registration of the camera list component: a client calls it once before it
// creates "Telecamere.Telecamera" by class name (a library's self-registering
// objects would be dropped by the linker).
#pragma once

namespace velkor {

void RegistraComponenteTelecam();

} // namespace velkor
