/*
 * Feeds the interpreter's text lines into a log that lives as long as the process and shows them
 * in a window created on demand. Opening the window installs the interpreter's callback; unloading
 * it removes the callback and empties the log.
 */
#include "drivers/eventi/windows/frmdebugev.h"

#include "common/diario_diagnostica.h"
#include "common/windows/lista_diagnostica.h"
#include "common/windows/tasto_esc.h"
#include "drivers/eventi/regole_eventi.h"

#include <QPushButton>

namespace velkor {

namespace {

FinestraDiagnosticaUnica<FRMDEBUGEV> g_finestraEv;

} // namespace

DiarioDiagnostica& DiarioEventi()
{
    static DiarioDiagnostica diario(kRigheDebugEventi);
    return diario;
}

FRMDEBUGEV::FRMDEBUGEV()
{
    PreparaFinestraDiagnostica(this, QStringLiteral("FRMDEBUGEV"), 9660, 6945);
    ListaDebug = NuovaListaDiagnostica(DiarioEventi(), this, 360, 240, 9135, 5910);
    CloseDebug = new QPushButton(QStringLiteral("Close"), this);
    PulsanteEsc(this, CloseDebug);
    PosaInTwips(CloseDebug, 360, 6240, 1095, 495);
    connect(CloseDebug, &QPushButton::clicked, this, [] { ScaricaFrmDebugEv(); });
    CentraSulloSchermo(this);
}

void MostraFrmDebugEv()
{
    // The callback writes to the log and captures no window pointer, so deleting the window cannot
    // leave it dangling.
    Interprete().Debug = [](const QString& riga) { DiarioEventi().AddVoce(riga); };
    g_finestraEv.Mostra();
}

FRMDEBUGEV* FrmDebugEvCaricata() { return g_finestraEv.Caricata(); }

void ScaricaFrmDebugEv()
{
    // Cut off first, so no new line arrives after the log is emptied below.
    Interprete().Debug = nullptr;
    // Unloaded by its own "Close" too: deleted once that click is handled.
    if (FRMDEBUGEV* f = g_finestraEv.Stacca())
        f->deleteLater();
    DiarioEventi().Svuota();
}

} // namespace velkor
