/*
 * Gives the shared prompt PromptElemento the parts that belong to a zone element: AccettaElemento
 * as the check of the two numbers, and frmSens as the editor that follows. A single instance is
 * kept in g_nmElemento.
 */
#include "console/installation/windows/frmnmelemento.h"

#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/frmsens.h"

namespace velkor {

namespace {
IstanzaEditore<FrmNmElemento> g_nmElemento;
} // namespace

FrmNmElemento* FrmNmElemento::Mostra(QWidget* chiamante)
{
    FrmNmElemento* f = g_nmElemento.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

FrmNmElemento* FrmNmElemento::Esistente()
{
    return g_nmElemento.Esistente();
}

FrmNmElemento::FrmNmElemento()
    : PromptElemento("FrmNmElemento", 696, 484, 696)
{
}

bool FrmNmElemento::Accetta(qint16 elemento, qint16 codice)
{
    // The verdict is kept while the lists are reloaded, so the reload can take place in both cases
    // before the caller learns the result.
    const bool accettato = AccettaElemento(elemento, codice);
    // A zone entry appended here is listed even when the element is refused.
    if (FrmImpPeriferiche* editor = FrmImpPeriferiche::Esistente())
        editor->CaricaListe();
    return accettato;
}

void FrmNmElemento::ApriEditore(QWidget* chiamante)
{
    frmSens::Mostra(chiamante);
}

} // namespace velkor
