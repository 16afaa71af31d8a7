// Start-up of the console: the globals that start-up sets, the base
// initialisation (folders, workstation, language texts, error log, printer
// component, the main window's picture), the ordered start-up sequence that
// the main window runs when it loads, and the one-shot start timer that hands
// the console over to its timers.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace velkor {


// Command timer interval when parameter 5 gives none.
constexpr int kIntervalloComandiPredefinito = 1100;

// One step of the start-up sequence: its name (the procedure it runs, used in
// the log line of its failure) and the work.
struct PassoAvvio {
    QString nome;
    std::function<void()> esegui;
};

// The start-up sequence, in order.
std::vector<PassoAvvio> PassiAvvio();
// Runs the steps in order, each with its errors trapped: a failing step is
// logged as "error <nome>" and the next one runs.
void EseguiPassi(const std::vector<PassoAvvio>& passi);
// The loading of the main window: EseguiPassi(PassiAvvio()).
void AvviaConsole();

// Step 1: the globals of start-up to their start values.
void InizializzaGlobaliAvvio();
// Folders, workstation, language texts, error log, printer component and the
// main window's picture. A failure ends it (its later steps are skipped) and
// is logged as "error InitBase".
void InitBase();
// Step 5: a workstation of role 3 or 4 makes a restricted console.
void ImpostaConsoleRistretta(qint16 tipoWKS);

// The start timer (one-shot): stores the main window's size, adapts to the
// screen, starts the command timer, shows the login or frees the console when
// no operator exists, and starts the main tick.
void TickAvvio();
// Rescales the fixed controls for a main window that is not of the design size.
void AdattaRisoluzione();
// Command timer interval: parameter 5, or 1100 ms when it is 0 (or negative).
int IntervalloComandi();
// Main tick interval: parameter 8; 0 (or negative) leaves the main tick stopped.
int IntervalloTickPrincipale();

// Releases the components that start-up created and the network objects of
// the links (at the end of the program, while the application still exists).
void RilasciaComponenti();

// Back to the start values of the globals above, the printer component
// released (tests).
void ResetAvvio();

} // namespace velkor
