/*
 * Passes messages and beeps to one shared set of ports, dropping them while unfilled.
 */
#include "links/avvisi.h"

namespace velkor::links {

PorteAvvisi& Avvisi()
{
    static PorteAvvisi porte;
    return porte;
}

void Messaggio(const QString& testo)
{
    if (Avvisi().Messaggio)
        Avvisi().Messaggio(testo);
}

void Beep()
{
    if (Avvisi().Beep)
        Avvisi().Beep();
}

} // namespace velkor::links
