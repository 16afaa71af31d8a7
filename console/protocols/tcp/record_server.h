// Records that a server forwards about its panels to a console on a MON link.
//
// Head of every record (positions from 1): kind (1), the server's ServId
// (2-3), the panel's CodPeriferica (4-6), the sector (7-8; above 32, and in
// every record of kind "H", "Q" or "U", the whole panel). Then by kind:
//
//   "Z"  event kind (9), code (10-12), zone key (13-19); date/time the last
//        12, 13 or 16 characters of a record of 31, 32 or 35
//   "H"  zone digits 10000 (7) and 1000 (8), event kind (9), code (10-12),
//        zone units to hundreds (13-15); date/time the last 13 characters of
//        a record of 28, the current time otherwise
//   "P", "D"  event kind (9), code (10-12), zone (13-15) in records of 27 or
//        28; date/time the last 12 (24, 27), 13 (25, 28) or 16 (31) characters
//   "S"  a receiver status block as hexadecimal pairs: sector byte (9-10),
//        panel byte (11-12), B1, B2, B3 (13-18), the number in BCD (19-20);
//        date/time the last 16 characters
//   "Q", "U"  nothing is decoded
#pragma once

#include <QString>

namespace velkor {

// The event part of a record of kind "P" or "D" (and of a direct-link text,
// which has the same form): event kind, code, zone and date/time.
struct EventoServer {
    QString tipo;
    qint16 codice = 0;
    qint16 zona = 0;
    QString dataOra;
};
EventoServer LeggiEventoServer(const QString& record);
// The sector at positions 7-8 of a record's head; above 32 the whole panel.
qint16 SettoreServer(const QString& record);

// The decoder of MON links: takes the oldest record of the link's ring and
// applies it to the key of the server's panel. True when a record of kind
// "Z", "H", "P", "D" or "S" reached a key.
bool ArrivatoMON(qint16 link);

} // namespace velkor
