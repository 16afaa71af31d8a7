/*
 * Registers a factory under kClasseTelecamera that makes a new telecam::Telecamera at each call.
 */
#include "video/telecam/registra_telecam.h"

#include "common/registro_componenti.h"
#include "video/telecam/telecamera.h"

namespace velkor {

void RegistraComponenteTelecam()
{
    RegistroComponenti::Registra(kClasseTelecamera, [] { return std::make_unique<telecam::Telecamera>(); });
}

} // namespace velkor
