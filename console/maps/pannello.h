// The panel of peripherals (FrmPannello, window id 7): one icon per on-line
// peripheral of this station bound to a link, whose picture shows every
// 500 ms the most important state found among the peripheral's sectors
// (alternating with a second state while it is in alarm or fire), its short
// name under it, and, for the peripheral last pressed, a strip along the
// bottom with one icon per sector (1..8) that steps through that sector's
// active states.
//
// This module holds the panel as the window draws it: the icons' places,
// labels, keys and states, the strip, and what a click does. The window
// (console/maps/windows/frmpannello.h) draws it and forwards the clicks; its
// timer calls TickPannello. Places and sizes are twips; the placement follows
// the main window's size (gMainWidth, gMainHeight), not the panel's.
#pragma once

#include "common/formato.h"
#include "console/base/routine_comuni.h"
#include "console/maps/icone.h"
#include "console/maps/posizioni_pannello.h"

#include <QString>
#include <array>

namespace velkor {

// True from the load of the window to its unload.
extern bool gFrmPannelloAperto;
// The key chosen in the panel: a peripheral's key, or after a sector click
// that sector's key; the current unit of window id 7 on the window stack.
extern qint16 gKeyPannello;
// True while the panel click window was opened from a sector icon.
extern bool gModoSettore;

// The title panel's height and the first row's distance below it.
constexpr double kAltezzaTitoloPannello = 732;
constexpr double kAltezzaStrisciaPannello = 615;
constexpr double kPrimaRigaPannello = 130;
// The panel icon of a peripheral without an active state.
constexpr qint16 kStatoNormalePannello = 12;
constexpr qint16 kStatoAttesaTacitazione = 13;
// Sector places of the strip.
constexpr int kPostiStriscia = 8;
// Left of the number labels Label1(0..8) (the ninth marks the place after
// sector 8) and of the sector icons ImgSetPannello(0..7).
constexpr std::array<double, 9> kLeftNumeriStriscia = {120, 840, 1560, 2280, 3000, 3720, 4320, 4920, 5640};
constexpr std::array<double, 8> kLeftIconeStriscia = {320, 1080, 1800, 2520, 3240, 3960, 4560, 5160};

struct IconaPannello {
    double Left = 100;
    double Top = 0;
    qint16 State = kStatoNormalePannello; // the panel icon shown, 0..13
    qint16 Key = -1;                      // the peripheral's first usable key
    bool Visibile = false;
    // The label under the icon.
    QString Breve;
    double EtichettaLeft = 0;
    double EtichettaTop = 0;
    double EtichettaLarghezza = 0;
    int EtichettaFont = 7;
};

struct PannelloPeriferiche {
    Tabella1<IconaPannello> Icone; // 1..N
    // The strip: per sector place 1..8 (index 0 unused), shown and its state
    // (-1: no active state, general icon 12).
    std::array<bool, kPostiStriscia + 1> SettoreVisibile{};
    std::array<qint16, kPostiStriscia + 1> StatoSettore{};
    bool StrisciaVisibile = false;
    QString PerifericaSelezionata;
    double LeftPerifericaSelezionata = 120;
};
extern PannelloPeriferiche gPannello;

// ---- building --------------------------------------------------------------------------------

// The icons anew (ScaricaPannello, CaricaPannello).
void RefreshPannello();
// After a terminal's panel list changed: the panel of peripherals, when open,
// with its sector strip hidden and its icons rebuilt, and the server overview
// editor, when open, with its icons placed again.
void RicaricaPannelliPeriferiche();
// One icon per on-line peripheral bound to a link, placed in list order; an
// icon whose first usable key is missing or removed keeps its place hidden.
void CaricaPannello();
void ScaricaPannello();
// The placement rule of icon n: to the right of an earlier icon standing on
// its place while there is room in the row, else the next row.
void SeEsisteCambiaLeftTop(int n);
// The label of icon n under it.
void AggiustaDescrBreve(int n);

// ---- states ----------------------------------------------------------------------------------

// Whether a class of state is present on any live key of sectors
// 1..MaxSettori of the icon's peripheral: 13 awaiting silencing, 11 event
// 113, 12 event 111, 4 event 115, any other code 1..gMaxCodEvento that event.
bool QualcunoIn(qint16 codice, int icona);
// Every icon's state, one step of the chain.
void ScalaStatiPannello();
// Every shown sector of the strip one state further.
void ScalaStatiSettori();
// The 500 ms tick: both steps, errors logged once ("error FrmPannello:Timer"),
// then the window redraws.
void TickPannello();

// ---- the strip and the operator's clicks ------------------------------------------------------

// The strip for the peripheral of gKeyPannello.
void MostraSettori();
// The strip hidden; gModoSettore cleared.
void NascondiSettori();
// A press on icon k (its peripheral named in the strip), a drag passing over
// it (the name stays).
void PremiIconaPannello(int k);
void TrascinaSuIconaPannello(int k);
// A double click on icon k: gKeyPannello its key. A click on sector place s:
// gKeyPannello that sector's key and sector mode; false (nothing) while no
// peripheral was chosen or the sector has no key.
void DoppioClickIconaPannello(int k);
bool ClickSettorePannello(int settore);

// The panel's part of the event display: while the panel click window is
// visible, an event of key k and code `codice` that concerns gKeyPannello
// (the same unit in sector mode, the same peripheral otherwise) refreshes
// its event list.
void PannelloAggiorna(qint16 key, qint16 codice);

// The panel closed, its globals back to the start (tests).
void ResetPannello();

} // namespace velkor
