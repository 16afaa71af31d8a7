#include "console/shell/windows/bianco.h"

#include "console/shell/uscita.h"
#include "console/shell/windows/frmbase.h"

#include <QCloseEvent>

namespace velkor {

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
    showMaximized();
    setEnabled(false);
    m_principale = std::make_unique<frmbase>();
    m_principale->Carica();
    m_principale->showMaximized();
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
