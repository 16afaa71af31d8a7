// The main tick: the heartbeat of the console besides the link ticks. Each
// tick paces the continuous beep, carries a pending exit to its end, requests
// the periodic archive check, runs one pending archive job, takes ONE record
// from the internal event queue into the dispatcher (having first asked the
// printer which event lines it has written) and, when no record
// waits, serves one side queue (terminals, printing, acknowledgement, analog
// values, operator messages, server passwords); every 20th tick it refreshes
// the operator panel. Its interval is parameter 8.
#pragma once

#include <QtGlobal>

namespace velkor {


// Print waits for more than this many ticks without an event record...
constexpr qint16 kTickInattiviPerStampa = 10;
// ...unless more than this many lines wait.
constexpr int kRigheStampaSenzaAttesa = 50;
// Ticks between two requests of the archive check (the request comes on the next one).
constexpr qint32 kTickArchiviazione = 60000;

// The counters the main tick keeps across ticks.
struct ContatoriTick {
    qint16 ciclo = 0;          // 1..300
    qint16 tickInattivi = 0;   // ticks since the last event record, back to 0 past 10000
    qint32 tickArchivio = 0;   // back to 0 past 60000, when the archive check is requested
    qint16 tickAttesaUscita = 0; // ticks since the exit was confirmed
};

// One main tick. Every step traps its own errors; the tick logs the last
// error number once as "frmbase:Tick".
void Tick();

const ContatoriTick& Contatori();
void ResetTickPrincipale();

} // namespace velkor
