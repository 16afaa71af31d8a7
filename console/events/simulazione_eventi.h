// The event simulator: for demonstrations and tests on site the console
// replays recorded events instead of reading its links. The simulation menu
// starts it; from then on every tick of a link with devices replays, at a
// slow pace, the rows of table eventi of simula.MDB in the data folder (the
// layout of the live event table), in table order, through the normal road of
// an event (AlzaEvento), until the table is exhausted. While it runs
// (gSimulazioneAttiva) no link reads its own port or driver.
//
// Pace: a counter kept between calls, 0 at start-up, counts the calls modulo
// 100; the call that brings it to 1 replays a row, so the first call after
// start-up and then every 100th call. Only rows of stato 1 whose event code is
// not a system event (29..49) raise anything; the others use their turn.
#pragma once

#include <QString>

namespace velkor {

inline const QString kFileSimulazione = QStringLiteral("simula.MDB");
// Language text of a simulation table without rows.
constexpr qint16 kTestoSimulazioneVuota = 13;
// Language text of a simulation file or table that cannot be read.
constexpr qint16 kTestoSimulazioneIlleggibile = 741;

// Opens the table from its first row and starts the simulation. An empty
// table shows text 13 and leaves it off; a missing or unreadable file or
// table leaves it off, shows text 741 and is logged as "AvviaSimulazione".
void AvviaSimulazione();
// One call of a link tick while the simulation runs.
void SimulaEvento();
// The simulation off, its table closed, the counter back to 0 (tests).
void ResetSimulazione();

} // namespace velkor
