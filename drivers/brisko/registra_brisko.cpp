/*
 * Ties kClasseBrisko to a factory that returns a new Brisko on each call.
 */
#include "drivers/brisko/registra_brisko.h"

#include "common/registro_componenti.h"
#include "drivers/brisko/brisko.h"

namespace velkor {

void RegistraComponenteBrisko()
{
    RegistroComponenti::Registra(kClasseBrisko, [] { return std::make_unique<Brisko>(); });
}

} // namespace velkor
