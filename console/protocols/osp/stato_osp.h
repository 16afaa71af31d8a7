// Status records of the receiver protocol turned into events.
//
// The receiver protocol puts one record per sector of a unit that has news
// into its link's ring of received records:
//
//   binary, 9 bytes:          S, address (BCD), P, sector, B1, B2, B3, B4, E
//   hexadecimal, 15 chars:    "{", address (2 digits), P (2), the sector as
//                             one raw character, B1..B4 (8 digits), "}"
//
// P is the panel byte, B1 and B2 status bits, the low four bits of B3 the
// state code K (the high four bits extend the number on type-2 panels), and
// B4 the number in BCD: a zone, 151 for a special state, 99 on the local
// record of a missing answer (sector 124).
//
// ArrivatoOSP reads one record, finds the key of its unit and hands it to
// ApplicaStatoOSP, which compares the unit's status with the last one and
// runs a fixed series of per-event rules (bits, state code, confirmation and
// repeat counters, what the reception list already shows) that raise events
// through AlzaEvento and restore them in the event state.
#pragma once

#include <QString>

namespace velkor {

// The values of one status record.
struct RecordOSP {
    qint16 Indirizzo = 0;    // the unit's address, 1..64
    qint16 P = 0;            // panel byte
    qint16 Settore = 0;      // sector byte as received: 1..8, 124 for a missing answer
    qint16 B1 = 0;
    qint16 B2 = 0;
    qint16 K = 0;            // state code 0..15 (low four bits of B3)
    qint16 Numero = 0;       // number 0..145 or 151; 99 for a missing answer
    qint16 NumeroEsteso = 0; // number + 100 x the high four bits of B3
    QString DataOra;         // time stamp "hh:mm:ss" + "ddmmyyyy"
};

// Takes the oldest record of link `link`'s received ring and reads it into
// `r` with the current time. False when the ring is empty or the record is
// not valid (address outside 1..64, or nothing set in it); a record of the
// wrong length is logged as "error LeggiRecordOSP". The record is taken in
// every case.
bool LeggiRecordOSP(qint16 link, RecordOSP& r);
// The same for a record in hexadecimal framing.
bool LeggiRecordOSPHex(qint16 link, RecordOSP& r);

// The decoder of LIR links (and of every link type without a decoder of its
// own): reads one record in the console's framing and applies it to the key
// of its unit and sector. True when a key took it.
bool ArrivatoOSP(qint16 link);
// Applies a status record to a key: the change sequence when the status
// differs from the key's last one, the repeat sequence otherwise. Also used
// for the status records that a server forwards. Errors are logged as
// "error ApplicaStatoOSP".
void ApplicaStatoOSP(const QString& dataOra, qint16 key, RecordOSP r);
// True when the reception list shows no entry yet for this event of the key
// (zone text "09" and the zone in five digits; codes 9 and 18 any zone).
// False for a zone outside 1..145. A shown entry of code 3, or of 9 and 18
// while gUsaVaeViene is set, is refreshed with an update record.
bool NonInRicezione(const QString& dataOra, qint16 key, qint16 codice, qint16 zona);

// The missing answers before event 21 when gParametri 4 is 0.
constexpr qint16 kMancanzePredefinite = 15;
// The sector byte of the local record of a missing answer.
constexpr qint16 kSettoreNonRisponde = 124;
// The number that marks a special state.
constexpr qint16 kNumeroSpeciale = 151;

// Back to the start: the repeat counter shared by all keys.
void ResetStatoOSP();

} // namespace velkor
