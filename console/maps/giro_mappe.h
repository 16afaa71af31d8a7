// The map for an event, the map queue and the tour. When an event whose
// display action is to show its map arrives, the console looks for the map
// that shows its point, counts the event on it and queues it; the map window
// shows a tour indicator with the number of queued maps and lets the operator
// tour them every 10 seconds or step through them. When the events of a point
// or a whole unit go away, the counts drop and the maps leave the queue.
#pragma once

#include "console/base/buffer_circolare.h"

#include <QString>

namespace velkor {

// The tour queue: map indexes as "0000", each at most once, capacity 100.
extern BufferCircolare gCodaGiroMappe;
constexpr qint16 kCapacitaGiroMappe = 100;

void InitGiroMappe();

// The map of a point: the enabled map of lowest level with an item linked to
// the key whose zone key equals `chiaveZona` (7 characters), else the lowest
// map with an item linked to the key, else the first enabled main map met;
// -1 when none. Every linked item of a map is compared with the zone key.
qint16 CercaMappaEvento(qint16 key, const QString& chiaveZona);
// The map of a unit; -1 when none.
qint16 CercaMappaSettore(qint16 key);
// The map of a camera: `indiceRegistratore` is the recorder's position in the
// camera list, looked up by the recorder's id that camera items store.
qint16 CercaMappaCamera(qint16 indiceRegistratore, qint16 telecamera);
// The maps of the next lower (0 none) and higher (-1 none) level than the map
// shown that show the point.
void CercaMappeVicine(qint16 key, const QString& chiaveZona, qint16& inferiore, qint16& superiore);

// Counts one event on map m; its first joins the queue.
void AccodaMappa(qint16 mappa);
// A reception line of the point is being removed: its map loses one count and
// leaves the queue at 0.
void RilasciaMappa(qint16 key, const QString& chiaveZona);
// Every queued map with an item linked to the key is released at once.
void TogliSettoreDaGiro(qint16 key);
// Rotates the queue by one; the map at its head; -1 when empty.
qint16 NextMappaGiro();

// The tour indicator and controls of the open map window.
void AggiornaLedGiro();
void MostraLedGiroMappe();
void NascondiLedGiroMappe();
void IniziaGiroMappe();
void FermaGiroMappe();
void MostraNextMappa();
// The operator's controls: start, stop, a click on the indicator.
void AvviaGiroMappe();
void InterrompiGiroMappe();
void ClickIndicatoreGiro();
// One tour step (the 10 s timer of the map window).
void TickGiroMappe();
bool TimerGiroAttivo();

// Empty queue, no tour (tests).
void ResetGiroMappe();

} // namespace velkor
