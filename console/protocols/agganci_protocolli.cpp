/*
 * Neutral bodies that let callers run these hooks without any effect.
 */
#include "console/protocols/agganci_protocolli.h"

namespace velkor {

void TickSchede(qint16) {}

void SimulaEvento() {}

QString TestoCresta9(qint16)
{
    return {};
}

} // namespace velkor
