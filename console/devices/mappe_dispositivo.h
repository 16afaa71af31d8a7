// The map placements that a device editor keeps for its device (a panel
// relay, a camera; the sensor-like records of the sensor editors): up to four
// pictures of the data folder's map/ with a position in twips on each. The
// editors offer them only while the maps are not kept in the maps database
// (gMappeSuDatabase 0); once the console runs they always are, and the map
// tabs stay hidden.
#pragma once

#include "common/attivazione_automatica.h"
#include "common/formato.h"

#include <QStringList>

namespace velkor {

struct TSensore;

constexpr int kMaxMappeDispositivo = 4;
// Where a picture just chosen places the device, in twips.
constexpr float kPosizioneMappaNuova = 100;

// Whether the editors offer their map placements.
bool MappeDispositivoOfferte();

// The names an editor's map list shows: the placements in order, up to the
// first without a picture.
QStringList NomiMappeDispositivo(const Tabella1<TMappaDevice>& mappe, qint16 numMappe);
QStringList NomiMappeSensore(const TSensore& s);

// The file chooser's take: placement `posizione` gets picture `nome` at 100,
// 100; `aggiungi` first makes room for one more placement. A position outside
// the placements (or beyond four) changes nothing.
void PosaMappaDispositivo(Tabella1<TMappaDevice>& mappe, qint16& numMappe, qint16 posizione, bool aggiungi,
                          const QString& nome);
void PosaMappaSensore(TSensore& s, qint16 posizione, const QString& nome);
// Takes placement `posizione` out; the later ones move up one place.
void TogliMappaDispositivo(Tabella1<TMappaDevice>& mappe, qint16& numMappe, qint16 posizione);

// The four map buttons of an editor listing `elencate` maps: add while fewer
// than four are listed, change, remove and open while one at least is.
struct BottoniMappe {
    bool Aggiungi = false;
    bool Altri = false;
};
BottoniMappe StatoBottoniMappe(int elencate);

} // namespace velkor
