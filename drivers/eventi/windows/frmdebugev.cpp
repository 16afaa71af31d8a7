#include "drivers/eventi/windows/frmdebugev.h"

#include "common/diario_diagnostica.h"
#include "common/windows/lista_diagnostica.h"
#include "drivers/eventi/regole_eventi.h"

#include <QPointer>
#include <QPushButton>

namespace velkor {

namespace {

QPointer<FRMDEBUGEV> g_finestraEv;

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
    PosaInTwips(CloseDebug, 360, 6240, 1095, 495);
    connect(CloseDebug, &QPushButton::clicked, this, [] { ScaricaFrmDebugEv(); });
    CentraSulloSchermo(this);
}

void MostraFrmDebugEv()
{
    if (!g_finestraEv)
        g_finestraEv = new FRMDEBUGEV();
    Interprete().Debug = [](const QString& riga) { DiarioEventi().AddVoce(riga); };
    g_finestraEv->show();
    g_finestraEv->raise();
    g_finestraEv->activateWindow();
}

FRMDEBUGEV* FrmDebugEvCaricata() { return g_finestraEv.data(); }

void ScaricaFrmDebugEv()
{
    Interprete().Debug = nullptr;
    if (g_finestraEv)
        g_finestraEv->deleteLater();
    g_finestraEv = nullptr;
    DiarioEventi().Svuota();
}

} // namespace velkor
