#include "console/base/interfaccia.h"

namespace velkor {

namespace {
PorteInterfaccia& Cablate()
{
    static PorteInterfaccia porte;
    return porte;
}
} // namespace

PorteInterfaccia& Interfaccia()
{
    static PorteInterfaccia porte;
    return porte;
}

void CablaInterfaccia(const PorteInterfaccia& porte)
{
    Cablate() = porte;
    Interfaccia() = porte;
}

void ResetInterfaccia()
{
    Interfaccia() = Cablate();
}

} // namespace velkor
