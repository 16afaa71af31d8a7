#include "drivers/tavelo/windows/frmdebugtvl.h"

#include "common/windows/lista_diagnostica.h"
#include "drivers/tavelo/debug_tavelo.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FRMDEBUGTVL> g_finestraTvl;

} // namespace

FRMDEBUGTVL::FRMDEBUGTVL()
{
    setObjectName(QStringLiteral("FRMDEBUGTVL"));
    setWindowTitle(QStringLiteral("TEST TAVELO"));
    resize(600, 460);
    CloseDebug = new QPushButton(QStringLiteral("Close"), this);
    ListaDebug = new ListaDiagnostica(DebugTavelo(), this);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8.25);
    ListaDebug->setFont(f);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(CloseDebug);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pulsanti);
    layout->addWidget(ListaDebug);
    connect(CloseDebug, &QPushButton::clicked, this, &QWidget::hide);
    if (QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void MostraFrmDebugTvl()
{
    if (!g_finestraTvl)
        g_finestraTvl = new FRMDEBUGTVL();
    g_finestraTvl->show();
    g_finestraTvl->raise();
    g_finestraTvl->activateWindow();
}

FRMDEBUGTVL* FrmDebugTvlCaricata() { return g_finestraTvl.data(); }

void ScaricaFrmDebugTvl()
{
    delete g_finestraTvl.data();
    DebugTavelo().Svuota();
}

} // namespace velkor
