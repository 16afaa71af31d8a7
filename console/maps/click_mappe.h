// The click windows of the maps and of the panel of peripherals: what the
// operator may do on the point or unit he clicked.
//
//   FrmClickRele         a left click on an output item (types 1..6): the
//                        commands of the item's type (window id 27);
//   FrmClickSensore      a left click on a sensor item (types 7..9): its
//                        states, exclude, include, analogue values (id 13);
//   FrmClickperiferica   a right click on a map item: the other maps of the
//                        unit, its site card, commands, remote controls (id 26);
//   PanClickperiferica   a double click on the panel of peripherals (or a
//                        click on a sector): the unit's reception lines, its
//                        sector, its map, card, commands, remote controls.
//
// This module decides what the windows show and queues what their buttons
// ask for; the windows (console/maps/windows) only draw and forward clicks.
// Commands go to NuovoComandoInCoda with the code of the operator logged in
// and this workstation's station code, or through the password window with a
// pending code (81, 151, 152, 153, 23, 25) when the operator's rights ask for
// the password again. The windows are reached through PorteClickMappe, which
// the shell fills at start-up.
#pragma once

#include "console/maps/mappe.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace velkor {

// -1 style open flags: true while the window is loaded.
extern bool gClickReleAperta;
extern bool gClickSensoreAperta;
extern bool gClickPerifericaAperta;

// ---- the ports the windows fill ------------------------------------------------------

struct PorteClickMappe {
    // The map click windows opened for the clicked item; false when none opened.
    std::function<bool()> MostraClickRele = [] { return false; };
    std::function<bool()> MostraClickSensore = [] { return false; };
    std::function<bool()> MostraClickPeriferica = [] { return false; };
    // Their unloads (ChiudiReleClickAttiva, ChiudiSensoreClickAttiva,
    // ChiudiPerifericaClickAttiva).
    std::function<void()> ChiudiClickRele = [] {};
    std::function<void()> ChiudiClickSensore = [] {};
    std::function<void()> ChiudiClickPeriferica = [] {};
    // The panel click window: visible; its event list refilled; closed by
    // its own close button (ChiudiPanClickPeriferica).
    std::function<bool()> PanClickVisibile = [] { return false; };
    std::function<void()> LoadEventiPannello = [] {};
    std::function<void()> ChiudiPanClick = [] {};
    // The panel of peripherals: rebuilt (RefreshPannello), its sector strip
    // hidden (NascondiSettori); nothing while it is closed.
    std::function<void()> RefreshPannello = [] {};
    std::function<void()> NascondiSettori = [] {};
    // The server overview editor: its icons taken off and those of this
    // workstation's server placed again; nothing while it is closed.
    std::function<void()> RicaricaMappaPeriferiche = [] {};
};
PorteClickMappe& FinestreClickMappe();
void CablaPorteClickMappe(const PorteClickMappe& porte);
void ResetPorteClickMappe();

// ---- what the rest of the console calls ------------------------------------------------

// The click windows of a map item (gItemSelezionato of the map shown, key
// gMappaCorrente.Key): the unit (right button), an output (items 1..6, also
// after the password of pending code 81), a sensor (items 7..9). False when
// none opened.
bool MostraClickPeriferica();
bool MostraClickRele();
bool MostraClickSensore();
// Closes the open click window of the maps: the sensor one, else the output
// one, else the unit one (before an event shows another map).
void ChiudiClickMappa();
// Closes whichever of the three map click windows and the panel click window
// is open (a terminal's panel list cleared).
void ChiudiFinestreClick();
// The key of the current map, the point number of its selected item and the
// item's zone key; false when no item of the map shown is selected.
bool ElementoMappaSelezionato(qint16& key, qint16& item, QString& chiaveZona);

// The item clicked on the map shown; null when there is none.
const RecItemMappa* ItemSelezionato();
// The point number an item's zone address holds for its type: the zone
// number (types 1, 2), the kind-3 part (3), the kind-4/5 part (4, 5), the
// number of kinds 6..9 (6..9); 0 for any other item.
qint16 NumeroPuntoItem(const RecItemMappa& item);

// ---- the output click window ------------------------------------------------------------

enum class PulsanteRele { Attiva, Disattiva, Escludi, Includi };

struct StatoClickRele {
    QString Titolo;
    bool AttivaVisibile = false;
    bool DisattivaVisibile = false;
    bool EscludiVisibile = false;
    bool IncludiVisibile = false;
    qint16 TestoAttiva = 256;    // language texts of the two captions
    qint16 TestoDisattiva = 257;
    qint16 MappaInferiore = 0;   // 0 none
    qint16 MappaSuperiore = -1;  // -1 none
};
// SetButton and the neighbour maps, for the item clicked.
StatoClickRele PreparaClickRele();
// The command of a button on an item of that type, on the type 7..10 family
// (orbex) or another; 0 for none.
qint16 ComandoClickRele(qint16 tipoItem, bool orbex, PulsanteRele pulsante);
// The button's command for the item clicked, queued; false when the button
// has none (type 6, or no item).
bool EseguiClickRele(PulsanteRele pulsante);

// ---- the sensor click window ------------------------------------------------------------

enum class PulsanteSensore { Escludi, Includi, Valori };

// The state panels StatoSensore(0..5) and the event codes they stand for.
constexpr std::array<qint16, 6> kCodiciStatoSensore = {12, 11, 10, 3, 14, 117};

struct StatoClickSensore {
    QString Titolo;
    std::array<bool, 6> StatoSensore{};
    bool EscludiVisibile = false;
    bool EscludiAbilitato = true;
    bool IncludiVisibile = false;
    bool IncludiAbilitato = true;
    bool ValoriVisibile = false;
    qint16 MappaInferiore = 0;
    qint16 MappaSuperiore = -1;
};
// The point's state and the buttons the operator may use, for the item clicked.
StatoClickSensore PreparaClickSensore();
// The button on the item clicked: the family's command, or the password
// window with the pending code when the operator's rights ask for it. True
// when it opened a window (the password window).
bool EseguiClickSensore(PulsanteSensore pulsante);

// ---- the zoom and reduce buttons of both map click windows --------------------------------

// Shows the map (no tour); nothing for a map that is none.
void MostraMappaVicina(qint16 mappa);

// ---- the unit click windows (map and panel) -------------------------------------------------

struct MappaUnita {
    QString Descrizione;
    qint16 Mappa = 0;
};
// Every enabled map other than the one shown with an item linked to the key,
// in map order.
QList<MappaUnita> LoadListaMappe(qint16 key);
// The remote-control button is hidden on the Brisko, Orbex and Tavelo families.
bool TelecomandiVisibili(qint16 key);
// The remote-control button: with pending code `inAttesa` (23 from the map,
// 25 from the panel) the password window when the rights of category 3 on
// the current key ask for it, else the remote-control window. True when a
// window opened.
bool ApriTelecomandiClick(qint16 inAttesa);

// ---- the panel click window ------------------------------------------------------------------

// The caption: the display name of gKeyPannello's unit in sector mode, its
// peripheral's name otherwise.
QString TitoloPanClick();
// The sector options 1..8 shown (index 0 unused): none in sector mode, else
// those whose sector has a live key.
std::array<bool, 9> SettoriPanClick();
// Selecting sector option s: gKeyPannello becomes that sector's key of the
// same peripheral (nothing when it has none).
void SelezionaSettorePanClick(qint16 settore);
// The keys whose reception lines the window lists: gKeyPannello in sector
// mode, else the live keys of sectors 1..MaxSettori of its peripheral.
QList<qint16> KeysPanClick();
// Whether a reception line of key k and code `codice` belongs to the keys:
// one of them is k, or one is of the same peripheral as k and the code
// concerns every sector.
bool DellaCentrale(qint16 k, const QList<qint16>& keys, qint16 codice);

struct RigaEventoPannello {
    QString Testo;
    int Indice = 0; // the reception line's index
};
// The reception lines of KeysPanClick, newest first.
QList<RigaEventoPannello> EventiPannello();

// Globals and ports back to their start (tests).
void ResetClickMappe();

} // namespace velkor
