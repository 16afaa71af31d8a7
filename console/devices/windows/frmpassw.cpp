#include "console/devices/windows/frmpassw.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "console/base/finestra_principale.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/accesso_operatori.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<frmpassw> g_istanzafrmpassw;

constexpr int kLunghezzaCodice = 4;
constexpr int kLunghezzaPassword = 10;

} // namespace

frmpassw* frmpassw::Mostra()
{
    if (!g_istanzafrmpassw)
        g_istanzafrmpassw = new frmpassw();
    g_istanzafrmpassw->show();
    g_istanzafrmpassw->raise();
    g_istanzafrmpassw->activateWindow();
    g_istanzafrmpassw->Codice->setFocus();
    return g_istanzafrmpassw;
}

frmpassw* frmpassw::Aperta()
{
    return g_istanzafrmpassw.data();
}

frmpassw::frmpassw()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmpassw"));
    setAttribute(Qt::WA_DeleteOnClose);
    gNessunDialogoAperto = 0;

    TestiLingua& testi = TestiLingua::Istanza();
    FrmImpPassword = new QGroupBox(testi.Testo(311), this);
    FrmImpPassword->setObjectName(QStringLiteral("FrmImpPassword"));
    FrmCodice = new QGroupBox(testi.Testo(312), FrmImpPassword);
    FrmCodice->setObjectName(QStringLiteral("FrmCodice"));
    FrmPassword = new QGroupBox(testi.Testo(313), FrmImpPassword);
    FrmPassword->setObjectName(QStringLiteral("FrmPassword"));
    Codice = CasellaInCornice(FrmCodice, "Codice", kLunghezzaCodice);
    Password = CasellaInCornice(FrmPassword, "Password", kLunghezzaPassword);
    Password->setEchoMode(QLineEdit::Password);

    auto* interno = new QVBoxLayout(FrmImpPassword);
    interno->addWidget(FrmCodice);
    interno->addWidget(FrmPassword);
    auto* esterno = new QVBoxLayout(this);
    esterno->addWidget(FrmImpPassword);
    setWindowTitle(testi.Testo(311));
    ImpostaFontLingua({this, FrmImpPassword, FrmCodice, FrmPassword, Codice, Password});

    connect(Codice, &QLineEdit::returnPressed, this, [this] { Password->setFocus(); });
    connect(Password, &QLineEdit::returnPressed, this, [this] {
        EseguiProtetto([this] { Conferma(); }, QStringLiteral("error frmpassw"));
    });

    adjustSize();
    QWidget* principale = FinestraPrincipale();
    if (principale && principale->isVisible())
        move(principale->geometry().center() - rect().center());
    else
        CentraForm(this);
    if (principale)
        principale->setEnabled(false);
}

void frmpassw::Conferma()
{
    if (!AccettaLogin(Codice->text(), Password->text()))
        return;
    m_accettato = true;
    if (QWidget* principale = FinestraPrincipale())
        principale->setEnabled(true);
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
