// Hooks not yet wired: the map services that the peripheral lists call after
// the key table was rebuilt, and that the reception list calls when an entry
// leaves it. The maps issue writes their bodies; until then
// they do nothing.
#pragma once

#include <QString>

namespace velkor {

// Rebuilds the map list of the reception window from the enabled maps.
void AggiornaListaMappe();
// Recomputes the key of every map item from the key table.
void RicollegaItemMappe();
// Gives back the count of active events held on the maps by one zone of a key
// (the zone as its five-digit text).
void RilasciaMappa(qint16 key, const QString& zona);
// Every queued map with an item linked to the key leaves the map tour.
void TogliSettoreDaGiro(qint16 key);

} // namespace velkor
