/*
 * Keeps the one set of readings that the event code calls through, which can be replaced or reset
 * as a whole.
 */
#include "console/events/letture_eventi.h"

#include "console/base/insieme_cablato.h"
#include "console/devices/operatori.h"

namespace velkor {

LettureEventiSet::LettureEventiSet()
    : OperatoreCorrente(velkor::OperatoreCorrente)
{
}

namespace {
InsiemeCablato<LettureEventiSet>& Insieme()
{
    // Built on first call, so it is ready even for callers running during static initialisation.
    static InsiemeCablato<LettureEventiSet> insieme;
    return insieme;
}
} // namespace

LettureEventiSet& LettureEventi()
{
    return Insieme().Corrente();
}

void CablaLettureEventi(const LettureEventiSet& letture)
{
    Insieme().Cabla(letture);
}

void ResetLettureEventi()
{
    Insieme().Reset();
}

} // namespace velkor
