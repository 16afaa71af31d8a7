// The network step of the per-link tick: reading the texts that wait on a
// network link's connections and routing each by its first letter.
#pragma once

#include <QString>

namespace velkor {

// Reads and routes every waiting text of link `link` (types TCP, TTV, TOB,
// TBK, TBS, TER, MON): "Q" service messages, "L" panel-list texts, "U" panel
// configuration items and "W" camera texts go to their handlers at once;
// every other text is a record and joins the link's ring of received
// records. When at least one text came, a TER link then executes the
// terminals' command lines and every other link dispatches its records.
// A full ring is dispatched before another text is taken; when that does
// not make room, the remaining texts stay in their connections for the next
// tick (logged once until the ring has room again). Traps its own errors.
void LeggiMsgRete(qint16 link);

// The next waiting text of link `link`, or "": a MON link reads its own
// connection; a TCP-family or TER link the first slot whose connection holds
// a text. Other link types, and a link index out of range, give "".
QString GetMsgRete(qint16 link);

// Index of the first slot of `link` whose ServId and terminal number equal
// the arguments; 0 when none (or no such link).
qint16 TrovaSlotTerminale(qint16 link, qint16 ServId, qint16 terminale);
// Index of the first slot of `link` with that IdScheda; 0 when none.
qint16 TrovaSlotScheda(qint16 link, qint16 IdScheda);

} // namespace velkor
