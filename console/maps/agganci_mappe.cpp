#include "console/maps/agganci_mappe.h"

namespace velkor {

// Hooks not yet wired: bodies come with the maps.
void AggiornaListaMappe() {}
void RicollegaItemMappe() {}

} // namespace velkor
