// The sound that calls an operator to an event. Only one sound calls at a
// time and its slot number is its priority: a sound never interrupts one of
// equal or higher slot. Slot 0 is the plain system beep, repeated by the main
// tick (every 10th tick while gBeepContinuo is set) until someone silences it;
// slots 1..20 are the sound files of the sounds table (console/base/suoni.h), played
// once or looped. The silence buttons call SpegniSuono.
//
//   idle (-1) --PlaySuono(0)--> beep (0) --PlaySuono(n > 0)--> file n
//   file n --PlaySuono(m > n)--> file m
//   any --SpegniSuono, or a file that ends without looping--> idle
#pragma once

#include <QString>

namespace velkor {

// The sound calling now: -1 none, 0 the repeated beep, 1..20 the file slot.
extern qint16 gSuonoCorrente;
// -1 while the repeated beep is wanted.
extern qint16 gBeepContinuo;

// Starts the sound of slot `suono` (0..20) with the type of slot `tipo`,
// looping when `ripeti` is set. A slot without a file (blank name), a slot
// outside 1..20 and a file that does not exist beep instead (the last one
// logged as "error PlaySuono"). Nothing happens while a sound of equal or
// higher slot calls. A beep beeps once now and then on the main tick.
void PlaySuono(qint16 suono, qint16 tipo, qint16 ripeti);
// Silence: the state idle and the file stopped.
void SpegniSuono();
// The state idle (no sound, no repeated beep); the file is left alone.
void ResetSuono();

// Back to idle and a fresh player (tests).
void ResetSuoniEventi();

} // namespace velkor
