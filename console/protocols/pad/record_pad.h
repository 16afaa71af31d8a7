// Text records of panels reached through an X.25 PAD or over TCP/IP, and the
// common end of every text record: ApplicaEventoPAD.
//
// A panel record (positions from 1):
//
//   1-3    the panel's address on the link (the slot's IdScheda)
//   4      sector, one digit; 9 is the whole panel
//   5      kind: "X" raises, "E" and "P" raise, "R" restores
//   6-8    event code
//   9-11   zone, only in records of 23 characters or more
//   end    date and time: the last 12 characters of a record of 20 or 23,
//          the last 13 of 21 or 24, the last 16 of 27; none otherwise (the
//          event then takes the current time)
//
// Every kind but "X" first restores event 21 (communication lost), unless
// the record is itself about event 21. The records of servers and the texts
// of the driver components end in ApplicaEventoPAD as well.
#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

namespace velkor {

// The number written at positions pos..pos+len-1 of a record; 0 when the
// field is missing or holds anything but digits (blanks around it aside).
qint16 CampoNumerico(const QString& testo, int pos, int len);
// The date/time text at the end of a record, by the record's length: each
// pair is (length of the record, characters taken from its end). "" for a
// length not listed.
QString DataOraInCoda(const QString& testo, std::initializer_list<std::pair<int, int>> lunghezze);

// The decoder of PAD and TCP links: takes the oldest record of the link's
// received ring and applies it to the key of its address and sector. The
// link is not Attivo while the record is read. True when a key took it.
bool ArrivatoPAD(qint16 link);
// Applies one event to a key by kind ("X", "E", "P", "R"), then the general
// state of an Orbex-family panel.
void ApplicaEventoPAD(const QString& dataOra, qint16 key, const QString& tipo, qint16 codice, qint16 zona);
// The general state of an Orbex-family panel: event 1 (all quiet) while none
// of the events that keep a panel busy is up, event 2 otherwise.
void StatoGeneraleOrbex(const QString& dataOra, qint16 key);
// The local record of a device of a PAD or network link that did not
// answer: its address, "9X" and the code ("0019X124"), put into the link's
// received ring and dispatched. Nothing while the link serves no device.
void AccodaNonRispondePAD(qint16 link, qint16 codice);

} // namespace velkor
