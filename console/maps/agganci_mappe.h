// Maps, panels and icons not built yet: the names the maps issues fill, each
// with who calls it. Until then there is no map and no picture: nothing is
// found, shown or counted.
//
// NOT YET WIRED (neutral bodies):
//   AggiornaListaMappe, RicollegaItemMappe   the peripheral lists and the key
//                        table, after the keys were rebuilt;
//   RilasciaMappa, TogliSettoreDaGiro   the reception list, when an entry leaves it;
//   DescrizioneTipoSensore   the peripheral sheet (the name of a sensor's
//                        type in the sensor-type icon table gIconeSensori);
//   IconaGenerale        the pop-up message, the acknowledgement window, the
//                        site card and the reception window (their pictures);
//   gMappaPrincipale, CercaMappaCamera, CercaMappaSettore, ElencoMappe,
//   TestoEtichettaIcona  the reception window (AgganciRicezione());
//   CercaMappaEvento, VisualizzaMappa   the reception window and the event
//                        dispatcher;
//   PannelloAggiorna, MappaFinestraAperta, MappaAggiorna, AccodaMappa,
//   MappaVisualizzata, PrioritaMappaCorrente, ChiudiClickMappa,
//   MappaLegacyAperta    the event dispatcher (AgganciDispatcher());
//   PuntoMappaCorrente   the point commands of the Tavelo family
//                        (console/events/comandi_centrale.cpp);
//   ElementoMappaSelezionato, MostraClickRele   the password confirmation of
//                        a map command (console/events/comandi_finestre.cpp);
//   LoadCfgDimIcone, LoadControlliIcone, LoadIcone, CopiaIconeRicezione,
//   InitGiroMappe, InitTipiItem, LoadDatiMappe   the start-up sequence
//                        (console/shell/avvio.cpp).
#pragma once

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>

namespace velkor {

// ---- maps and the key table ------------------------------------------------------

// Rebuilds the map list of the reception window from the enabled maps.
void AggiornaListaMappe();
// Recomputes the key of every map item from the key table.
void RicollegaItemMappe();
// Gives back the count of active events held on the maps by one zone of a key
// (the zone as its five-digit text).
void RilasciaMappa(qint16 key, const QString& zona);
// Every queued map with an item linked to the key leaves the map tour.
void TogliSettoreDaGiro(qint16 key);

// ---- icons -------------------------------------------------------------------------

// The general-state icon n (0..13) of the icon store (gIconeGenerali); a
// null picture while the store has none.
QPixmap IconaGenerale(qint16 n);
// The description of sensor type n in the sensor-type icon table
// (gIconeSensori); "" while the table has none.
QString DescrizioneTipoSensore(qint16 NTipo);
// The text of the tooltip of an icon of a kind (3: the name of the general
// state with that number); "" for none.
QString TestoEtichettaIcona(qint16 tipo, qint16 numero);

// ---- finding and showing maps --------------------------------------------------------

// The main map; -1 for none.
extern qint16 gMappaPrincipale;
// The map with that camera of the recorder of that index, else with a camera
// of that recorder, else the main map; -1 when none.
qint16 CercaMappaCamera(qint16 indiceRegistratore, qint16 telecamera);
// The map showing the key, else the main map; -1 when none.
qint16 CercaMappaSettore(qint16 key);
// The enabled maps as the reception window lists them: description and map index.
QList<QPair<QString, qint16>> ElencoMappe();
// The map for an event of a key and zone key; -1 when none.
qint16 CercaMappaEvento(qint16 key, const QString& chiaveZona);
void VisualizzaMappa(qint16 mappa);
void AccodaMappa(qint16 mappa);
qint16 MappaVisualizzata();
qint16 PrioritaMappaCorrente();
// The line and the slot of the point of the current map that the operator
// clicked; false when no map point is current.
bool PuntoMappaCorrente(qint16& linea, qint16& slot);
// The key of the current map, its selected item and the item's zone key;
// false when no map item is selected.
bool ElementoMappaSelezionato(qint16& key, qint16& item, QString& chiaveZona);
// The relay click window of the current map; false when none opened.
bool MostraClickRele();
// A map window (bitmap or drawing) is open; refresh the map shown for a key.
bool MappaFinestraAperta();
void MappaAggiorna(qint16 key);
void ChiudiClickMappa();
bool MappaLegacyAperta();
// The panel of peripherals and its click window, for a key.
void PannelloAggiorna(qint16 key);

// ---- start-up ----------------------------------------------------------------------

void LoadCfgDimIcone();
void LoadControlliIcone();
void LoadIcone();
void CopiaIconeRicezione();
void InitGiroMappe();
void InitTipiItem();
void LoadDatiMappe();

} // namespace velkor
