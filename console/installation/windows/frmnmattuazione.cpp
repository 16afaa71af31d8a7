#include "console/installation/windows/frmnmattuazione.h"

#include "common/windows/custode_finestre.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/editori_uscite.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/windows/frmimpperiferiche.h"

namespace velkor {

namespace {
IstanzaEditore<FrmNmAttuazione> g_nmAttuazione;
} // namespace

FrmNmAttuazione* FrmNmAttuazione::Mostra(QWidget* chiamante)
{
    FrmNmAttuazione* f = g_nmAttuazione.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

FrmNmAttuazione* FrmNmAttuazione::Esistente()
{
    return g_nmAttuazione.Esistente();
}

FrmNmAttuazione::FrmNmAttuazione()
    : PromptElemento("FrmNmAttuazione", 636, 636, 696)
{
}

bool FrmNmAttuazione::Accetta(qint16 elemento, qint16 codice)
{
    return AccettaAttuazione(elemento, codice);
}

void FrmNmAttuazione::ApriEditore(QWidget* chiamante)
{
    // The relay editor gives the peripheral editor back when it closes; one
    // that does not open gives it back now.
    auto aggiorna = [] {
        if (FrmImpPeriferiche* editor = FrmImpPeriferiche::Esistente())
            editor->CaricaListe();
    };
    if (!MostraFrmImpRele(chiamante, aggiorna))
        RestituisciFinestra(chiamante);
}

} // namespace velkor
