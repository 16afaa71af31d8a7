/*
 * Gives the event core its panel-type tests and one shared set of replaceable functions, which
 * Agganci returns, CablaAgganciEventi wires and ResetAgganciEventi restores.
 */
#include "console/events/agganci_eventi.h"

#include "console/base/insieme_cablato.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/agganci_dispositivi.h"
#include "console/installation/periferica.h"

namespace velkor {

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
    : OperatoreCorrente(velkor::OperatoreCorrente)
    , TestoCresta9([](qint16) { return QString(); })
{
}

namespace {
// Built on first use, so a call made while static objects of other files are being constructed
// still finds it ready.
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
