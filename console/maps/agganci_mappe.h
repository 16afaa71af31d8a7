// Hooks not yet wired: the map services that the peripheral lists call after
// the key table was rebuilt, that the reception list calls when an entry
// leaves it, that the reception window calls to find and show a map, and the
// icon store's pictures that the event windows show. The maps issue writes
// their bodies; until then there is no map and no picture: nothing is found,
// shown or counted.
//
// NOT YET WIRED: AggiornaListaMappe, RicollegaItemMappe, RilasciaMappa,
// TogliSettoreDaGiro, IconaGenerale, gMappaPrincipale, CercaMappaCamera,
// CercaMappaSettore, ElencoMappe, TestoEtichettaIcona. CercaMappaEvento and VisualizzaMappa are
// hooks of agganci_dispatcher.h.
#pragma once

#include <QList>
#include <QPair>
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

// The main map; -1 for none.
extern qint16 gMappaPrincipale;
// The map with that camera of the recorder of that index, else with a camera
// of that recorder, else the main map; -1 when none.
qint16 CercaMappaCamera(qint16 indiceRegistratore, qint16 telecamera);
// The map showing the key, else the main map; -1 when none.
qint16 CercaMappaSettore(qint16 key);
// The enabled maps as the reception window lists them: description and map index.
QList<QPair<QString, qint16>> ElencoMappe();
// The text of the tooltip of an icon of a kind (3: the name of the general
// state with that number); "" for none.
QString TestoEtichettaIcona(qint16 tipo, qint16 numero);

} // namespace velkor
