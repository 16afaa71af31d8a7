/*
 * Builds the diagnostic window and manages its one instance through g_finestraTvl, which the free
 * functions use to show, look up and unload it. The list is prepared with DebugTavelo, and the
 * same source is passed again when the window is unloaded.
 */
#include "drivers/tavelo/windows/frmdebugtvl.h"

#include "common/windows/lista_diagnostica.h"
#include "common/windows/tasto_esc.h"
#include "drivers/tavelo/debug_tavelo.h"

#include <QPushButton>

namespace velkor {

namespace {

FinestraDiagnosticaUnica<FRMDEBUGTVL> g_finestraTvl;

} // namespace

FRMDEBUGTVL::FRMDEBUGTVL()
{
    CloseDebug = new QPushButton(QStringLiteral("Close"), this);
    PulsanteEsc(this, CloseDebug);
    // CloseDebug must exist by now, because it is handed over here.
    ListaDebug = PreparaFinestraDiagnosticaConPulsanti(this, QStringLiteral("FRMDEBUGTVL"), QStringLiteral("TEST TAVELO"),
                                                       DebugTavelo(), {CloseDebug});
    connect(CloseDebug, &QPushButton::clicked, this, &QWidget::hide);
}

void MostraFrmDebugTvl() { g_finestraTvl.Mostra(); }

FRMDEBUGTVL* FrmDebugTvlCaricata() { return g_finestraTvl.Caricata(); }

void ScaricaFrmDebugTvl() { g_finestraTvl.Scarica(DebugTavelo()); }

} // namespace velkor
