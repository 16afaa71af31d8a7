/*
 * Operates the peripheral windows as a user would, through clicks, keys and menu entries, and
 * checks widgets, globals and database rows afterwards. The usual path goes from the main window
 * to the peripherals list, then to the number prompt or straight to the editor, and from there to
 * sectors, remote controls or a confirmation. Windows on this path disable the one they came from,
 * so isEnabled is what many tests look at. The editor works on gPerifericaEdit, and Registra
 * writes it to the database and brings the list up to date. Closed windows are destroyed by
 * deferred deletion, so tests deliver those events before expecting Esistente() to return null.
 */
#include "tests/console/installation/prova_registrazione.h"

#include "common/testi_lingua.h"
#include "console/devices/windows/frmltelecom.h"
#include "console/base/db_server.h"
#include "console/installation/windows/frmelperiferiche.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/frmimpsettore.h"
#include "console/installation/windows/frmlperiferiche.h"
#include "console/installation/windows/frmlsettori.h"
#include "console/installation/windows/frmnmperiferica.h"
#include "console/installation/modifica_periferica.h"
#include "console/shell/conferma.h"
#include "console/shell/servizi_esterni.h"
#include "console/shell/uscita.h"
#include "console/shell/windows/frmbase.h"
#include "console/shell/windows/frmconferma.h"
#include "tests/support/didascalie.h"
#include "tests/support/finestre_tenute.h"
#include "tests/support/testo_gtest.h"
#include "tests/support/stampante_prova.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace velkor::prova {
namespace {

// The peripheral windows driven through the main window's own menu entries
// and toolbar key, over the fixture of the registration tests.
class FinestrePerifericheTest : public ProvaRegistrazione {
protected:
    void SetUp() override
    {
        ProvaRegistrazione::SetUp();
        // The rows go to the real window, as the console wires them.
        ResetFinestraPeriferiche();
        // Beeps are counted instead of sounded; the lambda holds this, so TearDown has to reset
        // the interface before the fixture goes away.
        Interfaccia().Beep = [this] { ++m_beep; };
        m_principale = std::make_unique<frmbase>();
        LoadListaPeriferiche();
    }

    void TearDown() override
    {
        // The confirmation may sit on top of another window, so it is closed before the rest.
        if (FrmConferma::Aperta())
            FrmConferma::Istanza()->close();
        // The order is from the innermost window outwards, sector editor before sectors list and
        // editor after the two, so each one gives back its opener while that still exists.
        for (QWidget* finestra : std::initializer_list<QWidget*>{FrmImpSettore::Esistente(), FrmLSettori::Esistente(),
                                                                 FrmImpPeriferiche::Esistente(), FrmNmPeriferica::Esistente(),
                                                                 FrmElPeriferiche::Esistente()})
            if (finestra)
                finestra->close();
        // The list is a single instance that closing does not destroy, so it is deleted outright
        // and the next test starts with a new one.
        delete FrmLPeriferiche::Istanza();
        m_principale.reset();
        m_stampante.reset();
        // Has to come before the resets below: the windows closed above are really destroyed here,
        // with the interface still wired.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetInterfaccia();
        ProvaRegistrazione::TearDown();
    }

    static FrmLPeriferiche* Lista() { return FrmLPeriferiche::Istanza(); }
    // Returns null when no editor is open; tests use this to tell whether a save or a close took
    // place.
    static FrmImpPeriferiche* Editor() { return FrmImpPeriferiche::Esistente(); }
    static QString Testo(qint16 n) { return TestiLingua::Istanza().Testo(n); }

    // A new peripheral through the menu, the number prompt and the editor.
    void NuovaDalMenu(const QString& numero, qint16 tipo, const QString& descrizione)
    {
        // Goes through menu, New button and number prompt. The number must be written on three
        // digits, because the prompt keeps its Continue button disabled for a shorter one.
        m_principale->mnuImpostaPeriferiche->trigger();
        QTest::mouseClick(Lista()->NuovaPerButton, Qt::LeftButton);
        // A failed ASSERT leaves only this helper and the calling test goes on, unless the call is
        // wrapped in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(FrmNmPeriferica::Esistente(), nullptr);
        FrmNmPeriferica::Esistente()->NmPeriferica->setText(numero);
        QTest::mouseClick(FrmNmPeriferica::Esistente()->ContinuaNumPerButton, Qt::LeftButton);
        ASSERT_NE(Editor(), nullptr);
        Editor()->Tipo[static_cast<size_t>(tipo)]->click();
        Editor()->Descrizione->setText(descrizione);
    }

    void Registra()
    {
        QTest::mouseClick(Editor()->RegistraPerButton, Qt::LeftButton);
        // After an accepted save the editor waits for its deletion; once that is delivered,
        // Editor() is null. A refused save leaves the window open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the editor on the row of a code of the peripherals window.
    void ApriDaLista(qint16 codice)
    {
        QListWidget* righe = Lista()->ListaPeriferiche;
        // Rows are matched by the code stored under Qt::UserRole, not by their text. With no match
        // the current row stays as it was, and that is the one opened.
        for (int i = 0; i < righe->count(); ++i)
            if (righe->item(i)->data(Qt::UserRole).toInt() == codice)
                righe->setCurrentRow(i);
        QTest::mouseClick(Lista()->ApriPerButton, Qt::LeftButton);
        ASSERT_NE(Editor(), nullptr);
    }

    // Peripheral 1 stored with the short name "Banca centro", longer than the
    // box takes, and opened in the editor from the menu.
    void ApriConNomeBreveLungo()
    {
        // Stored through the working copy and not through the window, since typing into the box
        // would stop the name at 8 characters.
        NuovaPerifericaEdit(1);
        gPerifericaEdit.Descrizione = QStringLiteral("Banca Popolare - filiale centro");
        gPerifericaEdit.Breve = QStringLiteral("Banca centro");
        // The default type has no sectors, and for those types sector 0 is the active one, marked
        // with -1.
        gPerifericaEdit.Settori[0].Attivo = -1;
        ASSERT_TRUE(RegistraPerifericaEdit());
        // The record was written without the editor window, so the rows are loaded again before
        // ApriDaLista looks for code 1.
        LoadListaPeriferiche();
        m_principale->mnuImpostaPeriferiche->trigger();
        ApriDaLista(1);
    }

    // The short name of peripheral 1 in its database.
    std::string BreveRegistrato() const
    {
        Recordset rs = Apri(QStringLiteral("DBKord01.mdb"))
                           .Snapshot(QStringLiteral("SELECT breve FROM Periferiche WHERE codPeriferica = 1"));
        // A missing record gives "(none)", so it cannot be mistaken for a stored but empty name.
        return rs.Eof() ? std::string("(none)") : rs.Campo(QStringLiteral("breve")).toString().toStdString();
    }

    QStringList Righe(const QListWidget* lista) const
    {
        QStringList righe;
        for (int i = 0; i < lista->count(); ++i)
            righe << lista->item(i)->text();
        return righe;
    }

    std::unique_ptr<frmbase> m_principale;
    // Created only by the test that prints; it stays null elsewhere, which is how the print
    // buttons come to be disabled.
    std::unique_ptr<StampanteProva> m_stampante;
    int m_beep = 0;
};

// Follows the first registration from an empty list to the stored record, trying the numbers the
// prompt must refuse on the way.
TEST_F(FinestrePerifericheTest, DaUnInstallazioneVuotaNuovaPropone001ERegistra)
{
    m_principale->mnuImpostaPeriferiche->trigger();
    // Opened from the menu, the list disables the main window until it is closed.
    EXPECT_FALSE(m_principale->isEnabled());
    ASSERT_TRUE(Lista()->isVisible());
    EXPECT_EQ(Lista()->ListaPeriferiche->count(), 0);
    EXPECT_FALSE(Lista()->ApriPerButton->isEnabled());

    QTest::mouseClick(Lista()->NuovaPerButton, Qt::LeftButton);
    EXPECT_FALSE(Lista()->isEnabled());
    FrmNmPeriferica* prompt = FrmNmPeriferica::Esistente();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->NmPeriferica->text(), QStringLiteral("001"));
    EXPECT_TRUE(prompt->ContinuaNumPerButton->isEnabled());
    // Three digits are enough to enable Continue, so 000 is refused only at the click, with a beep
    // and no editor. The shorter 01 disables the button before any click.
    prompt->NmPeriferica->setText(QStringLiteral("000"));
    QTest::mouseClick(prompt->ContinuaNumPerButton, Qt::LeftButton);
    EXPECT_EQ(m_beep, 1);
    EXPECT_EQ(Editor(), nullptr);
    prompt->NmPeriferica->setText(QStringLiteral("01"));
    EXPECT_FALSE(prompt->ContinuaNumPerButton->isEnabled());
    prompt->NmPeriferica->setText(QStringLiteral("001"));
    QTest::mouseClick(prompt->ContinuaNumPerButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmNmPeriferica::Esistente(), nullptr);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->Periferica->title().endsWith(QStringLiteral(" 001")));
    // The prompt has gone, but the list stays disabled because the editor now holds it.
    EXPECT_FALSE(Lista()->isEnabled());

    Editor()->Descrizione->setText(QStringLiteral("Banca"));
    Registra();

    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(Lista()->isEnabled());
    EXPECT_TRUE(Lista()->ApriPerButton->isEnabled());
    EXPECT_EQ(Righe(Lista()->ListaPeriferiche), QStringList{QStringLiteral("001 Banca")});
    // One save must leave three traces: a change record with a 16-character UltimaModifica, one
    // event of type 31, and a total of one peripheral.
    EXPECT_EQ(Conta(kFileModifica, QStringLiteral("SELECT COUNT(*) FROM Periferiche WHERE length(UltimaModifica) = 16")), 1);
    EXPECT_EQ(Conta(QStringLiteral("evtres.mdb"), QStringLiteral("SELECT COUNT(*) FROM eventi WHERE TipoEvento = 31")), 1);
    EXPECT_EQ(gNumTotalePeriferiche, 1);

    // A number in use is refused as it is typed.
    QTest::mouseClick(Lista()->NuovaPerButton, Qt::LeftButton);
    prompt = FrmNmPeriferica::Esistente();
    // The proposal moves past the number just registered.
    EXPECT_EQ(prompt->NmPeriferica->text(), QStringLiteral("002"));
    prompt->NmPeriferica->setText(QStringLiteral("001"));
    EXPECT_FALSE(prompt->ContinuaNumPerButton->isEnabled());
    QTest::mouseClick(prompt->AnnullaNumPerButton, Qt::LeftButton);
    EXPECT_TRUE(Lista()->isEnabled());

    QTest::mouseClick(Lista()->ChiudiButton, Qt::LeftButton);
    EXPECT_FALSE(Lista()->isVisible());
    EXPECT_TRUE(m_principale->isEnabled());
}

TEST_F(FinestrePerifericheTest, LAvvioElencaLePerifericheDelServerLocale)
{
    ASSERT_TRUE(ProvaRegistrazione::Registra(4, 0, QStringLiteral("Posta")));
    ASSERT_TRUE(ProvaRegistrazione::Registra(2, 0, QStringLiteral("Banca")));
    // A peripheral of server 2 is put in the total list and peripheral 4 of server 1 is taken out
    // of it. Loading must skip the first and bring back neither, which leaves only 002, selected.
    TPeriferica altroServer;
    clearperiferica(2, 3, altroServer);
    UpdateListaTotalePeriferiche(altroServer, -1);
    TogliListaTotale(1, 4);

    LoadListaPeriferiche();

    EXPECT_EQ(Righe(Lista()->ListaPeriferiche), QStringList{QStringLiteral("002 Banca")});
    EXPECT_EQ(Lista()->CodiceSelezionato(), 2);
    EXPECT_TRUE(Lista()->ApriPerButton->isEnabled());
}

TEST_F(FinestrePerifericheTest, IlTastoDellaBarraMostraLaListaSenzaDisabilitareLaPrincipale)
{
    // The toolbar key shows the same list as the menu entry but leaves the main window enabled.
    m_principale->Buttons[3]->trigger();
    EXPECT_TRUE(Lista()->isVisible());
    EXPECT_TRUE(m_principale->isEnabled());
}

TEST_F(FinestrePerifericheTest, UnSalvataggioRifiutatoTieneApertoLEditor)
{
    // The database has to exist before the trigger can be added, and the trigger has to be there
    // before the first save.
    PreparaDBServer(1);
    Apri(QStringLiteral("DBKord01.mdb"))
        .Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Periferiche BEGIN SELECT RAISE(ABORT, 'full'); END"));
    NuovaDalMenu(QStringLiteral("001"), 0, QStringLiteral("Banca"));
    Registra();

    ASSERT_NE(Editor(), nullptr);
    // A refused save shows text 748, keeps what was typed and leaves the list disabled and empty.
    // No event is written, so the log does not report a registration that did not happen.
    EXPECT_EQ(Editor()->StatoRegistrazione->text(), Testo(748));
    EXPECT_EQ(Editor()->Descrizione->text(), QStringLiteral("Banca"));
    EXPECT_FALSE(Lista()->isEnabled());
    EXPECT_EQ(Lista()->ListaPeriferiche->count(), 0);
    EXPECT_EQ(Conta(QStringLiteral("evtres.mdb"), QStringLiteral("SELECT COUNT(*) FROM eventi")), 0);
}

TEST_F(FinestrePerifericheTest, IlCodiceUsoHaQuattroCifre)
{
    NuovaDalMenu(QStringLiteral("001"), 0, QStringLiteral("Banca"));
    QLineEdit* codice = Editor()->CodiceUso;
    codice->clear();
    QTest::keyClicks(codice, QStringLiteral("12"));
    // The focus event is sent by hand, so the test does not depend on the window really having the
    // focus. Leaving the field pads 12 to 0012.
    QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(codice, &uscita);
    EXPECT_EQ(codice->text(), QStringLiteral("0012"));
    codice->clear();
    // The fifth digit is dropped while typing, so 12345 stops at 1234.
    QTest::keyClicks(codice, QStringLiteral("12345"));
    EXPECT_EQ(codice->text(), QStringLiteral("1234"));
}

// The short name takes 8 characters as it is typed; a longer one already
// stored (an older file, a transfer) is shown whole and saved unchanged.
TEST_F(FinestrePerifericheTest, IlNomeBreveMostraTuttoQuelloCheERegistrato)
{
    ASSERT_NO_FATAL_FAILURE(ApriConNomeBreveLungo());
    EXPECT_EQ(Editor()->Breve->text(), QStringLiteral("Banca centro"));
    // Saved without touching the box: the 12 characters must come back whole, not cut to 8.
    Registra();
    EXPECT_EQ(BreveRegistrato(), "Banca centro");

    NuovaDalMenu(QStringLiteral("002"), 0, QStringLiteral("Posta"));
    // The first 8 characters end with the blank after the word, and that blank is kept.
    QTest::keyClicks(Editor()->Breve, QStringLiteral("Ufficio postale"));
    EXPECT_EQ(Editor()->Breve->text(), QStringLiteral("Ufficio "));
}

// A short name stored longer than the box takes can be shortened, never
// lengthened by typing: the typing stops at 8 characters (or, above them,
// where the stored name stood); what shows is what Registra saves.
TEST_F(FinestrePerifericheTest, IlNomeBreveLungoNonCresceScrivendo)
{
    ASSERT_NO_FATAL_FAILURE(ApriConNomeBreveLungo());
    // A copy of the peripheral as opened, used to put the editor back to the same start for each
    // case.
    const TPeriferica registrata = gPerifericaEdit;
    QLineEdit* breve = Editor()->Breve;

    struct Caso {
        const char* cosa;
        std::function<void()> scrivi;
        const char* atteso;
    };
    const auto tasti = [breve](std::initializer_list<Qt::Key> elenco) {
        for (const Qt::Key tasto : elenco)
            QTest::keyClick(breve, tasto);
    };
    const Caso casi[] = {
        {"typed at its end", [&] { tasti({Qt::Key_End}); QTest::keyClicks(breve, "XY"); }, "Banca centro"},
        {"typed inside", [&] { tasti({Qt::Key_Home}); QTest::keyClicks(breve, "La "); }, "Banca centro"},
        {"two deleted, three typed",
         [&] {
             // The name goes from 12 characters to 10, and 10 is then the most it may have: X, Y
             // and Z are refused.
             tasti({Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace});
             QTest::keyClicks(breve, "XYZ");
         },
         "Banca cent"},
        {"a selection typed over",
         [&] {
             // Replacing 3 characters of 12 would still leave more than 8, so the new text is
             // refused and the old name stays whole.
             breve->setSelection(6, 3);
             QTest::keyClicks(breve, "Nord-Est");
         },
         "Banca centro"},
        {"all typed over", [&] { breve->selectAll(); QTest::keyClicks(breve, "Ufficio postale"); }, "Ufficio "},
        {"shortened, then typed",
         [&] {
             // Five characters go and 7 remain, so there is room for one: A brings the name to 8,
             // B and C are dropped.
             tasti({Qt::Key_Home, Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Delete});
             QTest::keyClicks(breve, "ABC");
         },
         "A centro"},
        {"pasted over all",
         [&] {
             // The pasted text has 12 characters and would replace all 12, but it is over 8, so
             // the paste is refused as a whole. Typing over the same selection works, because the
             // first key leaves a name of one character.
             breve->selectAll();
             breve->insert(QStringLiteral("Sportello 12"));
         },
         "Banca centro"},
        {"cleared, then pasted",
         [&] {
             // Once the box is empty the 8-character limit applies again and the same text is cut
             // to its first 8.
             breve->selectAll();
             tasti({Qt::Key_Delete});
             breve->insert(QStringLiteral("Sportello 12"));
         },
         "Sportell"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        // Loading the peripheral again restores both the name and the length allowed, which an
        // earlier case may have lowered.
        Editor()->SetPeriferica(registrata);
        ASSERT_EQ(breve->text(), "Banca centro");
        c.scrivi();
        EXPECT_EQ(breve->text().toStdString(), c.atteso);
    }
    // Saves what the last case left in the box, so a row added at the end of the table changes the
    // name expected here.
    Registra();
    EXPECT_EQ(BreveRegistrato(), "Sportell");
}

// On every tab of the peripheral editor each control the type shows says
// what it is, the enabling check boxes of the relay, remote-control and
// auxiliary-input frames included.
TEST_F(FinestrePerifericheTest, OgniControlloDellEditorHaUnaDidascalia)
{
    // Without this flag the button of type 11 is hidden and would not be offered for the second
    // pass.
    gHaLinkBrisko = -1;
    for (const qint16 tipo : {1, 11}) {
        // Each pass closes the editor without saving, so number 001 is still free for the next
        // type.
        NuovaDalMenu(QStringLiteral("001"), tipo, QStringLiteral("Banca"));
        // Checked so that the controls depending on these boxes appear and are examined with the
        // rest.
        for (QCheckBox* spunta : {Editor()->Telec, Editor()->AbilitaReleCentrale, Editor()->IngressiAusiliari})
            spunta->setChecked(true);
        for (int scheda = 0; scheda < Editor()->Schede->count(); ++scheda) {
            if (!Editor()->Schede->isTabVisible(scheda))
                continue;
            Editor()->Schede->setCurrentIndex(scheda);
            // The status line is empty until a save is refused.
            const QStringList vuoti = ControlliSenzaDidascalia(*Editor()).filter(QRegularExpression(QStringLiteral("^(?!QLabel StatoRegistrazione$)")));
            EXPECT_EQ(vuoti.join(QStringLiteral(", ")).toStdString(), "") << "tipo " << tipo << " scheda " << scheda;
        }
        QTest::mouseClick(Editor()->ChiudiPerButton, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next pass needs a new editor, so the test stops here if the old one was not
        // destroyed.
        ASSERT_EQ(Editor(), nullptr);
    }
}

TEST_F(FinestrePerifericheTest, LeFamiglieSonoOfferteSoloConILoroLink)
{
    NuovaDalMenu(QStringLiteral("001"), 0, QStringLiteral("Banca"));
    // With no link flags set, only types 0, 1, 2 and 4 are offered.
    for (int i : {3, 5, 6, 7, 8, 9, 10, 11})
        EXPECT_TRUE(Editor()->Tipo[static_cast<size_t>(i)]->isHidden()) << i;
    for (int i : {0, 1, 2, 4})
        EXPECT_FALSE(Editor()->Tipo[static_cast<size_t>(i)]->isHidden()) << i;

    gHaLinkTTV = -1;
    gHaLinkBrisko = -1;
    // Setting a flag does not touch an open editor; this call works out again which types are
    // offered. The two flags bring in 3, 5, 6 and 11, while 7 to 10 stay hidden.
    Editor()->RefreshLingua();
    for (int i : {3, 5, 6, 11})
        EXPECT_FALSE(Editor()->Tipo[static_cast<size_t>(i)]->isHidden()) << i;
    for (int i : {7, 8, 9, 10})
        EXPECT_TRUE(Editor()->Tipo[static_cast<size_t>(i)]->isHidden()) << i;
}

// What each type shows: the frames, the tabs and the relay frame's caption.
struct LayoutTipo {
    qint16 tipo;
    // Object names looked up with findChild, so they must match the names set in the window
    // exactly.
    std::vector<const char*> mostrati;
    std::vector<const char*> nascosti;
    // Whether tab 2 is enabled; when it is not, its caption is empty too.
    bool schedaSensori;
    // Applies to tabs 3 and 4 together, which are hidden and not just disabled.
    bool schedeZone;
    // Number of the text used both as the title of the relay frame and on its button.
    qint16 testoRele;
};

// Joins the window fixture with a table row, so each type runs as a test of its own with fresh
// windows.
class LayoutTipoTest : public FinestrePerifericheTest, public ::testing::WithParamInterface<LayoutTipo> {};

TEST_P(LayoutTipoTest, IlTipoSceltoDisponeLaFinestra)
{
    // The three flags are set before the editor opens, so that the types in the table have their
    // buttons on offer.
    gHaLinkTavelo = -1;
    gHaLinkOrbex = -1;
    gHaLinkBrisko = -1;
    const LayoutTipo& atteso = GetParam();
    NuovaDalMenu(QStringLiteral("001"), 0, QStringLiteral("Banca"));
    // From another type, so that the choice lays everything out again.
    Editor()->Tipo[atteso.tipo == 11 ? 3 : 11]->click();
    Editor()->Tipo[static_cast<size_t>(atteso.tipo)]->click();

    EXPECT_EQ(gPerifericaEdit.Tipo, atteso.tipo);
    for (const char* nome : atteso.mostrati) {
        const QWidget* w = Editor()->findChild<QWidget*>(QString::fromLatin1(nome));
        // A name that is misspelt or no longer used fails here, instead of passing as hidden.
        ASSERT_NE(w, nullptr) << nome;
        // isHidden tells whether the widget itself was hidden, so a frame on a tab that is not in
        // front still counts as shown; isVisible would not.
        EXPECT_FALSE(w->isHidden()) << nome;
    }
    for (const char* nome : atteso.nascosti) {
        const QWidget* w = Editor()->findChild<QWidget*>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_TRUE(w->isHidden()) << nome;
    }
    EXPECT_EQ(Editor()->Schede->isTabEnabled(2), atteso.schedaSensori);
    EXPECT_EQ(Editor()->Schede->tabText(2), atteso.schedaSensori ? Testo(465) : QString());
    EXPECT_EQ(Editor()->Schede->isTabVisible(3), atteso.schedeZone);
    EXPECT_EQ(Editor()->Schede->isTabVisible(4), atteso.schedeZone);
    EXPECT_EQ(Editor()->FrmReleCentrale->title(), Testo(atteso.testoRele));
    EXPECT_EQ(Editor()->ReleButton->text(), Testo(atteso.testoRele));
}

// One row for each layout, and the type is added to the test name, as in Tipo5. Type 5 is the only
// one with the sensors tab disabled, since it shows the slot list instead; type 11 is the only one
// with the zone tabs and with text 634 for the relays. On type 4 the tab stays enabled although
// FrmSensori is hidden.
INSTANTIATE_TEST_SUITE_P(
    Tipi, LayoutTipoTest,
    ::testing::Values(
        LayoutTipo{0,
                   {"FrmCodiceUso", "FrmTelecomandi", "FrmReleCentrale", "FrmIngressiAusiliari", "FrmSensori"},
                   {"FrmListaSlot", "FrmTrasmDevice", "SettoriButton", "PerSettore"},
                   true, false, 557},
        LayoutTipo{2,
                   {"FrmReleCentrale", "FrmSensori", "SettoriButton", "PerSettore", "FrmTelecomandi",
                    "FrmIngressiAusiliari", "AbilitaReleCentrale1", "AbilitaReleCentrale2"},
                   {"FrmCodiceUso", "FrmTrasmDevice", "FrmListaSlot"},
                   true, false, 557},
        LayoutTipo{4,
                   {"FrmReleCentrale", "FrmTelecomandi", "FrmIngressiAusiliari"},
                   {"FrmListaSlot", "FrmCodiceUso", "FrmTrasmDevice", "FrmSensori", "SettoriButton", "PerSettore"},
                   true, false, 557},
        LayoutTipo{5,
                   {"FrmListaSlot"},
                   {"FrmCodiceUso", "FrmReleCentrale", "FrmTrasmDevice", "FrmTelecomandi", "FrmIngressiAusiliari",
                    "FrmSensori", "SettoriButton", "PerSettore"},
                   false, false, 557},
        LayoutTipo{7,
                   {"FrmReleCentrale", "FrmSensori", "SettoriButton", "PerSettore"},
                   {"FrmCodiceUso", "FrmTrasmDevice", "FrmListaSlot", "FrmTelecomandi", "FrmIngressiAusiliari",
                    "AbilitaReleCentrale1", "AbilitaReleCentrale2"},
                   true, false, 557},
        LayoutTipo{11,
                   {"FrmReleCentrale", "FrmTrasmDevice", "FrmSensori"},
                   {"FrmListaSlot", "FrmCodiceUso", "FrmTelecomandi", "FrmIngressiAusiliari", "AbilitaReleCentrale1",
                    "AbilitaReleCentrale2", "SettoriButton", "PerSettore"},
                   true, true, 634}),
    [](const ::testing::TestParamInfo<LayoutTipo>& info) { return "Tipo" + std::to_string(info.param.tipo); });

TEST_F(FinestrePerifericheTest, UnTipoTaveloMostraLeSueSchede)
{
    gHaLinkTavelo = -1;
    NuovaDalMenu(QStringLiteral("001"), 5, QStringLiteral("Banca"));
    // Choosing the type is enough to give the working copy its three slots, with nothing saved
    // yet.
    EXPECT_EQ(gPerifericaEdit.NumSlot, 3);
    EXPECT_EQ(Editor()->ListaSlots->count(), 3);
    // Rows count from 0 and slots from 1, so item 1 is slot 2. The leading i is the slot letter,
    // followed by the two-character code.
    EXPECT_EQ(Editor()->ListaSlots->item(1)->text(), QStringLiteral("iab ") + Testo(486) + QStringLiteral(" 2"));
}

TEST_F(FinestrePerifericheTest, UnaPerifericaLegataAUnLinkTieneIlSuoTipo)
{
    gHaLinkTavelo = -1;
    gHaLinkOrbex = -1;
    for (qint16 tipo : {1, 5, 8}) {
        // Gives the codes 11, 15 and 18, so the peripherals stored in earlier passes do not
        // collide.
        const qint16 cod = static_cast<qint16>(10 + tipo);
        ASSERT_TRUE(ProvaRegistrazione::Registra(cod, tipo, QStringLiteral("Centrale")));
        SetLinkPeriferica(1, cod, m_lir, 2);
        LoadListaPeriferiche();
        m_principale->mnuImpostaPeriferiche->trigger();
        ApriDaLista(cod);
        // Of the three linked peripherals only the one of type 1 has its type buttons locked; 5
        // and 8 can still be changed.
        const bool bloccato = tipo == 1;
        for (QRadioButton* opzione : Editor()->Tipo)
            EXPECT_EQ(opzione->isEnabled(), !bloccato) << tipo;
        // Closed without saving, which also has to enable the list again for the next pass.
        QTest::mouseClick(Editor()->ChiudiPerButton, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Lista()->isEnabled());
    }
}

TEST_F(FinestrePerifericheTest, IlSettore0EAttivoSoloSenzaSettori)
{
    NuovaDalMenu(QStringLiteral("002"), 2, QStringLiteral("Settori"));
    Registra();
    NuovaDalMenu(QStringLiteral("003"), 0, QStringLiteral("Semplice"));
    Registra();
    TPeriferica conSettori;
    TPeriferica senza;
    ASSERT_TRUE(GetPeriferica(1, 2, conSettori));
    ASSERT_TRUE(GetPeriferica(1, 3, senza));
    // Type 2 has sectors of its own, so sector 0 is off. Type 0 has none: sector 0 stands for the
    // whole peripheral, active and with the same description.
    EXPECT_EQ(conSettori.Settori[0].Attivo, 0);
    EXPECT_EQ(senza.Settori[0].Attivo, -1);
    EXPECT_EQ(senza.Settori[0].Descrizione, QStringLiteral("Semplice"));
}

TEST_F(FinestrePerifericheTest, LaListaDeiTelecomandiTieneDisabilitatoLEditor)
{
    NuovaDalMenu(QStringLiteral("001"), 0, QStringLiteral("Banca"));
    // The button that opens the list appears only after the box is checked.
    Editor()->Telec->setChecked(true);
    ASSERT_FALSE(Editor()->TelecomandiButton->isHidden());
    QTest::mouseClick(Editor()->TelecomandiButton, Qt::LeftButton);
    ASSERT_NE(FrmLTelecom::Esistente(), nullptr);
    EXPECT_FALSE(Editor()->isEnabled());
    // Closing the window directly, and not with its button, must enable the editor again as well.
    FrmLTelecom::Esistente()->close();
    EXPECT_TRUE(Editor()->isEnabled());
}

TEST_F(FinestrePerifericheTest, LaCancellazioneConfermataTogliePerifericaERiga)
{
    NuovaDalMenu(QStringLiteral("001"), 0, QStringLiteral("Banca"));
    Registra();
    NuovaDalMenu(QStringLiteral("002"), 0, QStringLiteral("Posta"));
    Registra();
    Lista()->ListaPeriferiche->setCurrentRow(0);

    QTest::mouseClick(Lista()->CancellaPerButton, Qt::LeftButton);
    ASSERT_TRUE(FrmConferma::Aperta());
    EXPECT_EQ(FrmConferma::Istanza()->LabelMessaggio->text(), Testo(15));
    // The confirmation names the selected row, so the user sees which peripheral is about to go.
    EXPECT_EQ(FrmConferma::Istanza()->LabelCosa->text(), QStringLiteral("001 Banca"));
    EXPECT_FALSE(Lista()->isEnabled());
    QTest::mouseClick(FrmConferma::Istanza()->ContinuaButton, Qt::LeftButton);

    EXPECT_TRUE(Lista()->isEnabled());
    EXPECT_EQ(Righe(Lista()->ListaPeriferiche), QStringList{QStringLiteral("002 Posta")});
    EXPECT_EQ(Conta(QStringLiteral("DBKord01.mdb"), QStringLiteral("SELECT COUNT(*) FROM Periferiche WHERE CodPeriferica = 1")), 0);
    // Index 0 means not found: the peripheral has left the list in memory as well as the database.
    EXPECT_EQ(IndicePeriferica(1, 1), 0);

    // Cancelled, nothing is deleted.
    Lista()->ListaPeriferiche->setCurrentRow(0);
    QTest::mouseClick(Lista()->CancellaPerButton, Qt::LeftButton);
    // Cancel gives the list back just as Continue does, with the remaining row still there.
    QTest::mouseClick(FrmConferma::Istanza()->AnnullaButton, Qt::LeftButton);
    EXPECT_TRUE(Lista()->isEnabled());
    EXPECT_EQ(Lista()->ListaPeriferiche->count(), 1);
}

// The confirmation window is reused when a second question comes while it is
// open: Continue carries out the question on screen, never the first one.
TEST_F(FinestrePerifericheTest, LaConfermaEsegueLaDomandaChiMostra)
{
    NuovaDalMenu(QStringLiteral("001"), 0, QStringLiteral("Banca"));
    Registra();
    int fine = 0;
    // The program's end is replaced by a counter, so the test survives the exit. The lambda refers
    // to a local variable, so the services are reset before the test returns.
    Servizi().FineProgramma = [&fine] { ++fine; };
    const auto periferiche = [this] {
        return Conta(QStringLiteral("DBKord01.mdb"), QStringLiteral("SELECT COUNT(*) FROM Periferiche WHERE CodPeriferica = 1"));
    };

    // Delete asked first, then the exit from the menu: Continue exits.
    m_principale->Buttons[3]->trigger();
    Lista()->ListaPeriferiche->setCurrentRow(0);
    QTest::mouseClick(Lista()->CancellaPerButton, Qt::LeftButton);
    // The second question takes over the open window, so the hold moves with it: the list is
    // released and the main window is disabled.
    m_principale->mnuUscita->trigger();
    ASSERT_TRUE(FrmConferma::Aperta());
    EXPECT_EQ(FrmConferma::Istanza()->LabelMessaggio->text(), Testo(10));
    EXPECT_TRUE(Lista()->isEnabled());
    EXPECT_FALSE(m_principale->isEnabled());
    QTest::mouseClick(FrmConferma::Istanza()->ContinuaButton, Qt::LeftButton);
    EXPECT_EQ(fine, 1);
    // The record is still there, which shows that the delete asked first was dropped and not run
    // along with the exit.
    EXPECT_EQ(periferiche(), 1);
    EXPECT_EQ(Lista()->ListaPeriferiche->count(), 1);
    // Clears the exit just carried out and enables the main window by hand, so that the second
    // half can ask again from the same start.
    ResetUscita();
    m_principale->setEnabled(true);

    // The exit asked first, then the delete: Continue deletes and the
    // console goes on.
    m_principale->mnuUscita->trigger();
    Lista()->ListaPeriferiche->setCurrentRow(0);
    QTest::mouseClick(Lista()->CancellaPerButton, Qt::LeftButton);
    ASSERT_TRUE(FrmConferma::Aperta());
    EXPECT_EQ(FrmConferma::Istanza()->LabelMessaggio->text(), Testo(15));
    EXPECT_TRUE(m_principale->isEnabled());
    EXPECT_FALSE(Lista()->isEnabled());
    QTest::mouseClick(FrmConferma::Istanza()->ContinuaButton, Qt::LeftButton);
    // The counter is not set back between the two halves, so 1 here means that no second exit took
    // place.
    EXPECT_EQ(fine, 1);
    EXPECT_EQ(periferiche(), 0);
    EXPECT_EQ(Lista()->ListaPeriferiche->count(), 0);
    EXPECT_TRUE(Lista()->isEnabled());
    ResetUscita();
    ResetServiziEsterni();
}

TEST_F(FinestrePerifericheTest, LElencoMostraICodiciSecondoLaPostazione)
{
    ASSERT_TRUE(ProvaRegistrazione::Registra(7, 0, QStringLiteral("Banca")));
    m_principale->mnuElPerCodice->trigger();
    ASSERT_NE(FrmElPeriferiche::Esistente(), nullptr);
    EXPECT_EQ(gElencoAlfabetico, 0);
    EXPECT_FALSE(m_principale->isEnabled());
    // Codes and names stand in two separate lists, and row n of one belongs to row n of the other.
    EXPECT_EQ(Righe(FrmElPeriferiche::Esistente()->ListaPeriferiche[0]), QStringList{QStringLiteral(" 007")});
    EXPECT_EQ(Righe(FrmElPeriferiche::Esistente()->ListaPeriferiche[1]), QStringList{QStringLiteral(" Banca ")});
    // Without a printer on destination 3 neither list nor sheet can be printed.
    EXPECT_FALSE(FrmElPeriferiche::Esistente()->StampaElencoButton->isEnabled());
    EXPECT_FALSE(FrmElPeriferiche::Esistente()->StampaPerifericaButton->isEnabled());
    // The window is closed and destroyed before the role changes, so the second opening builds its
    // rows anew.
    QTest::mouseClick(FrmElPeriferiche::Esistente()->ChiudiButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_principale->isEnabled());

    // On a server station the code is preceded by the server number, so 007 becomes 01-007.
    gPostazione.tipoWKS = RuoloWKS::Server;
    m_principale->mnuElPerCodice->trigger();
    EXPECT_EQ(Righe(FrmElPeriferiche::Esistente()->ListaPeriferiche[0]), QStringList{QStringLiteral(" 01-007")});
}

TEST_F(FinestrePerifericheTest, PerNomeINomiUgualiTengonoLOrdineDellaLista)
{
    ASSERT_TRUE(ProvaRegistrazione::Registra(5, 0, QStringLiteral("Posta")));
    ASSERT_TRUE(ProvaRegistrazione::Registra(3, 0, QStringLiteral("Banca")));
    ASSERT_TRUE(ProvaRegistrazione::Registra(9, 0, QStringLiteral("Posta")));
    ASSERT_TRUE(ProvaRegistrazione::Registra(2, 0, QStringLiteral("banca")));
    m_principale->mnuElPerAlfabetico->trigger();
    EXPECT_EQ(gElencoAlfabetico, -1);
    FrmElPeriferiche* elenco = FrmElPeriferiche::Esistente();
    // The comparison is case-sensitive, so banca comes after Posta. The two peripherals named
    // Posta compare equal and keep their order, 005 before 009.
    EXPECT_EQ(Righe(elenco->ListaPeriferiche[0]),
              (QStringList{QStringLiteral(" 003"), QStringLiteral(" 005"), QStringLiteral(" 009"), QStringLiteral(" 002")}));
    // A click on one list selects the same row in the other.
    QListWidget* nomi = elenco->ListaPeriferiche[1];
    // The click is on row 2 of the names, so the codes list must move to row 2 as well.
    QTest::mouseClick(nomi->viewport(), Qt::LeftButton, {}, nomi->visualItemRect(nomi->item(2)).center());
    EXPECT_EQ(elenco->ListaPeriferiche[0]->currentRow(), 2);
}

TEST_F(FinestrePerifericheTest, LElencoStampaLaListaELaSchedaSulTerzoDestinatario)
{
    // The printer is set on destination 3 before the window opens, since the print buttons are
    // expected to be enabled as soon as it is shown.
    m_stampante = std::make_unique<StampanteProva>(m_dir.path(), 3);
    ASSERT_TRUE(ProvaRegistrazione::Registra(7, 0, QStringLiteral("Banca")));
    m_principale->mnuElPerCodice->trigger();
    FrmElPeriferiche* elenco = FrmElPeriferiche::Esistente();
    ASSERT_TRUE(elenco->StampaElencoButton->isEnabled());

    QTest::mouseClick(elenco->StampaElencoButton, Qt::LeftButton);
    // The printed line is the code row, a blank and the name row; the name row starts with a blank
    // of its own, which gives the two blanks in the middle.
    EXPECT_TRUE(m_stampante->Righe().contains(QStringLiteral(" 007  Banca ")));

    // The sheet is for the selected peripheral, and here the selection is made in the names list.
    elenco->ListaPeriferiche[1]->setCurrentRow(0);
    QTest::mouseClick(elenco->StampaPerifericaButton, Qt::LeftButton);
    ASSERT_TRUE(FrmConferma::Aperta());
    EXPECT_EQ(FrmConferma::Istanza()->LabelMessaggio->text(), Testo(372));
    // Printing the sheet asks for confirmation first, unlike printing the list, and the window
    // stays disabled until the answer.
    EXPECT_FALSE(elenco->isEnabled());
    QTest::mouseClick(FrmConferma::Istanza()->ContinuaButton, Qt::LeftButton);
    EXPECT_TRUE(elenco->isEnabled());
    EXPECT_TRUE(m_stampante->Righe().contains(Testo(333) + QStringLiteral(" Banca")));
    // Character 12 is the form feed, so the sheet ends its page.
    EXPECT_TRUE(m_stampante->Testo().contains(QChar(12)));
}

TEST_F(FinestrePerifericheTest, LaListaDeiSettoriELEditorDelSettore)
{
    // Type 7 is offered only with this flag, so it is set before the editor opens.
    gHaLinkOrbex = -1;
    NuovaDalMenu(QStringLiteral("007"), 7, QStringLiteral("Banca"));
    QTest::mouseClick(Editor()->SettoriButton, Qt::LeftButton);
    FrmLSettori* settori = FrmLSettori::Esistente();
    ASSERT_NE(settori, nullptr);
    EXPECT_FALSE(Editor()->isEnabled());
    ASSERT_EQ(settori->ListaSettori->count(), 32);
    EXPECT_TRUE(settori->ListaSettori->item(0)->text().startsWith(QStringLiteral("01 ")));
    EXPECT_TRUE(settori->ListaSettori->item(31)->text().startsWith(QStringLiteral("32 ")));

    // Open without a row: a beep.
    settori->ListaSettori->setCurrentRow(-1);
    settori->ListaSettori->clearSelection();
    QTest::mouseClick(settori->ApriSettoreButton, Qt::LeftButton);
    EXPECT_EQ(m_beep, 1);

    // Sectors count from 1 and rows from 0: sector 3 is at row 2. The description is changed in
    // the working copy, where the sector editor reads it when it opens.
    gPerifericaEdit.Settori[3].Descrizione = QStringLiteral("Caveau");
    settori->ListaSettori->setCurrentRow(2);
    QTest::mouseClick(settori->ApriSettoreButton, Qt::LeftButton);
    FrmImpSettore* settore = FrmImpSettore::Esistente();
    ASSERT_NE(settore, nullptr);
    EXPECT_EQ(settore->PanelSettori->title(), QStringLiteral(" 007-3 Caveau"));
    EXPECT_EQ(settore->Scheda->tabText(0), QStringLiteral("Settore"));
    // The Orbex family has no use code per sector.
    EXPECT_TRUE(settore->FrmDescrizione[3]->isHidden());
    settore->Descrizione->setText(QStringLiteral("Caveau nord"));
    settore->Abilitato->setChecked(true);
    QTest::mouseClick(settore->RegistraSettoreButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Registering a sector writes into the working copy and updates its row at once; the
    // peripheral itself is not saved by this.
    EXPECT_EQ(gPerifericaEdit.Settori[3].Descrizione, QStringLiteral("Caveau nord"));
    EXPECT_EQ(gPerifericaEdit.Settori[3].Attivo, -1);
    EXPECT_EQ(settori->ListaSettori->item(2)->text(), QStringLiteral("03 Caveau nord"));
    EXPECT_TRUE(settori->isEnabled());

    QTest::mouseClick(settori->ChiudiButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Editor()->isEnabled());
}

TEST_F(FinestrePerifericheTest, UnTipoA4SettoriHaRigheDiUnaCifraEIlCodiceUsoNonVieneRiempito)
{
    NuovaDalMenu(QStringLiteral("001"), 1, QStringLiteral("Banca"));
    // The flag is set with the editor already open, so RefreshLingua has to run before button 10
    // is available.
    gHaLinkOrbex = -1;
    Editor()->RefreshLingua();
    Editor()->Tipo[10]->click();
    QTest::mouseClick(Editor()->SettoriButton, Qt::LeftButton);
    FrmLSettori* settori = FrmLSettori::Esistente();
    EXPECT_EQ(Righe(settori->ListaSettori).size(), 4);
    // With 4 sectors one digit is enough, so the last row starts with "4 " and not with "04 ".
    EXPECT_TRUE(settori->ListaSettori->item(3)->text().startsWith(QStringLiteral("4 ")));
    settori->close();

    Editor()->Tipo[1]->click();
    QTest::mouseClick(Editor()->SettoriButton, Qt::LeftButton);
    settori = FrmLSettori::Esistente();
    settori->ListaSettori->setCurrentRow(0);
    QTest::mouseClick(settori->ApriSettoreButton, Qt::LeftButton);
    FrmImpSettore* settore = FrmImpSettore::Esistente();
    // Type 1 does have a use code per sector, so the frame that type 7 hides is shown.
    EXPECT_FALSE(settore->FrmDescrizione[3]->isHidden());
    settore->CodiceUso->setText(QStringLiteral("12"));
    QTest::mouseClick(settore->RegistraSettoreButton, Qt::LeftButton);
    // The sector keeps the 12 as entered, while the peripheral's own use code is padded to 0012
    // when the field is left.
    EXPECT_EQ(gPerifericaEdit.Settori[1].CodiceUso, QStringLiteral("12"));
}

TEST_F(FinestrePerifericheTest, LeDidascalieSeguonoLaLingua)
{
    TestiLingua::Istanza().SetLingua(2);
    // Changing the language does not touch windows already built; this call writes their captions
    // again.
    RefreshVersioneListaPeriferiche();
    EXPECT_EQ(Lista()->ChiudiButton->text(), QStringLiteral("Close"));
    EXPECT_EQ(Lista()->NuovaPerButton->text(), QStringLiteral("New"));
    // TestiLingua is one shared instance, so the language is set back to 1 and later tests find
    // the texts they expect.
    TestiLingua::Istanza().SetLingua(1);
    RefreshVersioneListaPeriferiche();
    EXPECT_EQ(Lista()->NuovaPerButton->text(), QStringLiteral("Nuova"));
}

// Each window opened from a peripheral window holds that window until it
// closes, however it closes: the peripherals list under the number prompt,
// the editor and the delete confirmation; the editor under its sectors list;
// the sectors list under a sector's editor.
TEST_F(FinestrePerifericheTest, OgniFinestraTieneQuellaDaCuiSiApreFinoAllaChiusura)
{
    RegoleFinestreDellaConsole();
    CustodisciFinestre();
    m_principale->show();
    gHaLinkOrbex = -1;
    NuovaDalMenu(QStringLiteral("007"), 7, QStringLiteral("Banca"));
    Registra();
    const auto clic = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
    // Each entry gives a label, how to open the window, how to find it, the window it holds and
    // the button that closes it. The shared check runs on the entries in this order, and
    // peripheral 7 registered above supplies the sectors.
    const FinestraCheTiene finestre[] = {
        {"the number prompt", [&] { clic(Lista()->NuovaPerButton); }, [] { return FrmNmPeriferica::Esistente(); },
         Lista, [] { return FrmNmPeriferica::Esistente()->AnnullaNumPerButton; }},
        {"the peripheral editor", [this] { ApriDaLista(7); }, Editor, Lista,
         [] { return Editor()->ChiudiPerButton; }},
        {"the delete confirmation",
         [&] {
             Lista()->ListaPeriferiche->setCurrentRow(0);
             clic(Lista()->CancellaPerButton);
         },
         [] { return FrmConferma::Istanza(); }, Lista, [] { return FrmConferma::Istanza()->AnnullaButton; }},
        {"the sectors list",
         [&] {
             // The editor may still be open from an earlier round or may have been closed; it is
             // opened only when missing, since a disabled list could not take the click.
             if (!Editor())
                 ApriDaLista(7);
             clic(Editor()->SettoriButton);
         },
         [] { return FrmLSettori::Esistente(); }, Editor, [] { return FrmLSettori::Esistente()->ChiudiButton; }},
        {"the sector editor",
         [&] {
             // Relies on the editor left open by the previous entry, and opens the sectors list
             // only if it is not already there.
             if (!FrmLSettori::Esistente())
                 clic(Editor()->SettoriButton);
             FrmLSettori::Esistente()->ListaSettori->setCurrentRow(2);
             clic(FrmLSettori::Esistente()->ApriSettoreButton);
         },
         [] { return FrmImpSettore::Esistente(); }, [] { return FrmLSettori::Esistente(); },
         [] { return FrmImpSettore::Esistente()->ChiudiSettoreButton; }},
    };
    for (const FinestraCheTiene& finestra : finestre)
        ControllaFinestraCheTiene(finestra, m_principale.get());
    // The editor that follows the number prompt takes the list over.
    Editor()->close();
    clic(Lista()->NuovaPerButton);
    FrmNmPeriferica::Esistente()->NmPeriferica->setText(QStringLiteral("008"));
    clic(FrmNmPeriferica::Esistente()->ContinuaNumPerButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_FALSE(Lista()->isEnabled());
    // Activating the list must not bring it in front of its editor: the activation has to end on
    // the editor, also when it was opened by the prompt.
    Lista()->activateWindow();
    EXPECT_TRUE(tenute::Attiva(Editor()));
}

} // namespace
} // namespace velkor::prova
