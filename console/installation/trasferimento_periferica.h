// One peripheral as the stream of short records that a server sends to a
// remote terminal (codes 202..273), and the terminal's reading of each record
// back into its copy of the peripheral.
//
// A record is the 13-character header "Q" & ServId & terminal of the sender &
// code & ServId & CodPeriferica of the peripheral, then the sub-index digits
// of its code, then the value. `Dati` below is what follows the header.
#pragma once

#include <QList>
#include <QString>

namespace velkor {

struct TPeriferica;

struct MessaggioPeriferica {
    qint16 Codice = 0;
    QString Dati; // sub-index digits, then the value

    bool operator==(const MessaggioPeriferica&) const = default;
};

// The header of every record of `rec`, with "000" in place of the code.
QString IntestazionePeriferica(const TPeriferica& rec);

// The records of `rec` in sending order: 202, the peripheral's own fields,
// remote-control names, panel relays, sectors, auxiliary inputs, then by type
// the slot cards (0..NumSlot), the type-11 zones from the last down with their
// elements from the last down, or the sensors from the last down; 203 last.
QList<MessaggioPeriferica> MessaggiPeriferica(const TPeriferica& rec);

// Applies one field record (codes 203..299; `dati` as above) to the
// peripheral being received. False for a record that is really wrong (an
// index out of its range, a value refused by its field): it changes nothing,
// and the caller logs the refusals of a transfer once. What a sender sends by
// design is taken or passed over: codes without a field, the inputs of card 0
// of a slot-type peripheral, free sensors, and the sensors 141..145 of the
// auxiliary inputs treated as zones above the type's last sensor.
bool ApplicaDatoPeriferica(qint16 codice, const QString& dati, TPeriferica& rec);

} // namespace velkor
