/*
 * Defines the console's text queues as globals and empties them together; a queue added here must
 * also join the list in ResetCodeTestiConsole, or its texts outlive a reset.
 */
#include "console/base/code_testi_console.h"

namespace velkor {

CodaTesti gCodaTerminali(QStringLiteral("gCodaTerminali"));
CodaTesti gCodaStampa(QStringLiteral("gCodaStampa"));
CodaTesti gCodaAck(QStringLiteral("gCodaAck"));
CodaTesti gCodaValoriAnalogici(QStringLiteral("gCodaValoriAnalogici"));
CodaTesti gCodaMsgTerminali(QStringLiteral("gCodaMsgTerminali"));

void ResetCodeTestiConsole()
{
    for (CodaTesti* coda : {&gCodaTerminali, &gCodaStampa, &gCodaAck, &gCodaValoriAnalogici, &gCodaMsgTerminali})
        coda->Svuota();
}

} // namespace velkor
