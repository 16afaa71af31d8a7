#include "console/events/agganci_eventi.h"

#include "console/base/insieme_cablato.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/agganci_dispositivi.h"
#include "console/links/chiavi.h"
#include "console/base/collegamenti.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"

namespace velkor {

// ---- the key table -------------------------------------------------------------

qint16 CodPerifericaKey(qint16 key)
{
    return gKeys.Valido(key) ? gKeys[key].CodPeriferica : qint16(0);
}

qint16 ServIdKey(qint16 key)
{
    return gKeys.Valido(key) ? gKeys[key].ServId : qint16(0);
}

qint16 SettoreKey(qint16 key)
{
    return gKeys.Valido(key) ? gKeys[key].Settore : qint16(0);
}

qint16 TipoPerifericaKey(qint16 key)
{
    if (!gKeys.Valido(key))
        return -1;
    const qint16 p = gKeys[key].Periferica;
    return p >= 1 && p <= gNumPerOnLine ? gListaPerOnLine[p].Tipo : qint16(-1);
}

QString TipoLinkKey(qint16 key)
{
    if (!gKeys.Valido(key) || !gCollegamenti.Valido(gKeys[key].Link))
        return {};
    return gCollegamenti[gKeys[key].Link].tipo;
}

// ---- families of panel types ---------------------------------------------------

bool IsTipoTavelo(qint16 tipo)
{
    return TipoTavelo(tipo);
}

bool IsTipoOrbex(qint16 tipo)
{
    return TipoOrbex(tipo);
}

bool IsTipoBrisko(qint16 tipo)
{
    return TipoBrisko(tipo);
}

// ---- the replaceable set ---------------------------------------------------------

AgganciEventi::AgganciEventi()
    : CodPerifericaKey(velkor::CodPerifericaKey)
    , ServIdKey(velkor::ServIdKey)
    , SettoreKey(velkor::SettoreKey)
    , TipoPerifericaKey(velkor::TipoPerifericaKey)
    , TipoLinkKey(velkor::TipoLinkKey)
    , OperatoreCorrente(velkor::OperatoreCorrente)
    , TestoCresta9([](qint16) { return QString(); })
{
}

namespace {
InsiemeCablato<AgganciEventi>& Insieme()
{
    static InsiemeCablato<AgganciEventi> insieme;
    return insieme;
}
} // namespace

AgganciEventi& Agganci()
{
    return Insieme().Corrente();
}

void CablaAgganciEventi(const AgganciEventi& agganci)
{
    Insieme().Cabla(agganci);
}

void ResetAgganciEventi()
{
    Insieme().Reset();
}

} // namespace velkor
