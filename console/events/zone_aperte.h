// The open-zone timer of the reception list. Panels on receiver links (LIR)
// and on the keypad-bus driver (DIR) report some states only as they happen
// and never send their restore: an entry of code 3 (and, while the repeat
// switch gUsaVaeViene is on, of codes 9 and 18) older than a minute or two is
// restored here. The same timer clears the per-period repeat counters of
// codes 18 and 9 on every key, and sends the open-zone requests that a set of
// code 10 left pending once the key's link has no frame waiting.
//
// The timer runs every gParametri 12 x 2 ms and acts on every second tick. It
// is started at start-up, where the console loads its reception window, and
// runs whether that window was ever shown or not.
// Restores only queue their records: the entries leave the list when the
// dispatcher handles them, so an entry can be found old on more than one pass.
#pragma once

#include <QTime>

namespace velkor {

class Timer;

// The open-zone timer, created on first use; its ticks go through the
// replaceable set of the reception (ChiamateRicezione().TickZoneAperte).
Timer& TimerZoneAperte();
// Sets the timer's interval from parameter 12 (x 2 ms; 0 stops it): at
// start-up and when the reception window loads.
void AvviaTimerZoneAperte();
// Stops the timer and frees it (the program's end).
void RilasciaTimerZoneAperte();

// One tick of the timer at the current time.
void TickZoneAperte();
// One tick at the time given (tests).
void TickZoneAperte(const QTime& adesso);
// The tick counter back to the start and the timer stopped (tests).
void ResetZoneAperte();

} // namespace velkor
