/*
 * Shows diagnostic lines in a list and keeps the list short by dropping the oldest. Closing by the
 * button only hides the window, so its lines survive until Scarica clears them.
 */
#include "video/vrx/windows/frm_debug_vrx.h"

#include "common/windows/tasto_esc.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor::vrx {

FrmDebugVRX::FrmDebugVRX(QWidget* parent) : QWidget(parent, Qt::Window), m_lista(new QListWidget(this))
{
    setObjectName(QStringLiteral("FRMDEBUGVRX"));
    setWindowTitle(QStringLiteral("VRX"));
    m_lista->setObjectName(QStringLiteral("ListaDebug"));
    auto* chiudi = new QPushButton(QStringLiteral("Close"), this);
    PulsanteEsc(this, chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lista, 1);
    layout->addWidget(chiudi);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::hide);
    resize(480, 360);
}

void FrmDebugVRX::AddVoce(const QString& testo)
{
    m_lista->insertItem(0, testo);
    // An insert into a full list makes 31 lines, and the bottom one goes. takeItem hands the item
    // over to the caller, hence the delete.
    while (m_lista->count() > 30)
        delete m_lista->takeItem(m_lista->count() - 1);
}

void FrmDebugVRX::Scarica()
{
    m_lista->clear();
    hide();
}

QStringList FrmDebugVRX::Voci() const
{
    // The result has the order of the list, newest line first.
    QStringList voci;
    for (int i = 0; i < m_lista->count(); ++i)
        voci << m_lista->item(i)->text();
    return voci;
}

} // namespace velkor::vrx
