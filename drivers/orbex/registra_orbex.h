// Registration of the panel-bus driver component: the console calls it once
// at start-up, before it creates "Halvik.Orbex" by class name (a library's
// self-registering objects would be dropped by the linker).
#pragma once

namespace velkor {

void RegistraComponenteOrbex();

} // namespace velkor
