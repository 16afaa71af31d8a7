// The event state of keys: one flag per event code on every key, -1 while the
// event is active. This is the only writer of those flags. Raising an event
// sets the flag and queues an "N" record; restoring clears it and queues an
// "R" record. Around that sit the rules that keep the state consistent: a
// raised code restores the codes it contradicts, some restores drag others
// with them, group codes stay active while a member is, all-sector codes act
// on every sector of a panel, and zone events keep per-input flags and the
// waiting-for-silencing state. Nothing is shown here: every visible effect
// comes when the dispatcher takes the queued record.
//
// A code outside 1..gMaxCodEvento, or a key that names no key, makes every
// operation do nothing.
#pragma once

#include <QString>

namespace velkor {

// Raises an event without zone. `dataOra` is the record's time stamp (16, 13
// or 12 characters; "" for now). Nothing when the code is already active.
void AttivaEvento(const QString& dataOra, qint16 key, qint16 codice);
// Raises a zone event: every zone set queues its own record, also while the
// code is already active.
void AttivaEventoZona(const QString& dataOra, qint16 key, qint16 codice, qint16 zona);
// Restores an event of the key.
void RipristinaEvento(qint16 key, qint16 codice);
// Restores one zone of a zone event; the code itself is restored only when
// the reception list shows no other zone of it.
void RipristinaEventoZona(qint16 key, qint16 codice, qint16 zona);

// Whether the code is active on the key (false for an unknown key or code).
bool EventoAttivo(qint16 key, qint16 codice);

} // namespace velkor
