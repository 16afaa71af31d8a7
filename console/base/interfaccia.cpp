#include "console/base/interfaccia.h"

#include "console/base/insieme_cablato.h"

#include <QtGlobal>

namespace velkor {

namespace {
InsiemeCablato<PorteInterfaccia>& Porte()
{
    static InsiemeCablato<PorteInterfaccia> porte;
    return porte;
}
} // namespace

PorteInterfaccia& Interfaccia()
{
    return Porte().Corrente();
}

void CablaInterfaccia(const PorteInterfaccia& porte)
{
    Porte().Cabla(porte);
}

void AvanzaStatus(int passo)
{
    PorteInterfaccia& porte = Interfaccia();
    porte.ImpostaStatus(qMin(100, porte.ValoreStatus() + passo));
}

void ResetInterfaccia()
{
    Porte().Reset();
}

} // namespace velkor
