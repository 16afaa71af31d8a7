// Events and panel states for the terminals of a server.
//
// The event dispatcher puts a copy of each event record to forward on
// gCodaTerminali (AccodaTerminali); the main tick drains that queue, eight
// records at most per tick (InviaEventiAiTerminali), so that a burst is spread
// over several ticks while the rest of the tick keeps running. Each record
// becomes one line for the slots of the first "TER" link whose operator is
// logged in and whose panel list holds the record's panel subscribed; a
// remote terminal gets only the codes its event filter lets through
// (CodiceInoltrato).
//
// When a terminal subscribes to a panel (service 121) the server first
// replays the panel's present state to that one slot (InviaStatoPeriferiche):
// the arming state of each of its keys and the panel's entries of the
// reception window, so that the terminal starts from the same picture.
//
// The terminal line, 35 characters: "Z", ServId "00" and CodPeriferica "000"
// of the key's peripheral, the key's sector "00" ("99" on panels of the
// slot-card and type-11 families), "E" an event or "R" a restore, the code
// "000", the 7-character zone key and the 16-character time stamp
// ("hh:mm:ss" + "ddmmyyyy").
#pragma once

#include <QString>

namespace velkor {

struct IndirizzoZona;

constexpr int kLunghezzaRigaTerminale = 35;
// Records sent to the terminals in one main tick.
constexpr int kRecordTerminaliPerTick = 8;

inline const QString kRigaEvento = QStringLiteral("E");
inline const QString kRigaRipristino = QStringLiteral("R");

// The line of one event or restore (`tipo` "E" / "R") of code `codice` on key
// `key`. Throws Errore when the key or its peripheral is unknown, or a field
// does not fit its width: no malformed line goes out.
QString TestoEventoTerminale(const QString& dataOra, qint16 key, const QString& tipo, qint16 codice,
                             const IndirizzoZona& zona);

// The line to every slot of the first "TER" link that is enabled, has its
// operator logged in and subscribed to the key's panel (the first entry of
// its list for that panel decides); a remote terminal only when its filter
// lets the code through.
void InviaEventoTerminali(const QString& dataOra, qint16 key, const QString& tipo, qint16 codice,
                          const IndirizzoZona& zona);
// The line to slot `slot` of link `link` alone: an event line not to a remote
// terminal whose filter stops the code; a restore line always. Logs "error
// InviaEventoAlTerminale".
void InviaEventoAlTerminale(qint16 link, qint16 slot, const QString& dataOra, qint16 key, const QString& tipo,
                            qint16 codice, const IndirizzoZona& zona);

// Server: the present state of panel (ServId, CodPeriferica) to the terminal
// of slot `slot`, key by key: code 1 as an event or a restore, code 2 only
// when up, then the key's entries of the reception window (codes forwarded to
// terminals), each with its own time and zone.
void InviaStatoPeriferiche(qint16 link, qint16 slot, qint16 ServId, qint16 CodPeriferica);

// Queues one event record (the dispatcher's 34-character text) for the
// terminals.
void AccodaTerminali(const QString& record);
// Sends up to eight waiting records: an "N" record as an event line, every
// other kind as a restore line. A record that cannot be sent is skipped.
void InviaEventiAiTerminali();

} // namespace velkor
