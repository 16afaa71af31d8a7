// Printing of incoming events on print destination 1 (the printer component
// copies destination 1 onto destination 4 by itself). The dispatcher queues
// the records whose code has the print filter on gCodaStampa
// (code_testi_console.h) with AccodaStampa; the main tick empties the queue
// with StampaEventiInCoda when no event record waits.
#pragma once

#include <QString>

namespace velkor {

// Failed openings of destination 1 after which the oldest waiting record is
// dropped (then again after every further five).
constexpr int kTentativiStampaPrimaDiScartare = 5;

// Queues a 34-character event record for printing. The dispatcher calls it
// only when destination 1 has a printer (ApriStampante(-1)).
void AccodaStampa(const QString& record);

// Prints every waiting record on destination 1, oldest first: line 1 and,
// when the layout puts the event on a second line, line 2, each at column 0
// with a line end; then the job is closed. When destination 1 cannot be
// opened the records stay queued; at every fifth failure after the fifth the
// oldest record is dropped and an entry (0, 22) goes to the error log, so
// that a printer that stays away does not hold every line for ever. A
// printed record is kept in memory until the printer says its lines are
// written (a port's device may take them later); lines it lost on the way
// are queued again, first, and the loss counts as a failure.
void StampaEventiInCoda();
// Asks destination 1, without waiting, how the lines handed to it stand:
// written, the records are forgotten and kFileStampaInAttesa goes with the
// lines queued again at the start; lost, they are queued again. The main
// tick calls it at every tick, so that lines the printer has written are
// never printed again after a run that ends without its exit, however long
// the next event takes.
void ConfermaStampaEventi();

// The file of the application folder that keeps, from one run to the next,
// the records destination 1 did not take before the end: one record a line.
inline const QString kFileStampaInAttesa = QStringLiteral("stampa_in_attesa.txt");
// The end of the program: every waiting record printed now, and the
// printer given up to kAttesaStampaAllaFineMs to write what it was handed;
// the records whose lines it has not written (a device off-line or
// blocked), and all of them when destination 1 cannot be opened, go to
// kFileStampaInAttesa (none is dropped), and the next start queues them
// again. A line the device takes after that is printed twice, never lost.
void ConsegnaStampaInAttesa();
constexpr int kAttesaStampaAllaFineMs = 2000;
// Start-up: the records of kFileStampaInAttesa queued again, first; the
// file stays until the printer has written them (ConfermaStampaEventi), or
// is written again at the end.
void RiprendiStampaInAttesa();

// Failures counted so far (kept for the life of the console).
int FallimentiStampaEventi();
// The failure counter back to 0 (tests).
void ResetStampaEventi();

} // namespace velkor
