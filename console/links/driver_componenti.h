// The driver components of the console: one global object per component
// class, which answers for the component as a whole (Init, GetCePc,
// ProntoPerUscire, the commands), besides the object each link of the type
// holds for its own port. Components are created by class name through the
// component registry; a class that is not registered makes creation fail
// (Errore 429), and the caller traps and logs it.
#pragma once

#include "common/componenti/brisko.h"
#include "common/componenti/diretto.h"
#include "common/componenti/orbex.h"
#include "common/componenti/tavelo.h"
#include "common/record_collegamenti.h"

namespace velkor {

// The global objects: null until created.
ITaveloComunica* DriverTavelo();
IHalvikOrbex* DriverOrbex();
IBriskoComunica* DriverBrisko();
IDirettoComunica* DriverDiretto();

// The global object, created at its first use; throws Errore 429 when the
// component is missing.
ITaveloComunica& CreaDriverTavelo();
IHalvikOrbex& CreaDriverOrbex();
IBriskoComunica& CreaDriverBrisko();
IDirettoComunica& CreaDriverDiretto();

// Start-up: the global object of a component whose links exist, its port
// table emptied (Init).
void InitDriverTavelo();
void InitDriverOrbex();
void InitDriverBrisko();

// The exit: true when the component's ports are closed and its timers stopped;
// a component that was never created has nothing to close.
bool TaveloProntoPerUscire();
bool OrbexProntoPerUscire();
bool BriskoProntoPerUscire();
bool DirettoProntoPerUscire();

// The object a link holds for its own port, viewed through its interface;
// null when the link has none.
ITaveloComunica* DriverTaveloLink(const Collegamento& c);
IHalvikOrbex* DriverOrbexLink(const Collegamento& c);
IBriskoComunica* DriverBriskoLink(const Collegamento& c);

// Releases the global objects (end of the program, tests).
void RilasciaDriverComponenti();

} // namespace velkor
