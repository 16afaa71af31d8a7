// The operators at the console: the login window at start-up over the
// disabled main window, the menus after a login, the password menu, the
// diagnostic menu and the help.
#include "tests/console/shell/shell_prova.h"
#include "tests/support/attesa_finestre.h"
#include "common/windows/custode_finestre.h"
#include "console/network/connessi.h"
#include "console/network/windows/frmconnessi.h"
#include "console/network/windows/wrimsgterminali.h"

#include "common/componenti/orbex.h"
#include "common/registro_componenti.h"
#include "console/links/driver_componenti.h"
#include "tests/support/stampa_finta.h"
#include "common/password_operatore.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/base/stato_console.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/operatori.h"
#include "console/devices/windows/frmpassw.h"
#include "console/shell/windows/frmbase.h"
#include "console/shell/windows/frmguida.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace velkor::prova {
namespace {

// The Orbex component's shared instance, counting its diagnostic windows.
class OrbexDebug : public IHalvikOrbex {
public:
    void Init() override {}
    void Add(qint16, qint16) override {}
    bool Apri(qint16&) override { return true; }
    QString GetCePc(qint16) override { return {}; }
    QVariant ProntoPerUscire() override { return true; }
    void ShowDebug() override { ++finestre; }
    void Chiudi() override {}
    void SetCodPeriferica(qint16, qint16) override {}
    void SetPolarita(qint16, qint16, qint16) override {}
    void SetAbilitato(qint16, qint16, bool) override {}
    void Comanda(qint16, qint16, qint16) override {}
    qint16 IdxOrbex() const override { return 0; }
    void SetIdxOrbex(qint16) override {}
    void Uscita() override {}
    static inline int finestre = 0;
};

class LoginTest : public ShellProva {
protected:
    void SetUp() override
    {
        ShellProva::SetUp();
        ResetOperatori();
        ServiziEsterni& s = Servizi();
        s.NumeroOperatori = velkor::NumeroOperatori;
        s.MostraLogin = velkor::MostraLogin;
        s.AggiornaPanelOra = velkor::AggiornaPanelOra;
    }
    // A terminal with a "MON" link to its server: the main window `f` shown,
    // the operator logged in, then the window of that link opened (null
    // when the login left the main window disabled).
    FrmConnessi* FinestraDelServerDopoIlLogin(frmbase& f)
    {
        Operatori();
        f.Carica();
        // The start-up read the links of the test folder, none.
        Collegamento mon;
        mon.tipo = TipoLink::MON;
        mon.Descrizione = QStringLiteral("Server");
        gCollegamenti.Aggiungi(mon);
        f.show();
        f.start.Tick();
        Login("AB12", "Segreto");
        if (!f.isEnabled())
            return nullptr;
        gIdxCollegamentoSel = 1;
        return FrmConnessi::Mostra();
    }

    void TearDown() override
    {
        if (frmpassw* f = frmpassw::Aperta())
            delete f;
        if (FrmGuida* g = FrmGuida::Aperta())
            delete g;
        if (WriMsgTerminali* w = WriMsgTerminali::Aperta())
            delete w;
        if (FrmConnessi* c = FrmConnessi::Aperta())
            delete c;
        for (const QPointer<QWidget>& w : FinestreDiPrimoLivello())
            if (w && w->objectName() == QLatin1String("GuidaMancante"))
                delete w.data();
        SetStampa(nullptr);
        RilasciaDriverComponenti();
        RegistroComponenti::Rimuovi(kClasseOrbex);
        gHaLinkOrbex = 0;
        ResetOperatori();
        ResetAccessoOperatori();
        ShellProva::TearDown();
    }

    // Operator AB12 (password "Segreto"): every flag but 2 (events) and 18
    // (archive search); DB01 (password "Tuve") with every flag.
    void Operatori()
    {
        CreaDatabaseDaSchema(m_dir.path(), kFileOperatori);
        Database db = Database::Apri(m_dir.path(), kFileOperatori);
        QString accessi(26, QLatin1Char('1'));
        accessi[2] = accessi[18] = QLatin1Char('0');
        const QString sql = QStringLiteral(
            "INSERT INTO operatori (CodOperatore, Cognome, Nome, Password, Accessi, Nessuna) VALUES (?, ?, ?, ?, ?, '111111111')");
        const int n = kIterazioniMinimePasswordOperatore;
        db.Execute(sql, {"AB12", "Rossi", "Anna", HashPasswordOperatore("Segreto", n), accessi});
        db.Execute(sql, {"DB01", "Tecnico", "Ugo", HashPasswordOperatore("Tuve", n), QString(26, QLatin1Char('1'))});
    }
    static void Digita(QLineEdit* casella, const QString& testo)
    {
        casella->clear();
        QTest::keyClicks(casella, testo);
        QTest::keyClick(casella, Qt::Key_Return);
    }
    static void Login(const QString& codice, const QString& password)
    {
        frmpassw* f = frmpassw::Aperta();
        ASSERT_NE(f, nullptr);
        Digita(f->Codice, codice);
        EXPECT_TRUE(f->Password->hasFocus() || !f->isActiveWindow());
        Digita(f->Password, password);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(LoginTest, SenzaOperatoriNessunLogin)
{
    frmbase f;
    f.Carica();
    f.start.Tick();
    EXPECT_EQ(frmpassw::Aperta(), nullptr);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(gNessunDialogoAperto, -1);
}

TEST_F(LoginTest, IlLoginAllAvvioEIMenuDellOperatore)
{
    Operatori();
    frmbase f;
    f.Carica();
    f.show();
    f.start.Tick();
    frmpassw* login = frmpassw::Aperta();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(gNessunDialogoAperto, 0);
    EXPECT_EQ(login->FrmCodice->title(), TestiLingua::Istanza().Testo(312));
    EXPECT_EQ(login->Codice->maxLength(), 4);
    EXPECT_EQ(login->Password->maxLength(), 10);
    EXPECT_EQ(login->Password->echoMode(), QLineEdit::Password);

    // A close from the window manager leaves it open.
    QCloseEvent chiusura;
    QApplication::sendEvent(login, &chiusura);
    EXPECT_FALSE(chiusura.isAccepted());
    EXPECT_TRUE(login->isVisible());

    const std::pair<const char*, const char*> rifiutati[] = {{"0000", "Segreto"}, {"AB1", "Segreto"}, {"AB12", ""}};
    int beep = 0;
    for (const auto& [codice, password] : rifiutati) {
        Login(codice, password);
        EXPECT_EQ(Conta("Beep"), ++beep) << codice;
        EXPECT_EQ(frmpassw::Aperta(), login);
        EXPECT_FALSE(f.isEnabled());
    }

    Login("ab12", "sEGRETO");
    EXPECT_EQ(frmpassw::Aperta(), nullptr);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(gNessunDialogoAperto, -1);
    EXPECT_EQ(gFiltriSospesi, 0);
    EXPECT_EQ(OperatoreCorrente(), "AB12");
    EXPECT_TRUE(f.PanelOraTesto->text().startsWith(TestiLingua::Istanza().Testo(362) + " Rossi Anna - "));
    EXPECT_FALSE(f.mnuEventi->isEnabled());
    EXPECT_FALSE(f.MnuRicerca->isEnabled());
    EXPECT_FALSE(f.Buttons[11]->isEnabled());
    EXPECT_TRUE(f.mnuImpostaOperatori->isEnabled());
    EXPECT_TRUE(f.Buttons[1]->isEnabled());
    EXPECT_TRUE(f.Buttons[3]->isEnabled());
    EXPECT_TRUE(f.mnuUscita->isEnabled());
    EXPECT_FALSE(f.mnuDebug->isVisible());

    // The password button asks for a new login; the debug password shows the
    // diagnostic menu.
    f.Buttons[5]->trigger();
    login = frmpassw::Aperta();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(OperatoreCorrente(), "0000");
    EXPECT_FALSE(f.mnuEventi->isEnabled()); // a logout leaves the menus as they are
    Login("DB01", "tuve");
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.mnuEventi->isEnabled());
    EXPECT_TRUE(f.mnuDebug->isVisible());
    f.mnuDebugOrbex->trigger(); // no Orbex link: nothing happens
    EXPECT_TRUE(RigheLog().filter("mnuDebugOrbex").isEmpty());
}

// A terminal started before its server: the operator has the window of the
// link to the server open when the server, now up, asks for his login. After
// the login that window still holds the main window, which comes back only
// when it closes.
TEST_F(LoginTest, IlLoginChiestoDalServerLasciaLaPrincipaleAllaFinestraDelCollegamento)
{
    frmbase f;
    FrmConnessi* connessi = FinestraDelServerDopoIlLogin(f);
    ASSERT_NE(connessi, nullptr);
    EXPECT_FALSE(f.isEnabled());
    MostraLogin();
    Login("AB12", "Segreto");
    EXPECT_EQ(frmpassw::Aperta(), nullptr);
    EXPECT_FALSE(f.isEnabled()) << "the login gave back the main window held by the link's window";
    EXPECT_TRUE(TenutaDaUnaFinestra(&f));

    connessi->ChiudiButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isEnabled());
}

// The other order: the operator closes the window of the link to the server
// while the login it asked for waits. The main window stays disabled until
// the login, as at every login.
TEST_F(LoginTest, LaFinestraDelCollegamentoChiusaDuranteIlLoginNonRidaLaPrincipale)
{
    frmbase f;
    FrmConnessi* connessi = FinestraDelServerDopoIlLogin(f);
    ASSERT_NE(connessi, nullptr);
    MostraLogin();
    ASSERT_NE(frmpassw::Aperta(), nullptr);
    connessi->ChiudiButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.isEnabled()) << "the menus work before the login";
    Login("AB12", "Segreto");
    EXPECT_EQ(frmpassw::Aperta(), nullptr);
    EXPECT_TRUE(f.isEnabled());
}

// Anna writes to her server from the window of the link and leaves with the
// password button: her writing window closes with her, the link's window
// opens no other while nobody is logged in, and Ugo, who logs in next, finds
// an empty text.
TEST_F(LoginTest, IlCambioDOperatoreChiudeLaFinestraDiScritturaEScartaIlTesto)
{
    frmbase f;
    FrmConnessi* connessi = FinestraDelServerDopoIlLogin(f);
    ASSERT_NE(connessi, nullptr);
    connessi->MsgButton->click();
    WriMsgTerminali* w = WriMsgTerminali::Aperta();
    ASSERT_NE(w, nullptr);
    w->MessaggioDaInviare->setPlainText(QStringLiteral("Testo di Anna"));

    f.Buttons[5]->trigger();
    ASSERT_NE(frmpassw::Aperta(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WriMsgTerminali::Aperta(), nullptr) << "the writing window waits beside the login window";
    const int beep = Conta("Beep");
    connessi->MsgButton->click();
    EXPECT_EQ(WriMsgTerminali::Aperta(), nullptr) << "a message is being written with nobody logged in";
    EXPECT_EQ(Conta("Beep"), beep + 1);

    Login("DB01", "Tuve");
    connessi->MsgButton->click();
    w = WriMsgTerminali::Aperta();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->MessaggioDaInviare->toPlainText(), "") << "Ugo's window holds Anna's text";
}

TEST_F(LoginTest, ImpostazioneStampantiConIlDirittoSei)
{
    StampaFinta stampa;
    SetStampa(&stampa);
    frmbase f;
    f.mnuImpostaStampanti->trigger();
    gOperatoreCorrente.Accessi[6] = 0;
    f.mnuImpostaStampanti->trigger();
    EXPECT_EQ(stampa.impostazioni, (QList<bool>{true, false}));
}

TEST_F(LoginTest, IlMenuDiDebugMostraLaFinestraDelDriverSoloConUnSuoLink)
{
    RegistroComponenti::Registra(kClasseOrbex, [] { return std::make_unique<OrbexDebug>(); });
    CreaDriverOrbex();
    OrbexDebug::finestre = 0;
    frmbase f;
    f.mnuDebugOrbex->trigger();
    EXPECT_EQ(OrbexDebug::finestre, 0);
    gHaLinkOrbex = -1;
    f.mnuDebugOrbex->trigger();
    EXPECT_EQ(OrbexDebug::finestre, 1);
    f.mnuDebugBrisko->trigger(); // no Brisko link, no component: nothing
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(LoginTest, GuidaDellaLinguaCorrente)
{
    frmbase f;
    f.Carica();
    f.mnuhelp->trigger();
    EXPECT_EQ(FrmGuida::Aperta(), nullptr);
    EXPECT_TRUE(LogContiene({"Kord1.html"}));
    bool avvisato = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        avvisato |= w->objectName() == QLatin1String("GuidaMancante") && w->isVisible();
    EXPECT_TRUE(avvisato);

    TestiLingua::Istanza().SetLingua(2);
    ScriviFile("Kord2.html", "<html><body><p>uno</p><a name=\"5\"></a><p>cinque</p></body></html>");
    f.Buttons[19]->trigger();
    ASSERT_NE(FrmGuida::Aperta(), nullptr);
    EXPECT_TRUE(FrmGuida::Aperta()->isVisible());
    EXPECT_TRUE(FrmGuida::Aperta()->Testo->source().toLocalFile().endsWith("Kord2.html"));
    EXPECT_TRUE(FrmGuida::Aperta()->Testo->toPlainText().contains("cinque"));
}

} // namespace
} // namespace velkor::prova
