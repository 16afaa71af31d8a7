// Registration of the Brisko receiver driver component: the console calls it
// once at start-up, before it creates "Brisko.Comunica" by class name.
#pragma once

namespace velkor {

void RegistraComponenteBrisko();

} // namespace velkor
