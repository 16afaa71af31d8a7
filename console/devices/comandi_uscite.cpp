#include "console/devices/comandi_uscite.h"

#include "console/base/collegamenti.h"
#include "console/devices/operatori.h"
#include "console/events/coda_comandi.h"
#include "console/links/chiavi.h"

namespace velkor {

qint16 UnitaUscite(qint16 p)
{
    // The peripheral holds the position of its slot on the link: the slot's
    // own key, not a search by panel address, which another slot may carry.
    return GetKeyDaPOL(p, kTuttiSettori);
}

void AccodaComandoRele(qint16 key, qint16 comando, qint16 rele)
{
    if (IsCentraleOrbex(key))
        comando = static_cast<qint16>(comando - kScartoReleOrbex);
    NuovoComandoInCoda(key, comando, rele, true, OperatoreCorrente(), gPostazione.CodiceStazione());
}

void AccodaTelecomando(qint16 key, qint16 comando, qint16 valore, qint16 uscita, qint16 tipo)
{
    NuovoTelecomandoInCoda(key, comando, valore, uscita, tipo, OperatoreCorrente(), gPostazione.CodiceStazione());
}

} // namespace velkor
