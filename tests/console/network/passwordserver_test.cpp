#include "console/network/windows/passwordserver.h"

#include "console/base/collegamenti.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/operatori.h"
#include "console/network/login_server.h"
#include "common/windows/custode_finestre.h"
#include "tests/console/devices/prova_operatori.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/tasto_esc.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace velkor {
namespace {

// A terminal with two MON links to servers 01 (no description) and 02, both
// closed; the server-login window opened by the main tick's step.
class PasswordServerTest : public prova::ProvaOperatori {
protected:
    void SetUp() override
    {
        ProvaOperatori::SetUp();
        ResetCollegamenti();
        ResetLoginServer();
        for (qint16 servId : {1, 2}) {
            Collegamento mon;
            mon.tipo = TipoLink::MON;
            mon.ServIdPeer = servId;
            mon.Remoto = -1;
            mon.Descrizione = servId == 2 ? QStringLiteral("Centrale Sud") : QStringLiteral("  ");
            gCollegamenti.Aggiungi(mon);
        }
        PortePwdServer().MostraFinestra = [] { PasswordServer::Mostra(); };
    }
    void TearDown() override
    {
        if (PasswordServer* f = PasswordServer::Aperta())
            delete f;
        ResetLoginServer();
        ResetCollegamenti();
        ProvaOperatori::TearDown();
    }
    static void Scrivi(QLineEdit* casella, const QString& testo)
    {
        casella->setText(testo);
        QTest::keyClick(casella, Qt::Key_Return);
    }
};

TEST_F(PasswordServerTest, UnLinkPerAperturaNellOrdineDellaCoda)
{
    RichiediPasswordServer(1, -1);
    RichiediPasswordServer(2, -1);
    MostraPasswordServer();
    PasswordServer* f = PasswordServer::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FrmImpPassword->title(), QStringLiteral("SERVER 01 "));
    EXPECT_EQ(gPasswordServerAperto, -1);

    // "0000" and a 3-character code are refused with a beep; the window stays.
    Scrivi(f->Codice, QStringLiteral("0000"));
    Scrivi(f->Password, QStringLiteral("segreta"));
    Scrivi(f->Codice, QStringLiteral("012"));
    Scrivi(f->Password, QStringLiteral("segreta"));
    EXPECT_EQ(m_beep, 2);
    EXPECT_EQ(PasswordServer::Aperta(), f);

    Scrivi(f->Codice, QStringLiteral("0012"));
    Scrivi(f->Password, QStringLiteral("segreta"));
    QCoreApplication::processEvents();
    EXPECT_EQ(OperatoreServer(1).CodOperatore, QStringLiteral("0012"));
    EXPECT_FALSE(gCollegamenti[1].PasswordRichiesta);
    EXPECT_EQ(gPasswordServerAperto, 0);

    MostraPasswordServer();
    ASSERT_NE(PasswordServer::Aperta(), nullptr);
    EXPECT_EQ(PasswordServer::Aperta()->FrmImpPassword->title(), QStringLiteral("02 Centrale Sud"));
}

// The window comes by itself and takes the focus, so an Escape meant for
// another window lands on it: Escape does nothing there. The typed code
// stays and the server is kept; only a click on the cancel button gives it
// up (its slots emptied, the window closed).
TEST_F(PasswordServerTest, EscNonRinunciaAlServer)
{
    prova::RegoleFinestreDellaConsole();
    gCollegamenti[1].Schedini.Aggiungi(Schedino{});
    RichiediPasswordServer(1, -1);
    MostraPasswordServer();
    PasswordServer* f = PasswordServer::Aperta();
    ASSERT_NE(f, nullptr);
    f->Codice->setText(QStringLiteral("0012"));
    ASSERT_TRUE(prova::PremiEsc(f));
    ASSERT_EQ(PasswordServer::Aperta(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(gPasswordServerAperto, -1);
    EXPECT_EQ(f->Codice->text(), QStringLiteral("0012"));
    EXPECT_EQ(gCollegamenti[1].NumSchedini(), 1);

    QTest::mouseClick(f->CmdAnnulla, Qt::LeftButton);
    EXPECT_EQ(gCollegamenti[1].NumSchedini(), 0);
    EXPECT_EQ(gPasswordServerAperto, 0);
}

// The operator answers the server-login window that came by itself, and the
// server refuses the login: the window asked again continues what he is
// doing and comes with the keyboard, so the code he types on goes into it,
// not into the window he worked in before.
TEST_F(PasswordServerTest, DopoUnRifiutoLaFinestraTornaConLaTastiera)
{
    CustodisciFinestre();
    QWidget lavoro;
    lavoro.setWindowTitle(QStringLiteral("Lavoro"));
    auto* nota = new QLineEdit(&lavoro);
    lavoro.show();
    lavoro.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &lavoro; }, prova::kAttesaAssestamento));
    QTest::keyClicks(nota, QStringLiteral("nota"));
    RichiediPasswordServer(1, -1);
    MostraPasswordServer();
    PasswordServer* f = PasswordServer::Aperta();
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->Codice, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, prova::kAttesaAssestamento));
    f->Codice->setFocus();
    QTest::keyClicks(f->Codice, QStringLiteral("0012"));
    QTest::keyClick(f->Codice, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("errata"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(PasswordServer::Aperta(), nullptr);
    QCoreApplication::processEvents();

    GestioneLoginServer(143, 1, 1, 0, QString());
    MostraPasswordServer();
    PasswordServer* ancora = PasswordServer::Aperta();
    ASSERT_NE(ancora, nullptr) << "the refused login was not asked again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == ancora; }, prova::kAttesaAssestamento))
        << "the login asked again came without the keyboard";
    ancora->Codice->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0012"));
    EXPECT_EQ(ancora->Codice->text(), QStringLiteral("0012"));
    EXPECT_EQ(nota->text(), QStringLiteral("nota"));
}

// At a remote terminal, whose operators are its server's, the server login
// is the console's login: opened by the toolbar's Password, and asked again
// after the server refused the pair typed there, it comes with the keyboard
// while an acknowledgement waits, and keeps it until he has logged in: the
// acknowledgement's tick and its activation by the desktop leave it there,
// and the desktop's activation of the login (a click on its title bar)
// turns him to it. What he types goes into the login, never into the
// acknowledgement.
TEST_F(PasswordServerTest, ConUnRiconoscimentoInAttesaIlLoginDelServerHaLaTastiera)
{
    CustodisciFinestre();
    // Only this test's windows: one another test left shown (the status
    // window of a transfer) would keep the keyboard.
    for (QWidget* rimasta : QApplication::topLevelWidgets())
        rimasta->hide();
    gCollegamenti[2].Remoto = 0;
    ASSERT_TRUE(OperatoriDelServer());
    QWidget ack;
    ack.setWindowTitle(QStringLiteral("Riconoscimento"));
    auto* rapporto = new QLineEdit(&ack);
    SegnaFinestraDiRisposta(&ack, kLivelloRiconoscimento);
    // It came by itself, and he turned to it to write its report.
    ConCausa(CausaFinestra::Timer, [&] { ack.show(); });
    ack.activateWindow();
    const auto ordine = [] {
        std::string nomi;
        for (QWidget* w : OrdineDelleFinestre())
            nomi += (w->objectName() + QLatin1Char('/') + w->windowTitle()).toStdString() + " < ";
        if (QWidget* fuoco = FinestraColFuoco())
            nomi += "; focus " + fuoco->objectName().toStdString();
        return nomi;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &ack; }, prova::kAttesaAssestamento)) << ordine();
    rapporto->setFocus();

    // Each time the login comes: its keyboard, kept at the acknowledgement's
    // tick and its activation, given back by a click on its title bar.
    const auto conLaTastiera = [&](PasswordServer* f) {
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, prova::kAttesaAssestamento))
            << "the server login came without the keyboard";
        ConCausa(CausaFinestra::Timer, [&] { PortaDavanti(&ack, CausaFinestra::Timer); });
        ack.activateWindow();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, prova::kAttesaAssestamento))
            << "the acknowledgement took the keyboard from the server login";
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == f; }, prova::kAttesaAssestamento));
        f->Codice->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0012"));
        EXPECT_EQ(f->Codice->text(), QStringLiteral("0012"));
    };

    RichiestaLogin();
    MostraPasswordServer();
    PasswordServer* f = PasswordServer::Aperta();
    ASSERT_NO_FATAL_FAILURE(conLaTastiera(f));
    QTest::keyClick(f->Codice, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("errata"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(PasswordServer::Aperta(), nullptr);
    QCoreApplication::processEvents();

    GestioneLoginServer(143, 1, 1, 0, QString());
    MostraPasswordServer();
    ASSERT_NO_FATAL_FAILURE(conLaTastiera(PasswordServer::Aperta()));
    EXPECT_EQ(rapporto->text(), QString()) << "keys meant for the login went to the acknowledgement";
}

} // namespace
} // namespace velkor
