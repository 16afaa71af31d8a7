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
#include <functional>

class QGroupBox;
class QWidget;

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
void TogliMappaSensore(TSensore& s, qint16 posizione);

// How an editor's map tab reads and changes the placements it edits, and
// opens the placing window on one of them.
struct AccessoMappe {
    std::function<QStringList()> Nomi;
    std::function<void(qint16 posizione, bool aggiungi, const QString& nome)> Posa;
    std::function<void(qint16 posizione)> Togli;
    std::function<void(qint16 posizione)> Apri;
};
// The placements 1..`numMappe` of a device's work copy (which must live as
// long as the tab).
AccessoMappe AccessoMappeDispositivo(Tabella1<TMappaDevice>& mappe, qint16& numMappe,
                                     std::function<void(qint16 posizione)> apri);
// The placements of the sensor-like record that `voce` finds when asked (null:
// none, the tab shows no placement and changes nothing).
AccessoMappe AccessoMappeSensore(std::function<TSensore*()> voce, std::function<void(qint16 posizione)> apri);

// The map tab for the editors of the installation's folder (defined by the
// windows layer, console/devices/windows/scheda_mappe.cpp): a frame FrmMappe
// on `editore`, named `richiedente` in the chooser's log; its list refilled
// from the placements; the placing window it opened closed with its editor.
QGroupBox* CreaSchedaMappe(QWidget* editore, const QString& richiedente, AccessoMappe accesso);
void LoadSchedaMappe(QGroupBox* scheda);
void ChiudiPiazzamentoSchedaMappe(QGroupBox* scheda);

// The four map buttons of an editor listing `elencate` maps: add while fewer
// than four are listed, change, remove and open while one at least is.
struct BottoniMappe {
    bool Aggiungi = false;
    bool Altri = false;
};
BottoniMappe StatoBottoniMappe(int elencate);

} // namespace velkor
