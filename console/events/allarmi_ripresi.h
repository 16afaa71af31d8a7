// Alarms a server replays to a terminal.
//
// When a terminal subscribes to a panel (at every new session, once the
// server has sent its list again) the server first sends the panel's present
// state: its arming and the alarms of its reception window, each with the
// time stamp it had, so that the terminal shows the same picture. Those lines
// raise their alarms at the terminal like any other line of its server; but
// an alarm that this console has asked of its operator already (still
// waiting for his answer, or acknowledged) is shown again, not asked again:
// one alarm, one acknowledgement.
//
// An alarm is known here by what its server gave it and a new session leaves
// unchanged: the panel, the code, the zone number and the time stamp (the
// terminal's keys are taken down with every list). Only the replayed lines are
// looked up: an alarm that comes live is always asked, whatever it repeats.
#pragma once

#include <QString>

namespace velkor {

struct RecordEvento;

// Whether the dispatcher asks for an acknowledgement of code `codice` when
// its sensor wants one: zone events of group 111.
bool CodiceDaRiconoscere(qint16 codice);

// A line of the server's replay of panel (ServId, CodPeriferica): the alarm of
// code `codice` on zone `zona` with the server's 16-character time stamp
// `dataOra`. Marked for the dispatcher, which takes the mark with the alarm's
// record; codes that are never acknowledged are not marked.
void SegnaAllarmeRipreso(qint16 ServId, qint16 CodPeriferica, qint16 codice, qint16 zona, const QString& dataOra);

// The alarm of a record asked of the operator: queued for acknowledgement by
// the dispatcher, or acknowledged (by him, or the window by itself).
void RicordaChiesto(const RecordEvento& r);

// For an alarm's record at the dispatcher: takes its replay mark, if any, and
// says whether it is a replayed alarm asked here already.
bool RipresoGiaChiesto(const RecordEvento& r);

// A restore of a code on a unit (of one zone, or of every zone when the
// record has none): its alarms are over, and a server no longer replays them.
void DimenticaRiconosciuti(const RecordEvento& r);

// Forgets every mark and every acknowledged alarm (tests).
void ResetAllarmiRipresi();

} // namespace velkor
