#include "console/shell/windows/bianco.h"

#include "console/shell/uscita.h"
#include "console/shell/windows/frmbase.h"

#include <QCloseEvent>
#include <QScreen>

namespace velkor {

namespace {

// Maximised, and sized to the screen as well: without a window manager (a
// bare X server, a kiosk session) nobody acts on the maximised state.
void MostraATuttoSchermo(QWidget* finestra)
{
    if (const QScreen* schermo = finestra->screen())
        finestra->setGeometry(schermo->availableGeometry());
    finestra->showMaximized();
}

} // namespace

Bianco::Bianco()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Bianco"));
    QPalette nero = palette();
    nero.setColor(QPalette::Window, Qt::black);
    setPalette(nero);
    setAutoFillBackground(true);
}

Bianco::~Bianco() = default;

void Bianco::Carica()
{
    MostraATuttoSchermo(this);
    setEnabled(false);
    m_principale = std::make_unique<frmbase>();
    m_principale->Carica();
    MostraATuttoSchermo(m_principale.get());
    // Stays: at start-up, before the keeper orders any window, the main
    // window goes once over the blank window that covers the desktop.
    m_principale->raise();
    m_principale->activateWindow();
}

void Bianco::closeEvent(QCloseEvent* evento)
{
    // The background goes only with the program.
    if (ProgrammaTerminato())
        evento->accept();
    else
        evento->ignore();
}

} // namespace velkor
