#include "console/maps/windows/finestra_click.h"

#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"

#include <QCloseEvent>

namespace velkor {

FinestraClick::FinestraClick(const char* nome, bool* aperta, bool inPila)
    : QWidget(nullptr, Qt::Dialog)
    , m_aperta(aperta)
    , m_inPila(inPila)
{
    setObjectName(QString::fromLatin1(nome));
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_aperta)
        *m_aperta = true;
}

void FinestraClick::MettiInPila(qint16 idFinestra, qint16 key)
{
    RegistraFinestra(idFinestra, this);
    AddFinestraAttiva(idFinestra, key);
}

void FinestraClick::Prosegui(const std::function<bool()>& apri)
{
    m_seguito = true;
    close();
    if (!apri())
        RiattivaFinestraSotto();
}

void FinestraClick::closeEvent(QCloseEvent* evento)
{
    if (!m_chiusa) {
        m_chiusa = true;
        Dimentica();
        if (m_aperta)
            *m_aperta = false;
        if (m_inPila) {
            if (m_seguito)
                TogliFinestraAttiva();
            else
                ChiudiFinestraAttiva();
        }
    }
    evento->accept();
}

} // namespace velkor
