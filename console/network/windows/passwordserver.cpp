#include "console/network/windows/passwordserver.h"

#include "common/windows/custode_finestre.h"
#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "console/base/finestra_principale.h"
#include "console/base/interfaccia.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/accesso_operatori.h"
#include "console/network/login_server.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<PasswordServer> g_passwordServer;

} // namespace

PasswordServer* PasswordServer::Mostra()
{
    if (!g_passwordServer) {
        if (ContaCodaPasswordServer() <= 0) {
            gPasswordServerAperto = 0;
            return nullptr;
        }
        g_passwordServer = new PasswordServer();
    }
    // Comes by itself, from the main tick.
    ConCausa(CausaFinestra::Timer, [] { g_passwordServer->MostraSulCodice(); });
    return g_passwordServer;
}

PasswordServer* PasswordServer::Aperta()
{
    return g_passwordServer.data();
}

PasswordServer::PasswordServer()
    : FinestraPassword(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PasswordServer"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Where the console's operators are its server's, this is its login:
    // above every window with the keyboard, an acknowledgement's too, until
    // he has logged in or given the server up, as the local login is.
    SegnaFinestraDiRisposta(this, OperatoriDelServer() ? kLivelloLogin : kLivelloPasswordServer);
    gPasswordServerAperto = -1;
    gNessunDialogoAperto = 0;

    // Cancel gives the server up (logout, its panels unbound, no events from
    // it until the next operator change): only a click does it. The window
    // comes by itself and takes the focus, so an Escape meant for another
    // window lands here: Escape does nothing.
    CmdAnnulla = new QPushButton(TestiLingua::Istanza().Testo(17), FrmImpPassword);
    CmdAnnulla->setObjectName(QStringLiteral("CmdAnnulla"));
    m_colonna->addWidget(CmdAnnulla);
    ImpostaFontLingua({this, FrmImpPassword, FrmCodice, FrmPassword, Codice, Password, CmdAnnulla});

    connect(Password, &QLineEdit::returnPressed, this,
            [this] { EseguiProtetto([this] { Conferma(); }, QStringLiteral("error PasswordServer")); });
    connect(CmdAnnulla, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Annulla(); }, QStringLiteral("error PasswordServer")); });

    SetCurrentPasswordServer();
    resize(344, 193);
    CentraForm(this);
    TieniFinoAllaChiusura(this, FinestraPrincipale());
}

void PasswordServer::SetCurrentPasswordServer()
{
    m_link = PrelevaCodaPasswordServer();
    FrmImpPassword->setTitle(DidascaliaPasswordServer(m_link));
    setWindowTitle(FrmImpPassword->title());
}

void PasswordServer::Conferma()
{
    if (!ConfermaPasswordServer(m_link, Codice->text(), Password->text())) {
        Interfaccia().Beep();
        return;
    }
    Chiudi();
}

void PasswordServer::Annulla()
{
    AnnullaPasswordServer(m_link);
    Chiudi();
}

void PasswordServer::Chiudi()
{
    ChiusaPasswordServer(m_link);
    m_chiudibile = true;
    // Forgotten at once: the next queued link opens a new window even
    // before this one is deleted.
    g_passwordServer.clear();
    close();
}

void PasswordServer::closeEvent(QCloseEvent* evento)
{
    // Only a confirmation or a cancel closes the window.
    if (!m_chiudibile) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

} // namespace velkor
