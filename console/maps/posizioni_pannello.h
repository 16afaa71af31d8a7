// Where the icons of the panels stand: the panel of peripherals, the relay
// panel and the camera panel put their icons in rows from the top-left
// corner below their title panel, every icon starting at the same origin and
// moved right (then onto a new row) past every earlier icon that stands on
// the same place; a label with the icon's short name goes under each icon.
// The limits of the rows are the main window's size (gMainWidth,
// gMainHeight), not the panel's. Every dimension comes from the icon size
// code gDimIcone (console/maps/icone.h). Positions are twips, unscaled.
#pragma once

#include "common/formato.h"
#include "console/base/routine_comuni.h"

#include <QtGlobal>

namespace velkor {

// The dimensions of the panel icons for one size code.
struct MisurePannello {
    double Lato = 480;               // icon side
    double Spazio = 60;              // gap between two icons of a row
    double Passo = 150;              // gap between two rows
    double Margine = 960;            // an icon goes right of another only while Left < main width - Margine
    double SpostaEtichetta = 225;    // the label starts this far left of its icon
    double LarghezzaEtichetta = 950;
    int Carattere = 7;               // label font size
};
// Codes 0..3; any other code is read as 0.
MisurePannello MisureIconePannello(qint16 dimIcone);

// The side of the icons of the relay and camera panels: 480, 320, 240, 160
// twips for codes 0..3 (480 for any other). They stand on the grid of the
// peripheral panel's table all the same.
double LatoIconaPannelloPiccola(qint16 dimIcone);

// The design height of the title panel of the relay and camera panels; their
// first row stands 130 twips below it.
constexpr double kAltezzaTitoloPannelliDispositivi = 735;
constexpr double kDistanzaPrimaRiga = 130;
constexpr double kLeftPrimaIcona = 100;

// One icon of a panel: the index of its owner (a relay card in gSchedeRelay,
// a recorder in gRegistratori), its number there (point, camera), its place,
// and whether it is shown (hidden icons are passed over by the placement).
struct VocePannello {
    qint16 Indice = 0;
    qint16 Numero = 0;
    double Left = 0;
    double Top = 0;
    bool Visibile = true;
};

// Moves icon n (its Left and Top set at the common origin) past the visible
// icons 1..n-1 that stand exactly where it stands: to the right of such an
// icon while its Left is below the main width less the margin; else onto a
// new row (back to its first Left, one row step and one side below that
// icon, and the scan starts again) while its Top is below the main height
// less three sides; else it stays on top of that icon. Nothing for n < 2.
// Any table numbered from 1 whose entries have Left, Top and Visibile: the
// panel of peripherals and the relay and camera panels place alike.
template <typename Tabella>
void PiazzaIconaPannello(Tabella& icone, int n, qint16 dimIcone)
{
    if (n < 2 || !icone.Valido(n))
        return;
    const MisurePannello m = MisureIconePannello(dimIcone);
    auto& nuova = icone[n];
    const double left0 = nuova.Left;
    // Each move lands on a place no earlier icon than i holds, so the scan
    // ends; the bound only guards against a main window too small for a row.
    int giri = 0;
    for (int i = 1; i < n && giri < 100000; ++i, ++giri) {
        const auto& prima = icone[i];
        if (!prima.Visibile || prima.Left != nuova.Left || prima.Top != nuova.Top)
            continue;
        if (nuova.Left < gMainWidth - m.Margine) {
            nuova.Left = prima.Left + m.Spazio + m.Lato;
        } else if (nuova.Top < gMainHeight - 3 * m.Lato) {
            nuova.Left = left0;
            nuova.Top = prima.Top + m.Passo + m.Lato;
            i = 0;
        }
    }
}
void SeEsisteCambiaLeftTop(Tabella1<VocePannello>& voci, int n, qint16 dimIcone);

// Appends the icon of item `numero` of owner `indice` at the panel's origin
// (Left 100, one title panel and 130 twips down) and places it by the rule
// above; returns its number.
int AggiungiVocePannello(Tabella1<VocePannello>& voci, qint16 indice, qint16 numero, qint16 dimIcone);

// The label under an icon: Left and width, Top (side + side / 40 below the
// icon's top) and font size.
struct PostoEtichettaPannello {
    double Left = 0;
    double Top = 0;
    double Larghezza = 0;
    int Carattere = 0;
};
PostoEtichettaPannello EtichettaSottoIcona(double left, double top, qint16 dimIcone);
PostoEtichettaPannello AggiustaDescrBreve(const VocePannello& voce, qint16 dimIcone);

} // namespace velkor
