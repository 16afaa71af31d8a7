#include "console/devices/windows/frmpassw.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "console/base/finestra_principale.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/accesso_operatori.h"
#include "console/events/pesca_evento.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>

namespace velkor {

namespace {

QPointer<frmpassw> g_istanzafrmpassw;

} // namespace

frmpassw* frmpassw::Mostra()
{
    if (!g_istanzafrmpassw)
        g_istanzafrmpassw = new frmpassw();
    g_istanzafrmpassw->MostraSulCodice();
    return g_istanzafrmpassw;
}

frmpassw* frmpassw::Aperta()
{
    return g_istanzafrmpassw.data();
}

frmpassw::frmpassw()
    : FinestraPassword(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmpassw"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Above every other window, with the focus, until the operator has logged in.
    SegnaFinestraDiRisposta(this, kLivelloLogin);
    gNessunDialogoAperto = 0;
    gLoginAperto = -1;
    connect(this, &QObject::destroyed, [] { gLoginAperto = 0; });

    setWindowTitle(TestiLingua::Istanza().Testo(311));
    ImpostaFontLingua({this, FrmImpPassword, FrmCodice, FrmPassword, Codice, Password});

    connect(Password, &QLineEdit::returnPressed, this, [this] {
        EseguiProtetto([this] { Conferma(); }, QStringLiteral("error frmpassw"));
    });

    adjustSize();
    QWidget* principale = FinestraPrincipale();
    if (principale && principale->isVisible())
        move(principale->geometry().center() - rect().center());
    else
        CentraForm(this);
    // No menu works before the login. No hold: an answer window the console
    // opens by itself keeps the focus above every window, and only a good
    // login closes it.
    if (principale) {
        principale->setEnabled(false);
        principale->installEventFilter(this);
    }
}

bool frmpassw::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::EnabledChange && !m_accettato) {
        if (QWidget* principale = FinestraPrincipale(); principale == oggetto && principale->isEnabled())
            principale->setEnabled(false);
    }
    return FinestraPassword::eventFilter(oggetto, evento);
}

void frmpassw::Conferma()
{
    if (!AccettaLogin(Codice->text(), Password->text()))
        return;
    m_accettato = true;
    gLoginAperto = 0;
    // The main window comes back unless a window opened before the login
    // (the connected-links window, when the server asked for the login of a
    // terminal started before it) still holds it: that window gives it back.
    if (QWidget* principale = FinestraPrincipale(); principale && !TenutaDaUnaFinestra(principale))
        principale->setEnabled(true);
    // What the events asked for while the operator logged in comes in front.
    MostraRicezioneRimandata();
    close();
}

void frmpassw::closeEvent(QCloseEvent* evento)
{
    // Only a good login closes the window.
    if (!m_accettato) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

} // namespace velkor
