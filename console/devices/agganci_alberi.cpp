#include "console/devices/agganci_alberi.h"

namespace velkor {

// Hooks not yet wired: bodies come with the automatic-activation trees.
void CreaTreeTelecomandi() {}
void CreaTreeRelePeriferica() {}

} // namespace velkor
