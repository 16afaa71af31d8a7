/*
 * Keeps the map window callbacks in one function-local static, built on first use, which the three
 * public functions read, replace or reset.
 */
#include "console/maps/porte_mappe.h"

namespace velkor {

namespace {

InsiemeCablato<PorteMappe>& InsiemePorteMappe()
{
    static InsiemeCablato<PorteMappe> insieme;
    return insieme;
}

} // namespace

PorteMappe& FinestreMappe()
{
    return InsiemePorteMappe().Corrente();
}

void CablaPorteMappe(const PorteMappe& porte)
{
    InsiemePorteMappe().Cabla(porte);
}

void ResetPorteMappe()
{
    InsiemePorteMappe().Reset();
}

} // namespace velkor
