#include "console/network/rete.h"

#include "common/collegamento_rete.h"

namespace velkor {

CollegamentoRete& gRete()
{
    static CollegamentoRete rete;
    return rete;
}

void InitRete(qint16 codiceStazione, int p13, int p9, int p14, int p15, int p16)
{
    gRete().InitRete(codiceStazione, p13, p9, p14, p15, p16);
}

void UscitaRete()
{
    gRete().Uscita();
}

bool ReteProntaPerUscire()
{
    return gRete().ProntoPerUscire();
}

void ShowDebugRete()
{
    gRete().ShowDebug();
}

} // namespace velkor
