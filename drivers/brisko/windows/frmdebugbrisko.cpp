/*
 * Builds the driver's diagnostic window and gives access to its single instance. The lines and the
 * pause live in DebugBrisko(), not in the window, so they are shared with the driver code that
 * adds them.
 */
#include "drivers/brisko/windows/frmdebugbrisko.h"

#include "common/windows/lista_diagnostica.h"
#include "common/windows/tasto_esc.h"
#include "drivers/brisko/debug_brisko.h"

#include <QPushButton>

namespace velkor {

namespace {

FinestraDiagnosticaUnica<FRMDEBUGBRISKO> g_finestraBrisko;

} // namespace

FRMDEBUGBRISKO::FRMDEBUGBRISKO()
{
    Command1 = new QPushButton(QStringLiteral("Pausa"), this);
    CloseDebug = new QPushButton(QStringLiteral("Close"), this);
    PulsanteEsc(this, CloseDebug);
    // Both buttons must exist by now, since their pointers are copied into the list passed here.
    ListaDebug = PreparaFinestraDiagnosticaConPulsanti(this, QStringLiteral("FRMDEBUGBRISKO"), QStringLiteral("Brisko"),
                                                       DebugBrisko(), {Command1, CloseDebug});
    connect(Command1, &QPushButton::clicked, this, [] { DebugBrisko().InvertiPausa(); });
    connect(CloseDebug, &QPushButton::clicked, this, &QWidget::hide);
}

void MostraFrmDebugBrisko() { g_finestraBrisko.Mostra(); }

FRMDEBUGBRISKO* FrmDebugBriskoCaricata() { return g_finestraBrisko.Caricata(); }

void ScaricaFrmDebugBrisko() { g_finestraBrisko.Scarica(DebugBrisko()); }

} // namespace velkor
