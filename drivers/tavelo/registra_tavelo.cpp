/*
 * Registers a factory under kClasseTavelo, so that each request makes a new Tavelo.
 */
#include "drivers/tavelo/registra_tavelo.h"

#include "common/registro_componenti.h"
#include "drivers/tavelo/tavelo.h"

namespace velkor {

void RegistraComponenteTavelo()
{
    RegistroComponenti::Registra(kClasseTavelo, [] { return std::make_unique<Tavelo>(); });
}

} // namespace velkor
