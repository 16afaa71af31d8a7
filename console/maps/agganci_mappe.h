// Hooks not yet wired: the map services that the peripheral lists call after
// the key table was rebuilt, that the reception list calls when an entry
// leaves it, and the icon store's pictures that the event windows show. The
// maps issue writes their bodies; until then they do nothing or give no
// picture.
//
// NOT YET WIRED: AggiornaListaMappe, RicollegaItemMappe, RilasciaMappa,
// TogliSettoreDaGiro, IconaGenerale.
#pragma once

#include <QPixmap>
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
// The general-state icon n (0..13) of the icon store (gIconeGenerali); a
// null picture while the store has none.
QPixmap IconaGenerale(qint16 n);

} // namespace velkor
