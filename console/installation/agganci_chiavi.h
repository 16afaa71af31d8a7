// Hooks not yet wired: the key table of supervised units, which the list of
// on-line peripherals is rebuilt with. The key-table issue writes their
// bodies (AddKey and the emptying of gKeys); until then the key table stays
// empty and so does the list of on-line peripherals.
#pragma once

#include <QtGlobal>

namespace velkor {

// Empties the key table (gNumKeys := 0).
void AzzeraTabellaChiavi();
// AddKey(ServId, link, slot, CodPeriferica): reads the peripheral from the
// local server's database, creates its keys and stores it with NewPerOnLine.
void AggiungiChiaviPeriferica(qint16 ServId, qint16 link, qint16 slot, qint16 CodPeriferica);

} // namespace velkor
