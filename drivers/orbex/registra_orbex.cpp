#include "drivers/orbex/registra_orbex.h"

#include "common/registro_componenti.h"
#include "drivers/orbex/orbex.h"

namespace velkor {

void RegistraComponenteOrbex()
{
    RegistroComponenti::Registra(kClasseOrbex, [] { return std::make_unique<Orbex>(); });
}

} // namespace velkor
