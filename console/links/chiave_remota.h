// The keys of a panel of another server, brought up to date after that
// server sent a new definition of it.
#pragma once

#include <QtGlobal>

namespace velkor {

// Reads the panel (ServId, CodPeriferica) anew from its server's installation
// database into the on-line peripheral that `key` points to, keeping the link
// and slot it is bound to, and into the list of all peripherals; then every
// sector key of that slot: created or refreshed for each active sector,
// removed for the others. The reception window's panel list and icons, the
// maps and the remote-control and relay trees follow. Nothing for key -1 or
// a key without peripheral. Logs "error AggiornaKeyRemota".
void AggiornaKeyRemota(qint16 key, qint16 ServId, qint16 CodPeriferica);

// What shows the panels follows a change of the keys: the reception window's
// panel list for icon category `categoria` and its icons, the maps, the
// remote-control and relay trees and the map items.
void AggiornaVistePeriferiche(qint16 categoria);

} // namespace velkor
