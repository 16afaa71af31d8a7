/*
 * Creates the driver's one log on first use, and signals a display change after storing both
 * lines.
 */
#include "drivers/orbex/debug_orbex.h"

namespace velkor {

DebugOrbex& DebugOrbex::Istanza()
{
    static DebugOrbex istanza;
    return istanza;
}

void DebugOrbex::SetDisplay(const QString& riga1, const QString& riga2)
{
    m_display1 = riga1;
    m_display2 = riga2;
    emit DisplayCambiato();
}

} // namespace velkor
