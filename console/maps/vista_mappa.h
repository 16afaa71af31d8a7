// The map shown: VisualizzaMappa, the one way a map reaches the screen, and
// what the map window shows of it, computed here so that the window only
// draws it: which item icons are visible and with which picture, the
// reception lines of the units on the map (oldest first) with their zone
// keys, the legend of the event categories present, the tour controls, and
// the live state of every item with its blinking. Bitmap maps show in
// frmMappaBmp (window id 24), drawing maps in frmMappaDwg (25); both draw
// this same state (console/maps/windows).
//
// Item states: after every event or restore of a unit on the shown map each
// item gets one flag per general state; a point lights only while a reception
// line of that point and code is listed, a unit item shows every active event
// of its key. The 500 ms blink steps each item through the icons of its set
// states.
#pragma once

#include "console/maps/mappe.h"

#include <QPixmap>
#include <QString>
#include <array>
#include <vector>

namespace velkor {

// The current map of the map windows and their command target.
struct RecMappaCorrente {
    qint16 Key = -1;      // command target: the key of the item last clicked
    qint16 Priorita = 0;  // level of the event that opened the map (always 0)
    qint16 Mappa = -1;    // the map shown
    qint16 Periferica = 0;
    qint16 Slot = 0;      // above 0 when a point of a slot line is the target
    qint16 Linea = 0;
};
extern RecMappaCorrente gMappaCorrente;
// The item last clicked and its companion number (its key; for a camera the
// recorder's id).
extern qint16 gItemSelezionato;
extern qint16 gNumeroSelezionato;
// The map windows are open.
extern bool gFrmMappaBmpAperta;
extern bool gFrmMappaDwgAperta;

// The picture an item icon shows: its normal icon, or a state icon 0..13.
constexpr qint16 kIconaNormale = -1;
constexpr int kNumLegenda = 12; // legend images Img(0..11)

// What the map window shows.
struct VistaMappa {
    qint16 Mappa = -1;
    bool Bmp = true;
    QString Titolo;
    QString PercorsoImmagine; // checked path of the picture or drawing; "" none
    QString Layout;           // drawing maps: the group shown ("Model": all)
    double LatoIcona = 480;   // twips
    // Per item 1..NumItem (index 0 unused): shown, and the picture shown.
    std::vector<bool> Visibile;
    std::vector<qint16> Immagine;
    // The reception lines of the units on the map, oldest first, with the key
    // of each; the zone keys and codes alongside.
    QStringList ListaEventi;
    QList<qint16> KeyEventi;
    QStringList ListaZone;
    QList<qint16> CodiciZone;
    int EventoSelezionato = -1;
    std::array<bool, kNumLegenda> Legenda{};
    // Tour controls.
    bool LedGiroVisibile = false;
    int NumMappeInCoda = 0;
    bool AvvioGiroVisibile = false;
    bool StopGiroVisibile = false;
    bool Abilitata = true;
};
extern VistaMappa gVistaMappa;

// The picture of item i of the shown map as it is now.
QPixmap ImmagineItem(qint16 i);
// The normal icon of an item.
QPixmap IconaNormaleItem(const RecItemMappa& item);

// Shows map n with priority 0: nothing for -1, 0 or an index above the map
// count. Bitmap maps in the bitmap window, drawing maps in the drawing window.
void VisualizzaMappa(qint16 mappa);
qint16 MappaVisualizzata();
qint16 PrioritaMappaCorrente();
// A map window (bitmap or drawing) is open.
bool MappaFinestraAperta();
// After an event or restore of the key: the open map window refreshes its
// lists, legend and states when an item of the shown map is linked to it.
void MappaAggiorna(qint16 key);

// The steps of a display, on the shown map.
void PosizionaItem(RecMappa& mappa);
void SetDescrItem(RecMappa& mappa);
void CaricaEventiMappa(const RecMappa& mappa);
void MostraLegenda(const RecMappa& mappa);
void CalcolaStatiItem(RecMappa& mappa);
void LampeggiaItem(RecMappa& mappa);
void AggiornaMappaSettore(RecMappa& mappa, qint16 key);

// One blink step of the shown map (the 500 ms timer of the map window).
// Errors are logged "frmMappaBmp:timer1" (the drawing window: "frmmappa:timer1").
void TickLampeggio();
bool LampeggioAttivo();

// The window: closed (by the operator or the console), disabled while a click
// or command window is over it, enabled again by the window stack.
void ChiudiMappaAttiva();
void DisabilitaMappa();
void RiabilitaMappa();

// A click on item i: the left button opens what the item stands for (within
// the operator's rights, after his password where they ask for it), the right
// button the unit's click window.
void ClickItem(qint16 i, bool destro);

// The line and the slot of the point of the current map that the operator
// clicked (gMappaCorrente); false when no map point is current.
bool PuntoMappaCorrente(qint16& linea, qint16& slot);

// The legacy per-device map window is open: never on this console, whose
// maps come from the maps database.
bool MappaLegacyAperta();

// Nothing shown, no window, no timer (tests).
void ResetVistaMappa();

} // namespace velkor
