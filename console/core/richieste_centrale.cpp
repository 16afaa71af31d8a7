/*
 * Sends a panel's state or open-zones request through the PAD or the OSP routine, picked by the
 * type of the link its key is on.
 */
#include "console/core/richieste_centrale.h"

#include "console/core/agganci_collegamenti.h"
#include "console/core/chiavi.h"
#include "console/core/collegamenti.h"
#include "console/core/protocollo_osp.h"

namespace velkor {

namespace {

bool SuLinkTesto(qint16 key)
{
    // A key or link that is not valid answers false, so its request takes the OSP way.
    if (!gKeys.Valido(key) || !gCollegamenti.Valido(gKeys[key].Link))
        return false;
    const QString tipo = gCollegamenti[gKeys[key].Link].tipo;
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
