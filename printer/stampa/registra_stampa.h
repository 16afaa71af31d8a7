// Registration of the printer component: the console calls it once at
// start-up, before it creates "Stampanti.Stampa" by class name (a library's
// self-registering objects would be dropped by the linker).
#pragma once

namespace velkor {

void RegistraComponenteStampa();

} // namespace velkor
