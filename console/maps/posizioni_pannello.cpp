/*
 * Supplies icon and label dimensions by size code and places new panel entries. A new entry is
 * appended at the common origin, then moved past the earlier ones, so the order of insertion
 * decides the layout. Labels are worked out from the final icon position.
 */
#include "console/maps/posizioni_pannello.h"

#include "console/base/routine_comuni.h"

#include <array>

namespace velkor {

namespace {

constexpr std::array<MisurePannello, 4> kMisurePannello = {{
    {480, 60, 150, 960, 225, 950, 7},
    {400, 90, 170, 1200, 210, 800, 6},
    {320, 130, 190, 960, 200, 700, 6},
    {240, 150, 210, 720, 180, 600, 5},
}};

constexpr std::array<double, 4> kLatiPannelloPiccoli = {480, 320, 240, 160};

} // namespace

MisurePannello MisureIconePannello(qint16 dimIcone)
{
    // The range test comes before the cast, so a negative code falls back to row 0 too.
    return kMisurePannello[dimIcone >= 0 && dimIcone <= 3 ? static_cast<size_t>(dimIcone) : 0];
}

double LatoIconaPannelloPiccola(qint16 dimIcone)
{
    return kLatiPannelloPiccoli[dimIcone >= 0 && dimIcone <= 3 ? static_cast<size_t>(dimIcone) : 0];
}

void SeEsisteCambiaLeftTop(Tabella1<VocePannello>& voci, int n, qint16 dimIcone)
{
    PiazzaIconaPannello(voci, n, dimIcone);
}

int AggiungiVocePannello(Tabella1<VocePannello>& voci, qint16 indice, qint16 numero, qint16 dimIcone)
{
    VocePannello v;
    v.Indice = indice;
    v.Numero = numero;
    v.Left = kLeftPrimaIcona;
    v.Top = kAltezzaTitoloPannelliDispositivi + kDistanzaPrimaRiga;
    const int n = voci.Aggiungi(v);
    // With code 0 and a wide enough window, the second icon moves from Left 100 to 100 + 60 + 480
    // = 640.
    SeEsisteCambiaLeftTop(voci, n, dimIcone);
    return n;
}

PostoEtichettaPannello EtichettaSottoIcona(double left, double top, qint16 dimIcone)
{
    const MisurePannello m = MisureIconePannello(dimIcone);
    PostoEtichettaPannello e;
    e.Left = left - m.SpostaEtichetta;
    e.Larghezza = m.LarghezzaEtichetta;
    e.Carattere = m.Carattere;
    // With side 480 the label starts 492 below the icon's top.
    e.Top = top + m.Lato + m.Lato / 40;
    return e;
}

PostoEtichettaPannello AggiustaDescrBreve(const VocePannello& voce, qint16 dimIcone)
{
    return EtichettaSottoIcona(voce.Left, voce.Top, dimIcone);
}

} // namespace velkor
