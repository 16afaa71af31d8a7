#include "console/events/agganci_eventi.h"

#include "console/installation/periferica.h"

namespace velkor {

// ---- not yet wired: neutral bodies -------------------------------------------

qint16 CodPerifericaKey(qint16)
{
    return 0;
}

qint16 ServIdKey(qint16)
{
    return 0;
}

qint16 SettoreKey(qint16)
{
    return 0;
}

qint16 TipoPerifericaKey(qint16)
{
    return -1;
}

QString TipoLinkKey(qint16)
{
    return {};
}

QString OperatoreCorrente()
{
    return QStringLiteral("0000");
}

QString TestoCresta9(qint16)
{
    return {};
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
    , TestoCresta9(velkor::TestoCresta9)
{
}

namespace {
AgganciEventi& Istanza()
{
    static AgganciEventi agganci;
    return agganci;
}
} // namespace

AgganciEventi& Agganci()
{
    return Istanza();
}

void ResetAgganciEventi()
{
    Istanza() = AgganciEventi();
}

} // namespace velkor
