// The icon store: the small pictures with which the maps, the panels, the
// reception window, the site card and the sensor type window show states.
// Four kinds of icon (unit states, sensor types, general states, relays),
// each a table of entries with the operator's picture file and caption, kept
// in cfgico.mdb of the data folder; the pictures themselves live here and
// every window copies them. An entry without a picture file of its own shows
// the default picture of its kind: the fixed pictures Img(0..24) and Default
// shipped with the program. This module also owns the console-wide icon size
// code and the placement of the label that names an icon under the mouse.
#pragma once

#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

namespace velkor {

namespace TipoIcona {
constexpr qint16 Pannello = 1; // unit states of the panel of peripherals, 0..13
constexpr qint16 Sensori = 2;  // one per sensor type, 0..20
constexpr qint16 Generale = 3; // general states of map items and the reception legend, 0..13
constexpr qint16 Relay = 6;    // 0 on, 1 off
} // namespace TipoIcona

// Highest index of a kind: 13 for kinds 1 and 3, 20 for kind 2, 1 for kind 6,
// 0 for any other.
qint16 TopIcone(qint16 tipo);

// One entry of a kind's table.
struct IconaCfg {
    QString Descrizione; // state caption or sensor type name
    QString FileIcone;   // the operator's picture file; "" for the default
};

extern std::vector<IconaCfg> gIconePannello; // 0..13
extern std::vector<IconaCfg> gIconeSensori;  // 0..20
extern std::vector<IconaCfg> gIconeGenerali; // 0..13
extern std::vector<IconaCfg> gIconeRelay;    // 0..1
// The table of a kind; null for another kind.
std::vector<IconaCfg>* TabellaIcone(qint16 tipo);

// Icon size code 0..3 (48, 32, 24, 16 pixels) of every map and panel window.
extern qint16 gDimIcone;
// The side in twips of a map item icon for a size code: 480, 400, 320, 240;
// -1 for another code (the icon keeps its size).
double LatoIconaMappa(qint16 dimIcone);

// ---- the store's pictures ------------------------------------------------------------

constexpr int kNumImmaginiFisse = 25; // Img(0..24)
// A fixed picture Img(n); a null picture outside 0..24.
QPixmap ImmagineFissa(int n);
// The neutral picture Default.
QPixmap ImmagineDefault();
// The store picture of a kind and index (iPannello, iSensori, iGenerale,
// iRelay); a null picture outside the kind's range or for another kind.
QPixmap IconaStore(qint16 tipo, qint16 indice);
// The general-state icon n (0..13) of the store; a null picture outside.
QPixmap IconaGenerale(qint16 n);

// A picture or drawing name from a database, as a path under the data
// folder (icons/ for names ending in "ico", map/ otherwise). A name that is
// not a bare file name (a path separator, ":" or "..") is refused: "" and a
// line in the error log naming `chi`. "" also for names shorter than 4
// characters.
QString PercorsoImmagineSicuro(const QString& nome, const QString& chi);

// ---- start-up and set-up -------------------------------------------------------------

// gDimIcone from cfg.MDB (0 when it cannot be read). Logs "error LoadCfgDimIcone".
void LoadCfgDimIcone();
// Stores gDimIcone in cfg.MDB. Logs "error SaveCfgDimIcone".
void SaveCfgDimIcone();
// Creates the store's picture arrays, each at its default picture.
void LoadControlliIcone();
// Loads kinds 1, 6, 2 and 3 from cfgico.mdb: every entry first cleared to its
// default, then the kind's rows applied. Logs "errore LoadIcone".
void LoadIcone();
// The picture of one entry: its file, or the default when it has none or the
// file cannot be read (the file name is then forgotten).
void CaricaIcona(qint16 tipo, qint16 indice);
// Writes a kind's table to cfgico.mdb, one row per index (three blanks for
// an empty text); kind 3 also refreshes the reception window. Logs "error saveicone".
void SaveIcone(qint16 tipo);
// The store picture of a kind and index for a window's picture control.
QPixmap SetIcona(qint16 indice, qint16 tipo);
// The picture of an entry without a file of its own: the fixed picture of its
// kind and index (general, panel and relay icons) or the default picture.
QPixmap IconaPredefinita(qint16 tipo, qint16 indice);
// The set-up windows' confirmation: the kind's entries take the names and
// files given (one per index; missing ones are left as they are), each
// picture is loaded from its file, and the kind is written (SaveIcone).
void LeggiIconeDaForm(qint16 tipo, const std::vector<IconaCfg>& voci);
// The general-state pictures to the reception window (through the port the
// shell fills, PorteMappe).
void CopiaIconeRicezione();

// ---- icon labels ------------------------------------------------------------------------

// The last label number shown.
extern qint32 gUltimaEtichetta;

// A label shown under an icon: its caption, place and size in twips.
struct EtichettaIcona {
    QString Testo;
    double Top = 0;
    double Left = 0;
    double Larghezza = 0;
    double Altezza = 0;
    bool Visibile = false;
};

// The name of sensor type n in the sensor-type icon table; "" outside it.
QString DescrizioneTipoSensore(qint16 NTipo);
// The caption of the label of icon `numero` of a kind: 1 the unit name of key
// `numero`, 3 the name of general state `numero` ("???" for an unknown one),
// 4 the display name of key `numero`, 5 the description of object `numero` of
// the per-device placing window, 6 of the relay point and 8 of the camera of
// entry `numero` of the relay and camera panels, 10 and 11 the description of
// item `numero` of the map being edited, 12 and 13 of item `numero` of the
// map shown; "" for kinds whose windows are not there.
QString TestoEtichettaIcona(qint16 tipo, qint32 numero);
// Shows the label of an icon at (top, left) of side `lato` under it: nothing
// when it already shows that number; otherwise the caption of the kind,
// measured by `misura`, placed under the icon (above it when it would leave
// the bounds at the bottom), centred on it and kept inside the bounds at the
// sides. The bounds are `limiti` when given, else the main window.
void MostraEtichettaIcona(EtichettaIcona& etichetta, qint32 numero, double top, double left, double lato, qint16 tipo,
                          const std::function<QSizeF(const QString&)>& misura, QSizeF limiti = {});

// Every table, picture and the size back to the start (tests).
void ResetIcone();

} // namespace velkor
