/*
 * Asks for a password before the pending command is carried out. Mostra creates or reuses the
 * single window, and SetPassword fixes the expected text for the command waiting at that moment.
 * Conferma, Annulla and Scarica all end in Chiudi, but differ in what they do with the window
 * stack, the dialog flag and the command. m_chiusa tells closeEvent whether one of them has
 * already dealt with the closing.
 */
#include "console/events/windows/fpassword.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/comandi_finestre.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FPassword> g_istanzaFPassword;

constexpr int kLunghezzaPassword = 10;

} // namespace

bool FPassword::Mostra()
{
    if (g_istanzaFPassword) {
        g_istanzaFPassword->SetPassword();
    } else {
        // Only a new window disables the one below and enters the stack of active windows. Doing
        // it again for an open one would leave two entries for a single ChiudiFinestraAttiva.
        g_istanzaFPassword = new FPassword();
        DisabilitaFinestraSotto(g_istanzaFPassword);
        AddFinestraAttiva(kIdFinestraPassword, -1);
    }
    g_istanzaFPassword->show();
    PortaDavanti(g_istanzaFPassword, CausaCorrente(CausaFinestra::Operatore));
    g_istanzaFPassword->Password->setFocus();
    return true;
}

FPassword* FPassword::Aperta()
{
    return g_istanzaFPassword.data();
}

void FPassword::Scarica()
{
    // Goes straight to Chiudi, so neither the window stack nor a multiple-command sending is
    // touched, and m_chiusa keeps closeEvent from treating it as a cancel.
    if (g_istanzaFPassword)
        g_istanzaFPassword->Chiudi(false);
}

FPassword::FPassword()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FPassword"));
    setAttribute(Qt::WA_DeleteOnClose);
    // 0 means a dialog is open; Chiudi(true) puts back -1.
    gNessunDialogoAperto = 0;

    TestiLingua& testi = TestiLingua::Istanza();
    FrmImpPassword = new QGroupBox(testi.Testo(311), this);
    FrmImpPassword->setObjectName(QStringLiteral("FrmImpPassword"));
    FrmPassword = new QGroupBox(testi.Testo(313), FrmImpPassword);
    FrmPassword->setObjectName(QStringLiteral("FrmPassword"));
    Password = new QLineEdit(FrmPassword);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setMaxLength(kLunghezzaPassword);
    Password->setEchoMode(QLineEdit::Password);
    CmdAnnulla = new QPushButton(testi.Testo(17), this);
    PulsanteEsc(this, CmdAnnulla);
    CmdAnnulla->setObjectName(QStringLiteral("CmdAnnulla"));
    FrmImpPassword->setTitle(testi.Testo(TestoTitoloPassword(gComandoInAttesa)));

    auto* casella = new QVBoxLayout(FrmPassword);
    casella->addWidget(Password);
    auto* interno = new QVBoxLayout(FrmImpPassword);
    interno->addWidget(FrmPassword);
    auto* esterno = new QVBoxLayout(this);
    esterno->addWidget(FrmImpPassword);
    esterno->addWidget(CmdAnnulla);
    setWindowTitle(testi.Testo(311));
    ImpostaFontLingua({this, FrmImpPassword, FrmPassword, Password, CmdAnnulla});

    connect(Password, &QLineEdit::returnPressed, this, [this] {
        EseguiProtetto([this] { Conferma(); }, QStringLiteral("error FPassword"));
    });
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] {
        EseguiProtetto([this] { Annulla(); }, QStringLiteral("error FPassword"));
    });

    adjustSize();
    CentraForm(this);
    SetPassword();
    RegistraFinestra(kIdFinestraPassword, this);
}

// Also run for a window already open, when another command may be waiting: the title and expected
// text are replaced and what was typed for the previous one is cleared.
void FPassword::SetPassword()
{
    m_attesa = PasswordAttesa();
    FrmImpPassword->setTitle(TestiLingua::Istanza().Testo(TestoTitoloPassword(gComandoInAttesa)));
    Password->clear();
}

void FPassword::Conferma()
{
    if (!PasswordConfermata(Password->text(), m_attesa)) {
        Interfaccia().Beep();
        return;
    }
    ChiudiFinestraAttiva();
    // A multiple-command sending keeps the dialog flag: its window is still open.
    Chiudi(!CodiceMultipli(gComandoInAttesa));
    // Last, so that the command starts with this window already off the stack and forgotten, and
    // can open windows of its own, even another password request.
    EseguiComandoInAttesa();
}

void FPassword::Annulla()
{
    // Keeps a second cancel from taking another window off the stack.
    if (m_chiusa)
        return;
    ChiudiFinestraAttiva();
    if (CodiceMultipli(gComandoInAttesa))
        PorteFinestreComandi().TerminaMultipli();
    Chiudi(true);
}

void FPassword::Chiudi(bool ripristinaDialoghi)
{
    // Set before close(), which leads to closeEvent; with the flag still false, a confirmed
    // password would run Annulla as well.
    m_chiusa = true;
    // Forgotten at once, since the deletion comes later: a Mostra in between builds a new window.
    if (g_istanzaFPassword == this)
        g_istanzaFPassword = nullptr;
    if (ripristinaDialoghi)
        gNessunDialogoAperto = -1;
    close();
}

void FPassword::closeEvent(QCloseEvent* evento)
{
    // The window manager's close is the cancel button.
    if (!m_chiusa)
        Annulla();
    QWidget::closeEvent(evento);
}

} // namespace velkor
