// The site maps of the workstation: pictures (or SVG drawings) with icons,
// called items, placed on them, each standing for a point of a panel, a panel
// relay, a unit or one of its sectors, a camera, or a link to another map.
// They live in Mappe.MDB of the data folder and are read at start-up into
// gMappe, whose position (1..gNumMappe) is the map index used at run time.
// Every item is linked to the key of the unit it stands for, again after
// every rebuild of the key table.
#pragma once

#include "common/formato.h"
#include "console/events/indirizzo_zona.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>

namespace velkor {

// Item types.
namespace TipoItem {
constexpr qint16 Nessuno = -1;      // empty or deleted: dropped at the next save
// 1..9: a point whose zone address has that kind (5 a panel relay, 9 a sensor)
constexpr qint16 Periferica = 10;   // a unit, or one sector of it
constexpr qint16 Collegamento = 11; // a link to another map
constexpr qint16 Telecamera = 12;   // a camera of a video recorder
} // namespace TipoItem

constexpr int kNumStatiItem = 14; // Stato(0..13): one per general-state icon

struct RecItemMappa {
    qint16 TipoItem = TipoItem::Nessuno;
    qint16 CodPeriferica = 0;
    qint16 Settore = 0;       // 0: any sector of the unit
    IndirizzoZona Zona;       // types 1..9
    qint16 GruppoCamera = 0;  // type 12: the recorder's id
    qint16 NumCamera = 0;     // type 12: the camera on it
    qint16 MappaCollegata = 0; // type 11: a map index
    float Left = 100;         // twips on the map picture
    float Top = 100;
    std::array<qint16, kNumStatiItem> Stato{}; // -1: state set
    qint16 Cursore = -2;      // -2 resting, -1 normal icon, 0..13 the state shown
    qint16 Key = -1;          // linked key; -1 none
    QString Descrizione;      // tooltip
};

struct RecMappa {
    qint16 IdMappa = 0;
    bool Abilitato = false;
    QString Descrizione;
    QString NomeFile = QStringLiteral("Map.bmp");
    QString Layout = QStringLiteral("Model");
    bool Bmp = true;
    qint16 Livello = 1;
    bool Main = false;
    qint16 NumEventiAttivi = 0; // events counted on the map; never stored
    qint16 NumItem = 0;
    Tabella1<RecItemMappa> Item; // 1..NumItem
};

extern Tabella1<RecMappa> gMappe;
extern qint16 gNumMappe;
// The main map (-1 none) and the map shown in a map window (-1 none).
extern qint16 gMappaPrincipale;
extern qint16 gMappaVisualizzata;
// Display names of the item types 1..12 and of the editor's two item lists.
extern Tabella1<QString> gNomiTipiItem;
extern Tabella1<QString> gNomiListeItem;

// The main-map column of table Mappe, for load and save alike.
inline const QString kColonnaMainMappa = QStringLiteral("MainMappa");

// Defaults of a new map (number n in its description) and of a new item.
void InitMappa(RecMappa& mappa, qint16 n);
void InitItem(RecItemMappa& item);

// Replaces gMappe with the rows of Mappe.MDB and their items; sets the main
// map. A missing database leaves no map. Logs "Error loading Mappa list".
void LoadDatiMappe();
// The items of every map of gMappe. Logs "Error loading Item list".
void LoadItemMappe();
// Writes map n and its items, refreshes the reception window's map list and
// links its items. Logs "Error save Mappa ".
void SaveMappa(qint16 n);
// Rewrites every Item row of map n. Logs "Error save Item Mappa list".
void SaveItemMappa(qint16 n);
// Appends a new enabled map and returns its index.
qint16 AddMappa(const QString& file, qint16 livello);
// An IdMappa that no map uses.
qint16 GetNewIdMappa();
// A copy of a map with its items (states, blink and descriptions left out).
void CopiaMappa(RecMappa& destinazione, const RecMappa& origine);
// Links every item of the map to the first key of its peripheral and sector
// (any sector for sector 0); -1 when none.
void CollegaItemMappa(RecMappa& mappa);
void RicollegaItemMappe();
// The reception window's map list: the enabled maps, description and index.
QList<QPair<QString, qint16>> ElencoMappe();
void AggiornaListaMappe();
void InitTipiItem();

// The Dati text of an item and its reading back (a short text gives zeros).
QString DatiItem(const RecItemMappa& item);
void LeggiDatiItem(RecItemMappa& item, const QString& dati);

// The map index is one of gMappe.
bool MappaValida(qint16 n);

// No map, no main map, nothing shown (tests).
void ResetMappe();

} // namespace velkor
