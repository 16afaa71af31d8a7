// The time stamps carried by event records: 16 characters, "hh:mm:ss"
// followed by "ddmmyyyy" (24-hour clock, four-digit year); receivers also
// send 12 characters ("hhmm" + "ddmmyyyy") and 13 ("hh:mm" + "ddmmyyyy").
// Read and written by position, never through the system's locale, so a
// console set to any date order reads the same day.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace velkor {

// The time and date of a record's time stamp. A text of another length gives
// the current time and date; a time part that is not a time gives the current
// time, a date part that is not a date the current date.
void GetOraeData(const QString& testo, QTime& ora, QDate& data);
// As GetOraeData, with the current moment `adesso` standing in for what is
// missing (both values come from the one moment, so none straddles midnight).
void GetOraeData(const QString& testo, QTime& ora, QDate& data, const QDateTime& adesso);

// The current time and date as a 16-character time stamp.
QString GetDataOra();

} // namespace velkor
