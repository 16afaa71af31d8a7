/*
 * Drives the main window through its own actions, buttons and timers, and checks start-up, menus,
 * link indicators, language change and the ways out of the program. A typical test prepares
 * databases or links, builds a frmbase, calls Carica, triggers an action and then reads the
 * widgets and the console's global state. Login, logout, network exit and program end are recorded
 * by name in the base fixture, so tests can check both their number and their order. The tests
 * call Tick on the start and main timers themselves, so that no timing depends on a real clock.
 */
#include "common/testo_acceleratore.h"
#include "common/windows/frm_debug_rete.h"
#include "tests/console/shell/shell_prova.h"
#include "common/collegamento_rete.h"

#include "console/maps/mappe.h"
#include "console/maps/vista_mappa.h"
#include "console/shell/lingua.h"
#include "console/shell/windows/frmbase.h"
#include "console/shell/windows/frmconferma.h"
#include "console/maps/pannello.h"
#include "console/maps/windows/frmpannello.h"
#include "tests/support/links_prova.h"
#include "tests/support/vrx_finto.h"
#include "console/devices/componente_video.h"
#include "console/base/stato_console.h"
#include "common/platform/schema.h"
#include "console/events/simulazione_eventi.h"
#include "console/protocols/pad/messaggi_pad.h"
#include "console/protocols/pad/windows/frmpad.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace velkor::prova {
namespace {

class FrmbaseTest : public ShellProva {
protected:
    void TearDown() override
    {
        // The confirmation is reached through a static instance, so one left open by a test would
        // still be there in the next. It is closed first, then pending deletions are run, and the
        // base fixture is taken down last.
        if (FrmConferma::Aperta())
            FrmConferma::Istanza()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellProva::TearDown();
    }

    // Entries that a restricted console hides.
    static std::vector<QAction*> VociRistrette(const frmbase& f)
    {
        // Mappamnu is hidden on an ordinary console as well, so for that entry the terminal test
        // shows just that it stays hidden.
        return {f.MnuCollegamenti, f.mnuImpostaPeriferiche, f.Mappamnu, f.mnuMappe, f.mnuImpostaOperatori,
                f.MnuIcone,        f.mnuArchAuto,           f.separatore2, f.separatore3};
    }
};

TEST_F(FrmbaseTest, AvvioDiUnaPostazioneNormale)
{
    frmbase f;
    f.Carica();
    EXPECT_EQ(f.windowTitle(), TestiLingua::Istanza().Testo(86) + " - Stand Alone 00 ");
    // Without this check a missing text 86 would go unnoticed, since both sides of the title
    // comparison would lack it.
    EXPECT_FALSE(TestiLingua::Istanza().Testo(86).isEmpty());
    EXPECT_EQ(gConsoleRistretta, 0);
    // Flags here use -1 for true. Filters are still suspended after Carica; the first tick of the
    // start timer lifts that when there are no operators.
    EXPECT_EQ(gFiltriSospesi, -1);
    EXPECT_TRUE(f.mnuMappe->isVisible());
    EXPECT_FALSE(f.Mappamnu->isVisible());
    EXPECT_FALSE(f.PADmnu->isVisible());
    EXPECT_TRUE(f.MnuCollegamenti->isVisible());
    for (int n = 1; n <= 13; ++n)
        EXPECT_TRUE(f.Buttons[n]->isVisible()) << n;
    EXPECT_EQ(f.mnuUscita->text(), TestiLingua::Istanza().Testo(101));
    EXPECT_EQ(f.Buttons[11]->toolTip(), SenzaAcceleratore(TestiLingua::Istanza().Testo(99)));
    // Carica arms the start timer alone. Interval 0 means stopped, and the main timer gets its
    // interval later, from the start timer's tick.
    EXPECT_EQ(f.start.Interval(), 20);
    EXPECT_EQ(f.Tick.Interval(), 0);
    // Every text number the main window uses has a text.
    EXPECT_FALSE(LogContiene({"TestiLingua"}));
}

TEST_F(FrmbaseTest, IlBottoneSetteMostraLaMappaPrincipale)
{
    CreaDatabaseDaSchema(Percorso(QString()), QStringLiteral("Mappe.MDB"));
    Database db = Database::Apri(Percorso(QString()), QStringLiteral("Mappe.MDB"));
    // MainMappa is 0 in both rows, yet map 2 is the one chosen: it has level 0, and it is not the
    // first row, so taking the first row would fail the test.
    db.Execute(QStringLiteral("INSERT INTO Mappe (IdMappa, Abilitato, Descrizione, Livello, MainMappa, NomeFile, Layout, Bmp) "
                              "VALUES (1, -1, 'Piano', 1, 0, 'p.bmp', 'Model', -1), (2, -1, 'Sito', 0, 0, 's.bmp', 'Model', -1)"));
    // The test's own connection is closed before start-up reads the maps.
    db.Chiudi();
    frmbase f;
    f.Carica();
    EXPECT_EQ(gMappaPrincipale, 2);
    // Start-up picks the main map but does not show it; -1 stands for no map on view until button
    // 7 is used.
    EXPECT_EQ(gMappaVisualizzata, -1);
    f.Buttons[7]->trigger();
    EXPECT_EQ(gMappaVisualizzata, 2);
    EXPECT_TRUE(MappaFinestraAperta());
    // The map view and the map table outlive the window and the fixture's TearDown does not name
    // them, so the test clears them itself.
    ResetVistaMappa();
    ResetMappe();
}

TEST_F(FrmbaseTest, IlBottoneTrediciMostraIlPannelloDellePeriferiche)
{
    frmbase f;
    f.Carica();
    f.Buttons[13]->trigger();
    FrmPannello* pannello = FrmPannello::Aperto();
    ASSERT_NE(pannello, nullptr);
    EXPECT_TRUE(pannello->isVisible());
    EXPECT_TRUE(gFrmPannelloAperto);
    // The menu entry brings the same window back.
    f.mnuPannello->trigger();
    EXPECT_EQ(FrmPannello::Aperto(), pannello);
    pannello->ChiudiPannelloButton->click();
    // The closed window is destroyed by a delayed delete, which has to run before the checks that
    // no panel is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmPannello::Aperto(), nullptr);
    EXPECT_FALSE(gFrmPannelloAperto);
}

// The network entry acts only on a console with a link of a network type; the
// recorder entry only with a TLC link, and without one it creates no recorder
// component either.
TEST_F(FrmbaseTest, IMenuDiDebugAgisconoSoloConUnLinkDelLoroTipo)
{
    QStringList vrx;
    int creati = 0;
    // The factory counts its calls, which separates "no call reached the component" from "no
    // component was even built". It holds references to this test's locals and must be removed
    // before they go out of scope.
    RegistroComponenti::Registra(kClasseVRX, [&] {
        ++creati;
        return std::make_unique<VrxFinto>(vrx);
    });
    frmbase f;
    f.Carica();
    // The entry stays enabled without a network link; triggering it simply opens nothing.
    EXPECT_TRUE(f.mnuDebugTCPIP->isEnabled());
    f.mnuDebugTCPIP->trigger();
    EXPECT_EQ(FrmDebugReteAperta(), nullptr);
    f.mnuDebugVRX->trigger();
    EXPECT_TRUE(vrx.isEmpty()) << vrx.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(creati, 0);

    // Lower case in "ttv" and the leading space in " TER" are deliberate inputs: the type must be
    // recognised whatever its case and outer spaces.
    for (const char* tipo : {"TCP", "ttv", "TBK", "TOB", " TER", "MON"}) {
        Collegamento link;
        link.tipo = QString::fromLatin1(tipo);
        gCollegamenti.Aggiungi(link);
        f.mnuDebugTCPIP->trigger();
        EXPECT_NE(FrmDebugReteAperta(), nullptr) << tipo;
        if (FrmDebugReteAperta()) {
            EXPECT_TRUE(FrmDebugReteAperta()->isVisible()) << tipo;
            FrmDebugReteAperta()->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The list is emptied after each type, so that every type has to open the window on its
        // own and not thanks to an earlier one.
        gCollegamenti.Svuota();
    }
    Collegamento registratore;
    registratore.tipo = QStringLiteral("TLC");
    gCollegamenti.Aggiungi(registratore);
    f.mnuDebugVRX->trigger();
    // The component is built on this first use, and the menu entry sends it nothing but ShowDebug.
    EXPECT_EQ(vrx, QStringList{"ShowDebug"});
    EXPECT_EQ(creati, 1);
    // The component goes before its factory, and both go before the local list they write to.
    ResetComponenteVideo();
    RegistroComponenti::Rimuovi(kClasseVRX);
}

// Each link icon shows the picture of its link's type: greyed while the link
// is down, in colour once it works; a serial type of no picture of its own
// shows the second base picture.
TEST_F(FrmbaseTest, OgniIconaDiLinkMostraIlSuoTipo)
{
    frmbase f;
    // One link type, the picture code used when the link works, and the resource expected in both
    // states.
    struct Caso { const char* tipo; int immagine; const char* figura; };
    const Caso casi[] = {
        {"LIR", ImmagineLink::LIR, ":/collegamenti/link16.svg"}, {"dir", ImmagineLink::DIR, ":/collegamenti/link25.svg"},
        {"TCP", ImmagineLink::TCP, ":/collegamenti/link12.svg"}, {"TLC", ImmagineLink::TLC, ":/collegamenti/link27.svg"},
        {"BRK", ImmagineLink::BRK, ":/collegamenti/link15.svg"}, {"SCH", ImmagineLink::BaseAperto, ":/collegamenti/link_aperto.svg"},
    };
    for (const Caso& c : casi) {
        Collegamento link;
        link.tipo = QString::fromLatin1(c.tipo);
        // Position in the list decides the icon: the first link added belongs to icon 1, hence
        // casi[i - 1] in the loop below.
        gCollegamenti.Aggiungi(link);
    }
    QList<QImage> disegni;
    for (int i = 1; i <= static_cast<int>(std::size(casi)); ++i) {
        const Caso& c = casi[i - 1];
        QLabel* icona = f.ImgRicevitore[i];
        // Base is the state of a link that is down. The icon still shows its type's resource, and
        // being down appears as a disabled label.
        MostraImmagineLink(static_cast<qint16>(i), ImmagineLink::Base);
        EXPECT_FALSE(icona->isEnabled()) << c.tipo;
        EXPECT_EQ(icona->property("figura").toString(), c.figura) << c.tipo;
        const QImage spenta = icona->pixmap().toImage();
        MostraImmagineLink(static_cast<qint16>(i), c.immagine);
        EXPECT_TRUE(icona->isEnabled()) << c.tipo;
        EXPECT_EQ(icona->property("figura").toString(), c.figura) << c.tipo;
        // The pixmap is the same in both states: the grey look comes from the label being
        // disabled, not from a second image.
        EXPECT_EQ(icona->pixmap().toImage(), spenta) << c.tipo;
        // Comparing with the drawings collected so far catches two types whose resource names
        // differ but whose pictures are equal.
        EXPECT_FALSE(disegni.contains(spenta)) << c.tipo << ": the same picture as another type";
        disegni << spenta;
    }
    // A link of no known type, or an icon beyond the table, shows the base picture.
    MostraImmagineLink(static_cast<qint16>(std::size(casi) + 1), ImmagineLink::Base);
    EXPECT_EQ(f.ImgRicevitore[std::size(casi) + 1]->property("figura").toString(), ":/collegamenti/link00.svg");
}

TEST_F(FrmbaseTest, UnTerminaleNonHaMenuDiConfigurazione)
{
    PreparaLinks(Percorso(QString()));
    AggiungiRiga(Percorso(QString()), "CfgWKS", {{"Descrizione", "Sala"}, {"IdWKS", 102}, {"TipoWKS", 3}});
    // Both terminal types must give the same restrictions. The second pass changes the existing
    // row instead of adding another, and a new window is built for each pass so that Carica reads
    // the type afresh.
    for (qint16 tipo : {3, 4}) {
        if (tipo == 4)
            Database::Apri(Percorso(QString()), kFileLinks).Execute(QStringLiteral("UPDATE CfgWKS SET TipoWKS = 4"));
        frmbase f;
        f.Carica();
        EXPECT_EQ(gConsoleRistretta, -1);
        // On a terminal the filters are active right after Carica, whereas an ordinary console
        // waits for the start timer or the login.
        EXPECT_EQ(gFiltriSospesi, 0);
        for (QAction* voce : VociRistrette(f))
            EXPECT_FALSE(voce->isVisible()) << voce->objectName().toStdString();
        for (int n = 1; n <= 19; ++n) {
            // Buttons 5 to 9, 12 to 14 and 17 to 19 must stay visible. 15 and 16 also depend on
            // there being video recorders, and this folder has none.
            const bool nascosto = n <= 4 || n == 10 || n == 11 || n == 15 || n == 16;
            EXPECT_EQ(f.Buttons[n]->isVisible(), !nascosto) << "button " << n;
        }
        EXPECT_TRUE(f.mnuEventi->isVisible());
        EXPECT_TRUE(f.mnuUscita->isVisible());
        // Workstation 102 is split into 102 / 100 = 1 and the remainder 2, which gives 01-02 for a
        // local terminal; a remote one shows the 01 alone.
        EXPECT_TRUE(f.windowTitle().endsWith(tipo == 3 ? " - Local Terminal 01-02 Sala" : " - Remote Terminal 01 Sala"))
            << f.windowTitle().toStdString();
    }
}

TEST_F(FrmbaseTest, IlTimerDiAvvioScattaUnaVoltaEAvviaIlTickPrincipale)
{
    frmbase f;
    f.Carica();
    ImpostaParametro(8, 100); // as loaded from the configuration database
    // The tick stops its own timer by setting interval 0, then starts the main timer with
    // parameter 8 as its interval, so the parameter must be set before this call.
    f.start.Tick();
    EXPECT_EQ(f.start.Interval(), 0);
    EXPECT_EQ(f.Tick.Interval(), 100);
    EXPECT_TRUE(f.Tick.Attivo());
    // No operator: no login, events beep and pop up at once.
    EXPECT_EQ(Conta("MostraLogin"), 0);
    EXPECT_EQ(gFiltriSospesi, 0);
    EXPECT_EQ(gNessunDialogoAperto, -1);
    EXPECT_GT(gMainWidth, 0);

    // A second tick of the start timer does nothing.
    ImpostaParametro(8, 250);
    f.start.Tick();
    EXPECT_EQ(f.Tick.Interval(), 100);
}

TEST_F(FrmbaseTest, ConOperatoriIlTimerDiAvvioMostraIlLoginEConParametroOttoAZeroIlTickNonParte)
{
    // With operators present the start tick asks for a login and leaves the filters suspended.
    // Parameter 8 was not set, so it is 0 and the main timer stays stopped.
    m_operatori = 2;
    frmbase f;
    f.Carica();
    f.start.Tick();
    EXPECT_EQ(Conta("MostraLogin"), 1);
    EXPECT_EQ(gFiltriSospesi, -1);
    EXPECT_EQ(f.Tick.Interval(), 0);
    EXPECT_FALSE(f.Tick.Attivo());
}

TEST_F(FrmbaseTest, LaFinestraPrincipaleRestaMassimizzata)
{
    frmbase f;
    f.showMaximized();
    f.setWindowState(Qt::WindowMinimized);
    // The test looks at the maximized bit alone, so it does not say whether the minimized bit is
    // cleared too.
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    f.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(FrmbaseTest, UscitaAnnullataRiabilitaLaFinestraPrincipale)
{
    frmbase f;
    f.Carica();
    f.mnuUscita->trigger();
    ASSERT_TRUE(FrmConferma::Aperta());
    FrmConferma* conferma = FrmConferma::Istanza();
    // Action 7 is what the confirmation carries out if the operator goes on; the same dialog
    // instance serves by this number.
    EXPECT_EQ(gAzioneConferma, 7);
    EXPECT_EQ(conferma->LabelMessaggio->text(), TestiLingua::Istanza().Testo(10));
    EXPECT_EQ(conferma->ContinuaButton->text(), TestiLingua::Istanza().Testo(16));
    EXPECT_EQ(conferma->AnnullaButton->text(), TestiLingua::Istanza().Testo(17));
    EXPECT_FALSE(f.isEnabled());
    // 0 means that a dialog is open. Cancelling has to restore both this flag and the enabled
    // state of the main window, or the console would stay blocked.
    EXPECT_EQ(gNessunDialogoAperto, 0);

    QTest::mouseClick(conferma->AnnullaButton, Qt::LeftButton);
    EXPECT_FALSE(FrmConferma::Aperta());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(gNessunDialogoAperto, -1);
    EXPECT_EQ(Conta("FineProgramma"), 0);

    // Closing the window any other way is a cancel too.
    f.mnuUscita->trigger();
    FrmConferma::Istanza()->close();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(gNessunDialogoAperto, -1);
}

// Messages written while the session with their addressee is down are lost
// when the program ends before it comes back: the exit confirmation says how
// many, and so does the log at the end.
TEST_F(FrmbaseTest, LUscitaDiceQuantiMessaggiInAttesaSiPerdono)
{
    // A terminal whose server is not in session: what is written waits.
    Collegamento mon;
    mon.tipo = TipoLink::MON;
    // A network object with no session behind it: messages for this link are accepted, as the
    // ASSERTs below require, but they stay in the queue.
    mon.OggettoRete = std::make_shared<CollegamentoRete>();
    gCollegamenti.Aggiungi(mon);
    const QString intestazione = IntestazioneMsgTerminali(QDateTime::currentDateTime());
    ASSERT_TRUE(InviaMsgTerminali(1, 0, intestazione, QStringLiteral("Uno")));
    ASSERT_TRUE(InviaMsgTerminali(1, 0, intestazione, QStringLiteral("Due")));

    frmbase f;
    f.Carica();
    f.mnuUscita->trigger();
    ASSERT_TRUE(FrmConferma::Aperta());
    FrmConferma* conferma = FrmConferma::Istanza();
    EXPECT_EQ(conferma->LabelCosa->text(), TestiLingua::Istanza().Testo(727) + QStringLiteral(" 2"));
    // The count line is read whole, on as many lines as it takes.
    QLabel* conta = conferma->LabelCosa;
    // A label that wraps needs more height as it gets narrower, so its real height is compared
    // with the height its text needs at its present width.
    EXPECT_GE(conta->height(), conta->heightForWidth(conta->width()))
        << "the count line is cut: " << conta->height() << " pixels for " << conta->heightForWidth(conta->width());
    EXPECT_TRUE(conferma->rect().contains(conta->geometry())) << "the count line goes past the window";
    QTest::mouseClick(conferma->ContinuaButton, Qt::LeftButton);
    EXPECT_EQ(Conta("FineProgramma"), 1);
    EXPECT_TRUE(LogContiene({TestiLingua::Istanza().Testo(726) + QStringLiteral(" 2")}))
        << RigheLog().join('\n').toStdString();
}

TEST_F(FrmbaseTest, UscitaConfermataSenzaReteFinisceIlProgramma)
{
    frmbase f;
    f.Carica();
    // Drops the calls made during start-up, so that the list compared below holds those of the
    // exit alone.
    m_chiamate.clear();
    f.mnuUscita->trigger();
    QTest::mouseClick(FrmConferma::Istanza()->ContinuaButton, Qt::LeftButton);
    EXPECT_FALSE(FrmConferma::Aperta());
    // The operator is logged out before the program ends, and without a network link no network
    // exit is requested.
    EXPECT_EQ(m_chiamate, (QStringList{"LogoutOperatore", "FineProgramma"}));
}

TEST_F(FrmbaseTest, UscitaConfermataConReteLasciaLaFinestraDisabilitataEIlTickFinisce)
{
    frmbase f;
    f.Carica();
    ImpostaParametro(8, 100);
    f.start.Tick();
    gHaLinkRete = -1;
    // The simulated network reports that it is not ready to close, which keeps the exit pending.
    m_retePronta = false;
    f.mnuUscita->trigger();
    QTest::mouseClick(FrmConferma::Istanza()->ContinuaButton, Qt::LeftButton);
    // Unlike a cancel, a confirmed exit leaves the window disabled while it waits, so that nothing
    // new can be started from it.
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(gUscitaRichiesta, -1);
    EXPECT_EQ(gNessunDialogoAperto, -1);
    EXPECT_EQ(Conta("UscitaRete"), 1);
    // However many ticks pass, here 150, the program must not end while the network is not ready;
    // the first tick after it becomes ready ends it once and stops the timer.
    for (int i = 0; i < 150; ++i)
        f.Tick.Tick();
    EXPECT_EQ(Conta("FineProgramma"), 0);
    m_retePronta = true;
    f.Tick.Tick();
    EXPECT_EQ(Conta("FineProgramma"), 1);
    EXPECT_FALSE(f.Tick.Attivo());
}

TEST_F(FrmbaseTest, UscitaConReteETickPrincipaleFermoFinisceSubito)
{
    frmbase f;
    f.Carica();
    f.start.Tick(); // parameter 8 is 0: the main tick stays stopped
    gHaLinkRete = -1;
    m_retePronta = false;
    m_chiamate.clear();
    // The pending exit is completed by the main tick. With that timer stopped nothing would come
    // back to it, so the exit runs to the end at once although the network is not ready.
    ConfermaUscita();
    EXPECT_EQ(m_chiamate, (QStringList{"UscitaRete", "LogoutOperatore", "FineProgramma"}));
}

TEST_F(FrmbaseTest, ChiudereLaFinestraPrincipaleChiedeLUscita)
{
    frmbase f;
    f.Carica();
    f.show();
    // The close request is refused and turned into the exit question, so the window is still
    // visible afterwards.
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(FrmConferma::Aperta());
}

TEST_F(FrmbaseTest, CambioDiLinguaRiscriveLeDidascalie)
{
    frmbase f;
    f.Carica();
    f.mnuLingua[2]->trigger();
    TestiLingua& testi = TestiLingua::Istanza();
    // Lingua returns the current language through its argument; 0 is a start value that differs
    // from the expected 2.
    qint16 lingua = 0;
    testi.Lingua(lingua);
    EXPECT_EQ(lingua, 2);
    EXPECT_EQ(f.mnuUscita->text(), testi.Testo(101));
    EXPECT_EQ(f.mnuLingua[9]->text(), testi.Testo(18));
    EXPECT_EQ(f.Buttons[17]->toolTip(), testi.Testo(454));
    EXPECT_FALSE(LogContiene({"TestiLingua"}));
}

// In every language, no two entries of one menu (the menu bar included) share
// an accelerator letter: Alt and a letter reach the one entry it marks.
TEST_F(FrmbaseTest, NessunaLetteraSegnaDueVociDelloStessoMenu)
{
    frmbase f;
    f.Carica();
    // The bar counts as a menu of its own, since its entries compete for letters among themselves.
    // findChildren also reaches nested submenus.
    QList<QWidget*> menu{f.menuBar()};
    for (QMenu* m : f.findChildren<QMenu*>())
        menu << m;
    for (int lingua = 1; lingua <= 10; ++lingua) {
        f.mnuLingua[lingua]->trigger();
        for (const QWidget* m : menu) {
            // A new map for each menu and language: the same letter may be used again in another
            // menu.
            QMap<QKeySequence, QString> segnate;
            for (const QAction* voce : m->actions()) {
                // mnemonic turns the letter after the ampersand into an Alt shortcut, and gives an
                // empty sequence for a text with no marked letter.
                const QKeySequence lettera = QKeySequence::mnemonic(voce->text());
                if (voce->isSeparator() || lettera.isEmpty())
                    continue;
                EXPECT_FALSE(segnate.contains(lettera))
                    << "lingua " << lingua << ": " << segnate.value(lettera).toStdString() << " / "
                    << voce->text().toStdString();
                segnate.insert(lettera, voce->text());
            }
        }
    }
}

// A console with a PAD link shows the PAD entry, which opens the PAD window
// with the message texts loaded at start-up.
TEST_F(FrmbaseTest, ConUnLinkPADIlMenuPADApreLaFinestra)
{
    PreparaLinks(Percorso(QString()));
    AggiungiRiga(Percorso(QString()), "Config",
                 {{"Tipo", "PAD"}, {"IDSeriale", 1}, {"Porta", 3}, {"Baude", "9600"}, {"Parita", "N"}, {"DataBit", "8"},
                  {"StopBit", "1"}, {"Descrizione", "PAD"}});
    // Port 3 is pointed at a path that does not exist, so no real device is needed; the entry and
    // the window must work all the same.
    ScriviFile("porte.ini", "3=" + Percorso("nessuna").toLocal8Bit() + "\n");
    CreaDatabaseDaSchema(m_dir.path(), kFilePAD);
    Database::Apri(m_dir.path(), kFilePAD).Execute("INSERT INTO MessaggiPAD (MessaggioPAD) VALUES ('ATD 1234')");

    frmbase f;
    f.Carica();
    EXPECT_TRUE(f.PADmnu->isVisible());
    EXPECT_EQ(MessaggioPAD(1), "ATD 1234");
    f.PADmnu->trigger();
    FRMPAD* pad = FRMPAD::Istanza();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_FALSE(pad->isModal());
    EXPECT_EQ(pad->windowTitle(), "Comunicazione PAD");
    // Message numbers start from 1 and table rows from 0, so message 1 is in row 0.
    EXPECT_EQ(pad->Data1->item(0, 0)->text(), "ATD 1234");
    EXPECT_TRUE(FrmPadVisibile());
    MostraRicevutoPAD("PAD:PAD>");
    EXPECT_EQ(pad->debugout->toPlainText(), "PAD:PAD>");
    QTest::mouseClick(pad->Chiudi, Qt::LeftButton);
    EXPECT_FALSE(pad->isVisible());
    // Closing hides this window without deleting it, so the test deletes it before clearing the
    // message texts.
    delete pad;
    ResetMessaggiPAD();
}

// The simulation entry with no simula.MDB: the simulation stays off and the
// operator is told.
TEST_F(FrmbaseTest, LaVoceSimulaSenzaArchivioLoDice)
{
    QStringList messaggi;
    Interfaccia().MessaggioErrore = [&messaggi](const QString& t) { messaggi << t; };
    frmbase f;
    f.mnusimula->trigger();
    EXPECT_FALSE(gSimulazioneAttiva);
    EXPECT_EQ(messaggi, QStringList{TestiLingua::Istanza().Testo(kTestoSimulazioneIlleggibile)});
    ResetSimulazione();
}

TEST_F(FrmbaseTest, UnIndicatorePerOgniLinkFinoAOtto)
{
    frmbase f;
    // A child widget reports itself visible only when its window is shown, so the indicators could
    // not be checked without this.
    f.show();
    for (int i = 0; i < 3; ++i)
        gCollegamenti.Aggiungi(Collegamento{});
    InitStatoLink();
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(f.ImgRicevitore[n]->isVisible(), n <= 3) << n;
        EXPECT_EQ(f.LblRicevitore[n]->isVisible(), n <= 3) << n;
    }
    // Three links plus seven make ten: the state table must hold all ten although there are eight
    // indicators.
    for (int i = 0; i < 7; ++i)
        gCollegamenti.Aggiungi(Collegamento{});
    InitStatoLink();
    EXPECT_EQ(gStatoCollegamenti.Conta(), 10);
    EXPECT_TRUE(f.ImgRicevitore[8]->isVisible());
}

} // namespace
} // namespace velkor::prova
