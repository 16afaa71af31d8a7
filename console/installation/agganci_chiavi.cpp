#include "console/installation/agganci_chiavi.h"

namespace velkor {

// Hooks not yet wired: bodies come with the key table.
void AzzeraTabellaChiavi() {}
void AggiungiChiaviPeriferica(qint16, qint16, qint16, qint16) {}

} // namespace velkor
