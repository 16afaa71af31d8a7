/*
 * Builds the diagnostic window and keeps its one instance in g_finestra, through which it is
 * shown, looked up and unloaded. The display text and the pause live in DebugOrbex, not in the
 * window, so hiding it leaves them as they are. The DisplayCambiato signal refreshes the two
 * display labels.
 */
#include "drivers/orbex/windows/frmdebugobx.h"

#include "common/windows/lista_diagnostica.h"
#include "common/windows/tasto_esc.h"
#include "drivers/orbex/debug_orbex.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace velkor {

namespace {

FinestraDiagnosticaUnica<FRMDEBUGOBX> g_finestra;

QLabel* NuovoDisplay(QWidget* parent, int y)
{
    // The window, as parent, owns and deletes the label.
    auto* l = new QLabel(parent);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: black; color: yellow;"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    PosaInTwips(l, 360, y, 5415, 255);
    return l;
}

} // namespace

FRMDEBUGOBX::FRMDEBUGOBX()
{
    PreparaFinestraDiagnostica(this, QStringLiteral("FRMDEBUGOBX"), 9675, 6945);
    DebugOrbex& debug = DebugOrbex::Istanza();

    Display1 = NuovoDisplay(this, 120);
    Display2 = NuovoDisplay(this, 360);
    Command1 = new QPushButton(QStringLiteral("Pausa"), this);
    PosaInTwips(Command1, 6960, 120, 1095, 495);
    CloseDebug = new QPushButton(QStringLiteral("Close"), this);
    PulsanteEsc(this, CloseDebug);
    PosaInTwips(CloseDebug, 8400, 120, 1095, 495);
    ListaDebug = NuovaListaDiagnostica(debug, this, 360, 720, 9135, 5940);

    connect(Command1, &QPushButton::clicked, this, [] { DebugOrbex::Istanza().InvertiPausa(); });
    connect(CloseDebug, &QPushButton::clicked, this, &QWidget::hide);
    // With this window as receiver, Qt drops the connection when the window is destroyed.
    connect(&debug, &DebugOrbex::DisplayCambiato, this, &FRMDEBUGOBX::AggiornaDisplay);
    // Fills the labels with the present display text, as the signal brings later changes.
    AggiornaDisplay();

    CentraSulloSchermo(this);
}

void FRMDEBUGOBX::AggiornaDisplay()
{
    Display1->setText(DebugOrbex::Istanza().Display1());
    Display2->setText(DebugOrbex::Istanza().Display2());
}

void MostraFrmDebugObx() { g_finestra.Mostra(); }

FRMDEBUGOBX* FrmDebugObxCaricata() { return g_finestra.Caricata(); }

void ScaricaFrmDebugObx() { g_finestra.Scarica(DebugOrbex::Istanza()); }

} // namespace velkor
