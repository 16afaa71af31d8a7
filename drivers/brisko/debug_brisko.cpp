/*
 * Builds the driver's one shared diary on first use.
 */
#include "drivers/brisko/debug_brisko.h"

namespace velkor {

DiarioDiagnostica& DebugBrisko()
{
    static DiarioDiagnostica diario(kRigheDebugBrisko);
    return diario;
}

} // namespace velkor
