// Registration of the Tavelo receiver driver component: the console calls it
// once at start-up, before it creates "Tavelo.Comunica" by class name.
#pragma once

namespace velkor {

void RegistraComponenteTavelo();

} // namespace velkor
