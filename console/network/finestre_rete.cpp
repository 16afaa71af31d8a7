/*
 * Gives the logic one shared set of window ports to call through, which can be wired and reset.
 */
#include "console/network/finestre_rete.h"

#include "console/base/insieme_cablato.h"

namespace velkor {

namespace {

InsiemeCablato<PorteFinestreRete>& PorteFinestreReteCablate()
{
    // Built on the first call, so it exists whichever function comes first.
    static InsiemeCablato<PorteFinestreRete> porte;
    return porte;
}

} // namespace

PorteFinestreRete& PorteFinestreReteCorrenti()
{
    return PorteFinestreReteCablate().Corrente();
}

void CablaPorteFinestreRete(const PorteFinestreRete& porte)
{
    PorteFinestreReteCablate().Cabla(porte);
}

void ResetPorteFinestreRete()
{
    PorteFinestreReteCablate().Reset();
}

} // namespace velkor
