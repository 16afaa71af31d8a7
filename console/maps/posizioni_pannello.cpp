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
    return kMisurePannello[dimIcone >= 0 && dimIcone <= 3 ? static_cast<size_t>(dimIcone) : 0];
}

double LatoIconaPannelloPiccola(qint16 dimIcone)
{
    return kLatiPannelloPiccoli[dimIcone >= 0 && dimIcone <= 3 ? static_cast<size_t>(dimIcone) : 0];
}

void SeEsisteCambiaLeftTop(Tabella1<VocePannello>& voci, int n, qint16 dimIcone)
{
    if (n < 2 || !voci.Valido(n))
        return;
    const MisurePannello m = MisureIconePannello(dimIcone);
    VocePannello& nuova = voci[n];
    const double left0 = nuova.Left;
    int i = 1;
    while (i < n) {
        const VocePannello& altra = voci[i];
        if (!altra.Visibile || altra.Left != nuova.Left || altra.Top != nuova.Top) {
            ++i;
            continue;
        }
        if (nuova.Left < gMainWidth - m.Margine) {
            nuova.Left = altra.Left + m.Spazio + m.Lato;
            ++i;
        } else if (nuova.Top < gMainHeight - 3 * m.Lato) {
            nuova.Left = left0;
            nuova.Top = altra.Top + m.Passo + m.Lato;
            i = 1;
        } else {
            ++i;
        }
    }
}

int AggiungiVocePannello(Tabella1<VocePannello>& voci, qint16 indice, qint16 numero, qint16 dimIcone)
{
    VocePannello v;
    v.Indice = indice;
    v.Numero = numero;
    v.Left = kLeftPrimaIcona;
    v.Top = kAltezzaTitoloPannelliDispositivi + kDistanzaPrimaRiga;
    const int n = voci.Aggiungi(v);
    SeEsisteCambiaLeftTop(voci, n, dimIcone);
    return n;
}

PostoEtichettaPannello AggiustaDescrBreve(const VocePannello& voce, qint16 dimIcone)
{
    const MisurePannello m = MisureIconePannello(dimIcone);
    PostoEtichettaPannello e;
    e.Left = voce.Left - m.SpostaEtichetta;
    e.Larghezza = m.LarghezzaEtichetta;
    e.Carattere = m.Carattere;
    e.Top = voce.Top + m.Lato + m.Lato / 40;
    return e;
}

} // namespace velkor
