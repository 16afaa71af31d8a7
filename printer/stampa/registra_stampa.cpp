/*
 * Ties the class name kClasseStampa to a factory that makes a new Stampa.
 */
#include "printer/stampa/registra_stampa.h"

#include "common/registro_componenti.h"
#include "printer/stampa/stampa.h"

namespace velkor {

void RegistraComponenteStampa()
{
    RegistroComponenti::Registra(kClasseStampa, [] { return std::make_unique<Stampa>(); });
}

} // namespace velkor
