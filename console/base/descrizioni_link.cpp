/*
 * Passes the console's globals to the overloads that take their records as arguments, so each text
 * reflects the link table and the workstation as they stand at the call.
 */
#include "console/base/descrizioni_link.h"

#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"

namespace velkor {

QString GetDescrWKS()
{
    return GetDescrWKS(gPostazione);
}

QString GetDescrLinkSeriale(int link)
{
    return GetDescrLinkSeriale(gCollegamenti[link]);
}

QString GetDescrLinkTCP(int link)
{
    return GetDescrLinkTCP(gCollegamenti[link], gPostazione);
}

QString GetDescrSlot(int link, int slot)
{
    const Collegamento& c = gCollegamenti[link];
    return GetDescrSlot(c, c.Schedini[slot]);
}

QString GetDescrServer(qint16 ServId)
{
    return GetDescrServer(gCollegamenti, ServId);
}

QString GetDescrTerminale(qint16 ServId, qint16 terminale)
{
    return GetDescrTerminale(gCollegamenti, ServId, terminale);
}

QString TitoloFinestraPrincipale()
{
    // The caption is a snapshot: after gPostazione changes it has to be built again.
    return TestiLingua::Istanza().Testo(86) + QStringLiteral(" - ") + GetDescrWKS();
}

} // namespace velkor
