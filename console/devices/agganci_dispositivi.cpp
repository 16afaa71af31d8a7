#include "console/devices/agganci_dispositivi.h"

#include "console/base/errori_trappati.h"

namespace velkor {

bool MostraFrmLRele()
{
    return FinestraNonDisponibile(QStringLiteral("FrmLRele"));
}
bool MostraFrmLTelecom()
{
    return FinestraNonDisponibile(QStringLiteral("FrmLTelecom"));
}
bool MostraFrmImpRele()
{
    return FinestraNonDisponibile(QStringLiteral("FrmImpRele"));
}
bool MostraFrmLRelay()
{
    return FinestraNonDisponibile(QStringLiteral("FrmLRelay"));
}

} // namespace velkor
