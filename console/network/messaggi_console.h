// The network step of the per-link tick: reading the texts that wait on a
// network link's connections and routing each by its first letter.
#pragma once

#include <QString>

namespace velkor {

// Reads and routes every waiting text of link `link` (types TCP, TTV, TOB,
// TBK, TBS, TER, MON): "Q" service messages, "L" panel-list texts, "U" panel
// configuration items and "W" camera texts go to their handlers at once;
// every other text is a record and joins the link's ring of received
// records, when it names the panel of the slot that delivered it
// (RecordDelloSlot). When at least one text came, a TER link then executes the
// terminals' command lines and every other link dispatches its records.
// A full ring is dispatched before another text is taken; when that does
// not make room, the remaining texts stay in their connections for the next
// tick (logged once until the ring has room again). Traps its own errors.
void LeggiMsgRete(qint16 link);

// The next waiting text of link `link`, or "": a MON link reads its own
// connection; a TCP-family or TER link the first slot whose connection holds
// a text. Other link types, and a link index out of range, give "".
QString GetMsgRete(qint16 link);
// The same, with the slot whose connection held the text (0 for a MON link
// or when no text waits).
QString GetMsgRete(qint16 link, qint16& slot);

// True when a record that slot `slot` of panel link `link` delivered names
// that slot's own panel: the slot's address in a TCP record (positions 1-3)
// or a TTV text (2-4), the slot's panel code in a TOB or TBK text (2-4).
// Records of the other link types are not checked. A record that names
// another panel is dropped by the reader and logged once per slot.
bool RecordDelloSlot(qint16 link, qint16 slot, const QString& record);
// Forgets which slots and links were logged (tests).
void ResetLetturaRete();

// The slot whose connection delivered the text being routed now (0 outside
// the routing of a slot's text, or for a MON link).
qint16 SlotMittenteRete();
// A command line of a terminal, as the reader keeps it in a TER link's ring:
// marked with the slot whose connection delivered it.
QString MarcaSlotRiga(qint16 slot, const QString& riga);
// The slot of a marked line (0 for an unmarked one); `riga` loses its mark.
qint16 TogliMarcaSlot(QString& riga);

// Index of the first slot of `link` whose ServId and terminal number equal
// the arguments; 0 when none (or no such link).
qint16 TrovaSlotTerminale(qint16 link, qint16 ServId, qint16 terminale);
// Index of the first slot of `link` with that IdScheda; 0 when none.
qint16 TrovaSlotScheda(qint16 link, qint16 IdScheda);

// True when the terminal of slot `slot` of TER link `link` is served for panel
// (ServId, CodPeriferica): the slot is enabled, in session with its operator
// logged in, and its panel list holds that panel. Configuration requests and
// subscriptions are answered only then.
bool SlotServePeriferica(qint16 link, qint16 slot, qint16 ServId, qint16 CodPeriferica);

} // namespace velkor
