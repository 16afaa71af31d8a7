// Acknowledgement of events. Zone events of sensors that ask for it must be
// acknowledged by an operator one by one: the dispatcher puts a copy of each
// such record on gCodaAck, the main tick opens the acknowledgement window
// while records wait, and every acknowledgement becomes a row of the live
// event table and an event of its own: code 38 when the operator gave it,
// code 122 when the window gave it by itself after the timeout of parameter
// 20 (minutes; 0 or less: never).
//
// This is the logic the window frmAck (windows/frmack.h) shows and calls; the
// window itself is reached through MostraFrmAck and UpdateLedAck.
#pragma once

#include <QDateTime>
#include <QString>

namespace velkor {

// -1 while the acknowledgement window is open; the main tick opens it only
// while this is 0.
extern qint16 gAckAperto;

constexpr qint16 kCodiceAckOperatore = 38;
constexpr qint16 kCodiceAckAutomatico = 122;
// The parameter with the minutes of the automatic acknowledgement.
constexpr int kParametroMinutiAck = 20;

// Puts a copy of a 34-character event record on gCodaAck and refreshes the
// waiting indicator of the open window. The dispatcher's step for zone
// events of sensors marked for acknowledgement.
void AccodaAck(const QString& record);

// The four texts the window shows for a record.
struct TestiAck {
    QString Label1; // the site: the unit, or the peripheral and its slot card
    QString Label2; // time, date, event name and the zone
    QString Label3; // the sensor's first action text
    QString Label4; // its second action text
};
// The texts of a record, by the kind of its zone address: element of a
// type-11 zone (2), input (8) or module sensor (7) of a slot card, sensor of
// the peripheral (9). A part that names nothing in the peripheral gets no
// action texts. Errors are logged as "SetCurrentAck" and the texts built so
// far returned.
TestiAck DescriviRecordAck(const QString& record);

// Registers the acknowledgement `codice` (38 or 122) of a record: one row in
// the live event table (the unit, the code, the acknowledged code, the zone,
// the moment, state 1, the operator logged in) and an "N" record of the code
// with the acknowledged code as its extra code. A row that cannot be written
// is logged as "RegAcknoledge" and the record is queued all the same.
void RegAcknoledge(const QString& record, qint16 codice);

// Seconds after which a shown record is acknowledged by itself; 0 for never
// (parameter 20 at 0 or less, or not loaded).
int SecondiAckAutomatico();
// Whether the automatic acknowledgement is due for a record shown (or whose
// timeout was restarted) at `inizio`. A clock set back before `inizio` is
// not taken as a long wait.
bool AckAutomaticoScaduto(const QDateTime& inizio, const QDateTime& adesso);

// ---- provided by the window layer (windows/frmack.cpp) ----

// Opens the acknowledgement window on the oldest waiting record.
void MostraFrmAck();
// While the window is open: shows the waiting indicator with the number of
// records waiting plus the one shown, or hides it when none waits.
void UpdateLedAck();

// Closes the window without acknowledging and empties the state (tests).
void ResetRiconoscimento();

} // namespace velkor
