/*
 * Holds the driver's one diagnostic log, created on first use.
 */
#include "drivers/tavelo/debug_tavelo.h"

namespace velkor {

DiarioDiagnostica& DebugTavelo()
{
    static DiarioDiagnostica diario(kRigheDebugTavelo);
    return diario;
}

} // namespace velkor
