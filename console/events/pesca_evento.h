// The event dispatcher: the one place where a queued event record becomes
// visible and active. The main tick calls PescaEvento once per tick while
// records wait, so exactly one record is handled per tick: its printed line,
// the reception list, the acknowledgement queue, the operator filters (sound,
// pop-up message), the window update, the automatic activations of devices and the
// terminals' queue, in that order. Every step is guarded: a failing step is
// skipped, the rest of the record is still handled, and one line
// "PescaEvento" goes to the error log.
#pragma once

#include "console/events/indirizzo_zona.h"

#include <QString>

namespace velkor {

struct TPeriferica;
struct TSensore;

// Takes and handles the oldest queued record; nothing when none waits.
void PescaEvento();

// The end of the program: the records still queued, which no tick will take
// now, are taken, and the lines the operator filter prints for them are
// queued for destination 1 as PescaEvento would (the end then prints them,
// or keeps them for the next start); nothing else of theirs is done.
void AccodaStampaEventiRimasti();

// Runs the automatic activations of the devices for one set ("N") or
// restore (any other kind) of a code on a key, for the zone or sensor number
// `zona` (0 for none).
void AttivaSuEvento(qint16 key, qint16 codice, const QString& tipo, qint16 zona);

// ---- the window update ------------------------------------------------------------

// What the operator filter asks the windows to do for the record being handled.
extern qint16 gMostraRicezione;
extern qint16 gMostraScheda;
extern qint16 gMostraMappa;

// Sets the three show flags from the filter's window action of the code
// (0 for records other than "N").
void ImpostaMostra(qint16 codice);
// Brings the open windows up to date with one record and carries out the
// window action the show flags ask for. Logs "UpdateShow".
void UpdateShow(qint16 key, const IndirizzoZona& a, qint16 codice);
// The reception window that an event asked for while the login held the
// window actions back: shown now, when it is still hidden. Called once the
// operator has logged in.
void MostraRicezioneRimandata();

// The sensor record a zone address names in a peripheral: an element of a
// type-11 zone (kind 2), a sensor of module 1 or 2 of a slot-card line (7), a
// slot-card input (8) or a sensor of the peripheral (9); nullptr for other
// kinds and numbers outside the counts.
const TSensore* SensoreDiZona(const TPeriferica& rec, const IndirizzoZona& a);
// The level of the sensor the address names on the key's panel; 0 for none.
qint16 GetLivelloZona(qint16 key, const IndirizzoZona& a);

} // namespace velkor
