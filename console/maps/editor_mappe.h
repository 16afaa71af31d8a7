// The map editor's logic: the working copy of the map being edited, the items
// added to it (an equal item is never added twice), the texts of the item
// grid, the descriptions of the items in the placing windows, where a dragged
// icon lands, the layouts of a drawing, and the save that appends a new map
// or overwrites the edited one. Nothing reaches Mappe.MDB before the save.
#pragma once

#include "console/maps/mappe.h"

#include <QPointF>
#include <QStringList>

namespace velkor {

// The copy that the editor, the item dialog and the placing windows work on.
extern RecMappa gMappaInModifica;

// The working copy: a copy of map `indice`, or a new map for 0 (a free
// IdMappa and the title "Mappa 004" of that identifier).
void CaricaMappaInModifica(qint16 indice);

// Appends an item to the working copy: its target, the zone address of kind
// TipoItem and number NumSensore, position 100, 100. An item equal in type,
// unit, sector, zone, recorder, camera and linked map is not added again:
// 0 then, else the new item's index.
qint16 AggiungiItemInModifica(qint16 TipoItem, qint16 CodPeriferica, qint16 settore, qint16 NumSensore, qint16 IdCamera,
                              qint16 NumCamera, qint16 SubMappa);

// The texts of an item in the editor's grid: its type name, its unit, map or
// recorder, its point or camera.
QStringList TestiRigaItem(const RecItemMappa& item);
// "Tutte" for unit 0, "" for -1, else the unit's code with its name (and the
// sector's for a unit divided into sectors) when it is one of this server's.
QString GetDescrPerifericaItem(qint16 CodPeriferica, qint16 Settore);
// "Tutti" for zone 0, "" for -1, else the zone text on the unit, or the number
// with " Sconosciuto".
QString GetDescrPuntoItem(qint16 CodPeriferica, const IndirizzoZona& zona);

// Each item's description in the placing windows ("sconosciuto" when its
// target is gone).
void GetDescrItems(RecMappa& mappa);

// Where a dropped icon lands, in twips: the drop point less half the icon side
// on the picture; on another icon, that icon's stored place plus the point.
QPointF PosizioneDrop(double x, double y, double lato);
QPointF PosizioneDropSuIcona(const RecItemMappa& sotto, double x, double y, double lato);

// The layouts of a drawing: "MODEL", then the id of every top-level group of
// the SVG file, in document order. "MODEL" alone when it cannot be read.
QStringList LayoutDisegno(const QString& percorso);

// The save of the editor: a new map (selezionata 0) is appended to gMappe,
// otherwise map `selezionata` is overwritten; the map is a main map exactly at
// level 0; then SaveMappa. Returns the map's index.
qint16 RegistraMappaInModifica(qint16 selezionata);

// No working copy (tests).
void ResetEditorMappe();

} // namespace velkor
