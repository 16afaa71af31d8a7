/*
 * Passes the console's network calls on to one shared CollegamentoRete, so start-up, exit and
 * diagnostics all act on the same object.
 */
#include "console/network/rete.h"

#include "common/collegamento_rete.h"
#include "console/base/collegamenti.h"

namespace velkor {

CollegamentoRete& gRete()
{
    // A function-local static is built once, even if several threads make the first call together.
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
    // Only a console with a network link has anything to show.
    if (!EsisteLinkDiTipo({TipoLink::TCP, TipoLink::TTV, TipoLink::TBK, TipoLink::TOB, TipoLink::TER, TipoLink::MON}))
        return;
    gRete().ShowDebug();
}

} // namespace velkor
