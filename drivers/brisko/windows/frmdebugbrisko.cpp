#include "drivers/brisko/windows/frmdebugbrisko.h"

#include "common/windows/lista_diagnostica.h"
#include "drivers/brisko/debug_brisko.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FRMDEBUGBRISKO> g_finestraBrisko;

} // namespace

FRMDEBUGBRISKO::FRMDEBUGBRISKO()
{
    setObjectName(QStringLiteral("FRMDEBUGBRISKO"));
    setWindowTitle(QStringLiteral("Brisko"));
    resize(600, 460);
    Command1 = new QPushButton(QStringLiteral("Pausa"), this);
    CloseDebug = new QPushButton(QStringLiteral("Close"), this);
    ListaDebug = new ListaDiagnostica(DebugBrisko(), this);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8.25);
    ListaDebug->setFont(f);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(CloseDebug);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pulsanti);
    layout->addWidget(ListaDebug);
    connect(Command1, &QPushButton::clicked, this, [] { DebugBrisko().InvertiPausa(); });
    connect(CloseDebug, &QPushButton::clicked, this, &QWidget::hide);
    if (QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void MostraFrmDebugBrisko()
{
    if (!g_finestraBrisko)
        g_finestraBrisko = new FRMDEBUGBRISKO();
    g_finestraBrisko->show();
    g_finestraBrisko->raise();
    g_finestraBrisko->activateWindow();
}

FRMDEBUGBRISKO* FrmDebugBriskoCaricata() { return g_finestraBrisko.data(); }

void ScaricaFrmDebugBrisko()
{
    delete g_finestraBrisko.data();
    DebugBrisko().Svuota();
}

} // namespace velkor
