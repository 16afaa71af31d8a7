// The orderly exit of the console and the busy flags of the links.
//
// After the operator confirms the exit, a console with neither network links
// nor video ends at once. Otherwise the exit is pending (gUscitaRichiesta):
// every link tick clears its own Attivo flag, the network object and the
// video component are told to close, and the main tick ends the program as
// soon as every link that holds the exit has stopped and every component
// answers ready, and at the latest on its 151st tick after the confirmation.
#pragma once

#include <QString>

namespace velkor {


// Exit wait ticks after which the program ends even if not ready.
constexpr qint16 kMaxTickAttesaUscita = 150;

// Link types whose Attivo flag never holds the exit (driver and network links,
// TBS panels over TCP/IP among them, and the camera pseudo-link), compared
// without regard to case.
bool TipoNonTrattieneUscita(const QString& tipo);
// The readiness test of a pending exit: every link that holds the exit has
// its Attivo flag clear or its tick stopped (a link that cannot be tested
// counts as busy), then
// the network object and each existing driver component, in order, answer ready.
bool ProntoPerUscire();

// Exit confirmed by the operator (confirmation window, action 7). When the
// main window's tick is stopped nothing could finish a pending exit, so the
// program ends at once after telling the network object and the video
// component to close.
void ConfermaUscita();
// The exit asked for by a signal (SIGTERM, SIGINT, SIGHUP: a desktop logout,
// a service manager, Ctrl-C in a terminal): the entry "exit on signal n" in
// the error log, then the confirmed exit without the confirmation window. A
// signal while an exit is already pending ends the program at once.
void UscitaPerSegnale(int segnale);
// Logs the operator out and ends the program: the rows kept for the next
// write are written (or kept on disk for the next start), the print queue is
// printed (or kept), the main tick stops and the program's end function
// (Servizi().FineProgramma) runs once.
void TerminaProgramma();

// Exit status of a console whose display went.
constexpr int kEsitoSchermoPerso = 3;
// The console's display is gone (the X server died, the connection broke),
// said in `motivo`. Qt and Xlib would end the process where it stands, the
// windows still alive. The console's own exit runs instead, here and now,
// without the event loop and without touching any window: the entry
// "display lost" in the error log, the exit of TerminaProgramma when it has
// not run yet, the links and components released (the printer's last bytes
// written); then the process ends with kEsitoSchermoPerso, no window deleted
// and no destructor of the program's statics run. Returns only to a call
// made while it runs (an X call of its own steps that fails again).
void UscitaPerSchermoPerso(const QString& motivo);
// True once TerminaProgramma has run.
bool ProgrammaTerminato();

void ResetUscita();

} // namespace velkor
