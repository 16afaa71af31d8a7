/*
 * Ties the name kClasseVRX to a factory that builds a new TelecameraVRX.
 */
#include "video/vrx/registra_vrx.h"

#include "common/registro_componenti.h"
#include "video/vrx/telecamera_vrx.h"

namespace velkor {

void RegistraComponenteVRX()
{
    RegistroComponenti::Registra(kClasseVRX, [] { return std::make_unique<vrx::TelecameraVRX>(); });
}

} // namespace velkor
