#include "console/protocols/osp/richieste_centrale.h"

#include "common/record_collegamenti.h"
#include "console/protocols/agganci_protocolli.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "console/links/chiavi.h"

namespace velkor {

namespace {

bool SuLinkTesto(qint16 key)
{
    const QString tipo = TipoLinkKey(key);
    return tipo == TipoLink::PAD || tipo == TipoLink::TCP;
}

} // namespace

void RichiediStato(qint16 key)
{
    if (SuLinkTesto(key))
        RichiestaStatoPAD(key);
    else
        RichiestaStatoOSP(key);
}

void RichiediZoneAperte(qint16 key)
{
    if (SuLinkTesto(key))
        RichiestaZoneApertePAD(key);
    else
        RichiestaZoneAperteOSP(key);
}

} // namespace velkor
