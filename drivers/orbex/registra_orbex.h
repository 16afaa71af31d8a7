// Registration of the panel-bus driver component: the console calls it once
// at start-up, before it creates "Halvik.Orbex" by class name (a library's
// self-registering objects would be dropped by the linker).
#pragma once

namespace velkor {

void RegistraComponenteOrbex();

// For code that drives the ports itself without the driver's internals (the
// console's tests): port n's timer stopped, one tick of port n, and every
// port forgotten.
void FermaTimerOrbex(int n);
void TimerOrbex(int n);
void RilasciaOrbex();

} // namespace velkor
