// Hooks not yet wired: the map services that the peripheral lists call after
// the key table was rebuilt. The maps issue writes their bodies; until then
// they do nothing.
#pragma once

namespace velkor {

// Rebuilds the map list of the reception window from the enabled maps.
void AggiornaListaMappe();
// Recomputes the key of every map item from the key table.
void RicollegaItemMappe();

} // namespace velkor
