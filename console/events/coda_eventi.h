// The internal event queue. Raising and restoring an event changes the key's
// state at once; what an operator sees or the system does about it happens
// later, one record per main tick, when the dispatcher takes the record.
// The record is a fixed 34-character text, copied as it stands to the
// acknowledgement, print and terminal queues and read back there:
//
//   pos  len  content
//   1    1    kind: "N" set, "R" restore, "U" update of an entry already shown
//   2    3    event code "000" (0 only in "R": every event of the key)
//   5    3    key index "000"
//   8    7    zone key: kind "00" + number "00000"; "0000000" for no zone
//   15   3    extra code "000" (the acknowledged code of codes 38 and 122)
//   18   8    time "hh:mm:ss"
//   26   8    date "ddmmyyyy"
//   34   1    origin, always "1" (an event from the field)
//
// The queue never loses a record: when more than 1000 wait it keeps growing
// and says so once in the error log (a burst of alarms must not drop the
// oldest of them).
#pragma once

#include "common/coda_testi.h"
#include "console/events/indirizzo_zona.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace velkor {

constexpr int kLunghezzaRecordEvento = 34;
// Records the queue holds before it reports that it is growing.
constexpr int kCapacitaCodaEventi = 1000;

inline const QString kRecordNuovo = QStringLiteral("N");
inline const QString kRecordRipristino = QStringLiteral("R");
inline const QString kRecordAggiornamento = QStringLiteral("U");

// One record read back field by field.
struct RecordEvento {
    QString Testo;          // the 34 characters as queued
    QString Tipo;           // "N", "R" or "U"
    qint16 CodEvento = 0;
    qint16 Key = 0;
    QString ChiaveZona;     // 7 characters
    IndirizzoZona Zona;     // rebuilt from ChiaveZona
    qint16 CodiceExtra = 0;
    QString DataOra;        // the 16-character time stamp, positions 18-33
    QTime Ora;              // its time and date (now, when unreadable)
    QDate Data;
};

// The queue: AccodaEvento is its only writer, the dispatcher its only reader.
extern CodaTesti gCodaEventi;

// Empties the queue and gives it its capacity of 1000 records.
void InitCodaEventi();

// Builds one record and appends it to the queue. `dataOra` is a time stamp of
// 16, 13 or 12 characters; an empty or malformed one gives the current time
// and date. The zone key comes from the type of the key's peripheral, the
// code and the zone number. A record that would not fit its fixed widths
// (a kind other than one letter, a code, key or extra code outside 0..999)
// is not queued: it is logged as "error AccodaEvento" with its values.
void AccodaEvento(const QString& dataOra, const QString& tipo, qint16 key, qint16 codice, qint16 zona, qint16 extra);
// A "U" record with extra code 0: refreshes a shown entry with a new time.
void AccodaAggiornamento(const QString& dataOra, qint16 key, qint16 codice, qint16 zona);

// The 34-character text of a record.
QString ComponiRecordEvento(const QString& tipo, qint16 codice, qint16 key, const QString& chiaveZona, qint16 extra,
                            const QTime& ora, const QDate& data);
// The fields of a record text; a short or malformed text gives the fields
// that can be read (numbers 0, the current time and date).
RecordEvento LeggiRecordEvento(const QString& testo);
// Whether a text is a record as ComponiRecordEvento writes it: its kind, its
// numbers in their widths, a time and a date that exist, its origin digit.
bool RecordEventoLeggibile(const QString& testo);

// Takes the oldest record from the queue: the one record per main tick that
// the dispatcher handles. Nothing when the queue is empty.
std::optional<RecordEvento> PrelevaEvento();

} // namespace velkor
