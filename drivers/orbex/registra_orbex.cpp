/*
 * Registers a factory that makes a new Orbex under kClasseOrbex, and stops a port's timer with a
 * zero interval, ignoring unknown ports.
 */
#include "drivers/orbex/registra_orbex.h"

#include "common/registro_componenti.h"
#include "drivers/orbex/gestione_orbex.h"
#include "drivers/orbex/orbex.h"

namespace velkor {

void RegistraComponenteOrbex()
{
    RegistroComponenti::Registra(kClasseOrbex, [] { return std::make_unique<Orbex>(); });
}

void FermaTimerOrbex(int n)
{
    if (ElementoPorta* e = ElementoOrbex(n))
        e->Tick.SetInterval(0);
}

} // namespace velkor
