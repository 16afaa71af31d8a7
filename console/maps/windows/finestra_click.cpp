/*
 * Runs the life of a small click window, from its open flag and its place on the window stack to
 * the step that follows a button. Closing goes through closeEvent, which clears the flag and pops
 * the stack level; a button that leads on closes the window first and only then opens the next
 * one.
 */
#include "console/maps/windows/finestra_click.h"

#include "console/devices/accesso_operatori.h"
#include "console/events/comandi_finestre.h"
#include "console/events/scheda_sito.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"
#include "console/maps/click_mappe.h"

#include <QCloseEvent>
#include <QPushButton>

namespace velkor {

namespace {
constexpr qint16 kCategoriaTelecomandi = 3;
} // namespace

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
    // It holds the map it opens over until it closes, however it closes.
    DisabilitaFinestraSotto(this);
    RegistraFinestra(idFinestra, this);
    AddFinestraAttiva(idFinestra, key);
}

void FinestraClick::Prosegui(const std::function<bool()>& apri)
{
    // Set before close(), because closeEvent reads it to pop the level without giving back the
    // window below. Deletion on close is deferred, so this object is still alive while `apri`
    // runs.
    m_seguito = true;
    close();
    if (!apri())
        RiattivaFinestraSotto();
}

void FinestraClick::CollegaPulsantiUnita(QPushButton* scheda, QPushButton* comandi, QPushButton* telecomandi,
                                         const std::function<qint16()>& key, qint16 inAttesa)
{
    telecomandi->setEnabled(AbilitatoComandoCorrente(kCategoriaTelecomandi));
    connect(comandi, &QPushButton::clicked, this, [this] { Prosegui(CaricaComandi); });
    connect(scheda, &QPushButton::clicked, this, [this, key] {
        // The key is read before the window closes, since closing makes the derived window forget
        // its instance.
        const qint16 k = key();
        Prosegui([k] { return MostraSchedaSito(k); });
    });
    connect(telecomandi, &QPushButton::clicked, this,
            [this, inAttesa] { Prosegui([inAttesa] { return ApriTelecomandiClick(inAttesa); }); });
}

void FinestraClick::closeEvent(QCloseEvent* evento)
{
    // A second close event before the deferred deletion must not pop another window's level.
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
