// The console's queues of texts that the main tick serves when no event
// record waits: records for the terminals, event lines to print, records
// waiting for acknowledgement, analog values reported by detectors and
// operator messages from terminals.
#pragma once

#include "common/coda_testi.h"

namespace velkor {

extern CodaTesti gCodaTerminali;
extern CodaTesti gCodaStampa;
extern CodaTesti gCodaAck;
extern CodaTesti gCodaValoriAnalogici;
extern CodaTesti gCodaMsgTerminali;

// Empties every queue (tests).
void ResetCodeTestiConsole();

} // namespace velkor
