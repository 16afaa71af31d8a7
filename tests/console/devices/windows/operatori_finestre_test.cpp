// The operator windows reached through the main window's menus: the list, the
// new-code prompt, the editor, the per-peripheral rights, the delete
// confirmation and the listing with its printouts.
#include "tests/console/devices/prova_operatori.h"

#include "common/testi_lingua.h"
#include "console/devices/gestione_operatori.h"
#include "console/devices/windows/frmalcune.h"
#include "console/devices/windows/frmconfoper.h"
#include "console/devices/windows/frmeloperatori.h"
#include "console/devices/windows/frmimpoperatori.h"
#include "console/devices/windows/frmloperatori.h"
#include "console/devices/windows/frmnmoperatore.h"
#include "console/installation/liste_periferiche.h"
#include "console/shell/windows/frmbase.h"
#include "console/shell/windows/frmconferma.h"
#include "tests/support/stampa_finta.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace velkor::prova {
namespace {

// Drives the operator windows by clicks and keystrokes, starting from the main window's menu
// actions, and checks the outcome both in the widgets and in what LoadOperatore, EsisteOperatore
// and AccettaLogin give back. Set-up stores one operator, AB12, and several tests rely on it being
// the only row at the start. The windows are looked up through their static accessors after each
// step and are not owned by the fixture, so tear-down has to delete those still there. Window
// deletion is deferred, and Clic delivers it, so an accessor reflects a closed window right after
// the click.
class OperatoriFinestreTest : public ProvaOperatori {
protected:
    void SetUp() override
    {
        ProvaOperatori::SetUp();
        ResetGestioneOperatori();
        // Connects login to the main window's routine for applying access rights. The tests that
        // change a right and then look at mnuEventi on m_base depend on it.
        PorteLogin().ApplicaAccessi = ApplicaAccessiPrincipale;
        Operatore("AB12", "Rossi", "Segreto");
        // The mask has one character per command category, counted from 0: "000010000" has its 1
        // at position 4, so peripheral 2/15 is chosen for category 4 only.
        Diritti("AB12", 2, 15, "000010000");
        // Loaded once the operator is stored, since the list window is expected to show it. A test
        // that stores further operators and wants them in that window loads the list again.
        LoadListaOperatori();
        m_base = std::make_unique<frmbase>();
        m_base->show();
    }
    void TearDown() override
    {
        // All six pointers are read before the first delete, and deleting null does nothing, so
        // windows that were not opened need no check. The windows opened from the operator list
        // come before the list itself.
        for (QWidget* w : std::initializer_list<QWidget*>{FrmAlcune::Aperta(), FrmImpOperatori::Aperta(),
                                                          FrmNmOperatore::Aperta(), FrmConfOper::Aperta(),
                                                          FrmElOperatori::Aperta(), FrmLOperatori::Caricata()})
            delete w;
        // Aperta only tells whether the confirmation is open here; the window itself comes from
        // Istanza, asked for only in that case.
        if (FrmConferma::Aperta())
            delete FrmConferma::Istanza();
        // The main window goes after the windows opened from it and before the shared state is
        // reset.
        m_base.reset();
        // The print test installs a printer that is a local of its own body, already destroyed
        // when TearDown runs, so the pointer must not survive into the next test.
        SetStampa(nullptr);
        ResetGestioneOperatori();
        ResetListePeriferiche();
        ProvaOperatori::TearDown();
    }

    static void Clic(QAbstractButton* b)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on, with the
        // button's object name in the message.
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        // No event loop runs between the steps of a test, so deferred deletions are delivered by
        // hand. Without this a window that has closed itself could still be reported by its
        // Aperta.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Scrivi(QLineEdit* casella, const QString& testo)
    {
        casella->clear();
        // Typed key by key, so the box filters and reports the input as it does for a user;
        // setText would skip validators and the textEdited signal.
        QTest::keyClicks(casella, testo);
    }
    // The new-code prompt from the list window, the code typed and Continue.
    FrmImpOperatori* NuovoOperatore(const QString& codice)
    {
        Clic(FrmLOperatori::Caricata()->NuovoOperatoreButton);
        FrmNmOperatore* prompt = FrmNmOperatore::Aperta();
        // EXPECT with an explicit return, because ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_NE(prompt, nullptr);
        if (!prompt)
            return nullptr;
        Scrivi(prompt->NmOperatore, codice);
        Clic(prompt->ContinuaNumOperatoreButton);
        // Null if the code was refused, so callers check the result before using the editor.
        return FrmImpOperatori::Aperta();
    }
    FrmImpOperatori* ApriOperatore(const QString& codice)
    {
        FrmLOperatori* lista = FrmLOperatori::Caricata();
        // The code is looked up in ListaCodOperatore but the row is selected in ListaOperatori:
        // the two lists must keep the same order, row for row.
        const auto trovati = lista->ListaCodOperatore->findItems(codice, Qt::MatchExactly);
        EXPECT_EQ(trovati.size(), 1);
        // value(0) gives a null item when nothing matched, where indexing an empty list would be
        // out of range.
        lista->ListaOperatori->setCurrentRow(lista->ListaCodOperatore->row(trovati.value(0)));
        Clic(lista->ApriOperatoreButton);
        return FrmImpOperatori::Aperta();
    }

    std::unique_ptr<frmbase> m_base;
};

TEST_F(OperatoriFinestreTest, IlNuovoOperatoreDalMenuFinoAlSuoLogin)
{
    m_base->mnuImpostaOperatori->trigger();
    FrmLOperatori* lista = FrmLOperatori::Caricata();
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_FALSE(m_base->isEnabled());
    EXPECT_EQ(lista->ListaOperatori->count(), 1);

    // Codes refused with a beep: in use, nobody, too short, leading digits 0.
    Clic(lista->NuovoOperatoreButton);
    FrmNmOperatore* prompt = FrmNmOperatore::Aperta();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(lista->isEnabled());
    int beep = 0;
    // Each refusal must beep exactly once and leave the same prompt open, so the expected count
    // goes from 1 to 5 over the five codes. "ab12" shows that lower case does not turn a used code
    // into a new one.
    for (const char* codice : {"AB12", "ab12", "0000", "123", "00AB"}) {
        Scrivi(prompt->NmOperatore, codice);
        Clic(prompt->ContinuaNumOperatoreButton);
        EXPECT_EQ(m_beep, ++beep) << codice;
        EXPECT_EQ(FrmNmOperatore::Aperta(), prompt);
    }
    // Leading zeros are accepted when the whole code is digits: 0042 passes where 00AB was
    // refused.
    Scrivi(prompt->NmOperatore, "0042");
    Clic(prompt->ContinuaNumOperatoreButton);
    EXPECT_EQ(FrmNmOperatore::Aperta(), nullptr);
    FrmImpOperatori* editor = FrmImpOperatori::Aperta();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->PanelOperatori->title().endsWith(" 0042"));

    // No save until a password is typed.
    EXPECT_FALSE(editor->RegistraOperatoreButton->isEnabled());
    Scrivi(editor->Descrizione[0], "Verdi");
    Scrivi(editor->Descrizione[1], "Ugo");
    // The names alone do not enable saving; box 7, the password, does.
    EXPECT_FALSE(editor->RegistraOperatoreButton->isEnabled());
    Scrivi(editor->Descrizione[7], "Nuova1");
    EXPECT_TRUE(editor->RegistraOperatoreButton->isEnabled());
    EXPECT_EQ(editor->Descrizione[7]->echoMode(), QLineEdit::Password);
    // Taken away here so that the login at the end of the test can show its effect on mnuEventi.
    editor->Accesso[2]->setChecked(false); // no event set-up
    Clic(editor->RegistraOperatoreButton);
    EXPECT_EQ(FrmImpOperatori::Aperta(), nullptr);
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(lista->ListaOperatori->count(), 2);

    // Untouched categories: all for 0..3, some (with nothing chosen) for 4..8.
    TOperatore salvato;
    LoadOperatore("0042", salvato, true);
    // Level 1 stands for all and 2 for some, so k = 3 expects 1 and k = 4 expects 2.
    for (int k = 0; k < kCategorieComando; ++k)
        EXPECT_EQ(salvato.Livello[k], k <= 3 ? 1 : 2) << k;
    EXPECT_EQ(salvato.NumAlcune, 0);
    // What is stored must differ from the typed text; the login further down shows that the typed
    // text still opens it.
    EXPECT_NE(salvato.PasswordCifrata, "Nuova1");

    Clic(lista->ChiudiButton);
    EXPECT_TRUE(m_base->isEnabled());
    // Closing hides the list without deleting it, which is why the pointer can still be read here
    // and why TearDown deletes the window.
    EXPECT_FALSE(lista->isVisible());
    // The operator just created logs in with the typed password, and the menus follow the saved
    // rights: events off, operator set-up still on.
    EXPECT_TRUE(AccettaLogin("0042", "Nuova1"));
    EXPECT_FALSE(m_base->mnuEventi->isEnabled());
    EXPECT_TRUE(m_base->mnuImpostaOperatori->isEnabled());
}

TEST_F(OperatoriFinestreTest, LOperatoreEsistenteTieneLaPasswordEIDirittiValgonoSubito)
{
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto"));
    EXPECT_TRUE(m_base->mnuEventi->isEnabled());
    // The main window's second button is another way to the operator list, which ApriOperatore
    // needs loaded.
    m_base->Buttons[1]->trigger();
    FrmImpOperatori* editor = ApriOperatore("AB12");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Descrizione[0]->text(), "Rossi");
    // The stored password is not shown. An empty box still allows saving for an existing operator,
    // and the login that ends the test proves that the old password was kept.
    EXPECT_EQ(editor->Descrizione[7]->text(), "");
    EXPECT_TRUE(editor->RegistraOperatoreButton->isEnabled());
    editor->Accesso[2]->setChecked(false);
    Clic(editor->RegistraOperatoreButton);
    EXPECT_FALSE(m_base->mnuEventi->isEnabled()); // at once, without a new login
    EXPECT_TRUE(AccettaLogin("AB12", "Segreto"));
}

// Each operator window holds the window it was opened from: transient for it
// (the desktop keeps it directly above), that window disabled until it goes,
// then enabled again. The editor that follows the code prompt holds the list
// in the prompt's place, and the list keeps holding the main window.
TEST_F(OperatoriFinestreTest, OgniFinestraTieneQuellaDaCuiSiApreFinoAllaChiusura)
{
    m_base->mnuImpostaOperatori->trigger();
    FrmLOperatori* lista = FrmLOperatori::Caricata();
    ASSERT_NE(lista, nullptr);
    // The null and window handle checks come first, so a window that did not open, or has no
    // native window yet, makes the result false instead of crashing the test.
    auto tiene = [](QWidget* w, QWidget* tenuta) {
        return w && w->isVisible() && w->windowHandle() && tenuta->windowHandle()
            && w->windowHandle()->transientParent() == tenuta->windowHandle() && !tenuta->isEnabled();
    };
    EXPECT_TRUE(tiene(lista, m_base.get()));

    Clic(lista->NuovoOperatoreButton);
    FrmNmOperatore* prompt = FrmNmOperatore::Aperta();
    EXPECT_TRUE(tiene(prompt, lista));
    ASSERT_NE(prompt, nullptr);
    Scrivi(prompt->NmOperatore, "0042");
    Clic(prompt->ContinuaNumOperatoreButton);
    FrmImpOperatori* editor = FrmImpOperatori::Aperta();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(FrmNmOperatore::Aperta(), nullptr);
    EXPECT_TRUE(tiene(editor, lista));
    EXPECT_TRUE(editor->isEnabled());

    // Some can be clicked only when neither All nor None is checked. Clearing both makes the click
    // independent of the category's starting state.
    editor->Tutte[4]->setChecked(false);
    editor->Nessuna[4]->setChecked(false);
    Clic(editor->Alcune[4]);
    EXPECT_TRUE(tiene(FrmAlcune::Aperta(), editor));
    FrmAlcune::Aperta()->close();
    // close() does not go through Clic, so the deferred deletion has to be delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only one level is released at a time: the editor is usable again while the list below it
    // stays disabled by the editor.
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_FALSE(lista->isEnabled());

    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmImpOperatori::Aperta(), nullptr);
    EXPECT_TRUE(lista->isEnabled());
    // The list is back, but it still holds the main window.
    EXPECT_FALSE(m_base->isEnabled());

    lista->ListaOperatori->setCurrentRow(0);
    Clic(lista->CancellaOperatoreButton);
    EXPECT_TRUE(tiene(FrmConfOper::Aperta(), lista));
    // Cancelling must release the list just as confirming does.
    Clic(FrmConfOper::Aperta()->AnnullaButton);
    EXPECT_TRUE(lista->isEnabled());
}

TEST_F(OperatoriFinestreTest, LeCaselleNascosteELOrdineDelleCategorie)
{
    m_base->mnuImpostaOperatori->trigger();
    FrmImpOperatori* editor = ApriOperatore("AB12");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->SSTab1->count(), 4);
    // The editor has a title bar naming the operator; its frames and boxes
    // that reuse menu texts show them without the menus' "&".
    EXPECT_FALSE(editor->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(editor->windowTitle().isEmpty());
    // Checked over all group boxes and check boxes of the editor, so one added later with a raw
    // menu text fails here too.
    for (const QGroupBox* cornice : editor->findChildren<QGroupBox*>())
        EXPECT_FALSE(cornice->title().contains(QLatin1Char('&'))) << cornice->title().toStdString();
    for (const QCheckBox* casella : editor->findChildren<QCheckBox*>())
        EXPECT_FALSE(casella->text().contains(QLatin1Char('&'))) << casella->text().toStdString();
    for (int a = 0; a < kAccessiOperatore; ++a) {
        const bool nascosta = a == 3 || a == 7 || a == 10 || a == 20 || a == 21 || a == 25;
        // isHidden reports a box that was hidden explicitly. isVisible would also be false for
        // boxes on a tab that is not in front.
        EXPECT_EQ(editor->Accesso[a]->isHidden(), nascosta) << a;
    }
    EXPECT_TRUE(editor->SoloConPassword[7]->isHidden());
    EXPECT_TRUE(editor->SoloConPassword[8]->isHidden());
    EXPECT_FALSE(editor->SoloConPassword[6]->isHidden());
    // The categories expected on tabs 2 and 3, in layout order: the first item of tab 2 is
    // category 3, the first of tab 3 is category 6.
    const std::vector<int> ordini[] = {{3, 2, 1, 0, 4, 5}, {6, 7, 8}};
    for (int t = 0; t < 2; ++t) {
        QLayout* layout = editor->SSTab1->widget(2 + t)->layout();
        for (size_t i = 0; i < ordini[t].size(); ++i)
            EXPECT_EQ(layout->itemAt(static_cast<int>(i))->widget(), editor->LivelloComandi[ordini[t][i]]);
    }
    // Nessuna and Tutte exclude each other; Some only with neither.
    EXPECT_TRUE(editor->Tutte[2]->isChecked());
    EXPECT_FALSE(editor->Alcune[2]->isEnabled());
    // Choosing None clears All, but Some stays disabled because one of the two is still on.
    editor->Nessuna[2]->click();
    EXPECT_FALSE(editor->Tutte[2]->isChecked());
    EXPECT_FALSE(editor->Alcune[2]->isEnabled());
    // The second click clears None again; with neither checked, Some becomes available.
    editor->Nessuna[2]->click();
    EXPECT_TRUE(editor->Alcune[2]->isEnabled());
}

TEST_F(OperatoriFinestreTest, LaFinestraAlcuneDistingueLePerifericheDallItemData)
{
    // Both peripherals have code 15 and the same description, so only ServId tells them apart.
    for (qint16 servId : {1, 2}) {
        TPeriferica& p = NuovaVoceListaTotale();
        p.ServId = servId;
        p.CodPeriferica = 15;
        p.Descrizione = "Banca";
    }
    // Category 4 is "some", with peripheral 2/15.
    Operatore("EF56", "Neri", "Terza", QString(26, QLatin1Char('1')), QStringLiteral("111121111"));
    Diritti("EF56", 2, 15, "000010000");
    // SetUp loaded the list before EF56 was stored, so it has to be loaded again.
    LoadListaOperatori();
    m_base->mnuImpostaOperatori->trigger();
    FrmImpOperatori* editor = ApriOperatore("EF56");
    ASSERT_NE(editor, nullptr);
    Clic(editor->Alcune[4]);
    FrmAlcune* alcune = FrmAlcune::Aperta();
    ASSERT_NE(alcune, nullptr);
    EXPECT_FALSE(editor->isEnabled());
    ASSERT_EQ(alcune->ListaAlcune[1]->count(), 1);
    // The item data joins the two numbers as ServId * 1000 + CodPeriferica: 2 and 15 give 2015, 1
    // and 15 give 1015. List 1 holds the chosen peripherals, list 0 those still to choose from.
    EXPECT_EQ(alcune->ListaAlcune[1]->item(0)->data(Qt::UserRole).toInt(), 2015);
    ASSERT_EQ(alcune->ListaAlcune[0]->count(), 1);
    EXPECT_EQ(alcune->ListaAlcune[0]->item(0)->data(Qt::UserRole).toInt(), 1015);
    Clic(alcune->AggiungiButton);
    EXPECT_EQ(alcune->ListaAlcune[1]->count(), 2);
    Clic(alcune->AggiungiButton); // nothing left to add: a beep
    EXPECT_EQ(m_beep, 1);
    Clic(alcune->RegistraButton);
    EXPECT_EQ(FrmAlcune::Aperta(), nullptr);
    EXPECT_TRUE(editor->isEnabled());
    // The choice reaches the operator being edited as soon as this window is confirmed, before the
    // editor saves. The added 1015 follows the 2015 that was already there.
    EXPECT_EQ(DatiScelti(gOperatoreInModifica, 4), (QList<int>{2015, 1015}));
    // Positions count from 1 here and -1 means true: the fifth character is the one for category
    // 4.
    EXPECT_EQ(FrmAlcune::IsTIDE("000010000", 5), -1);
}

TEST_F(OperatoriFinestreTest, CancellatoERicreatoLoStessoCodiceRitrovaLeVoci)
{
    Operatore("1234", "Gialli", "Quarta", QString(26, QLatin1Char('1')), QStringLiteral("111121111"));
    Diritti("1234", 2, 15, "000010000");
    LoadListaOperatori();
    m_base->mnuImpostaOperatori->trigger();
    FrmLOperatori* lista = FrmLOperatori::Caricata();
    // Row order is by code, so 1234 comes before AB12.
    lista->ListaOperatori->setCurrentRow(0); // 1234 sorts first
    Clic(lista->CancellaOperatoreButton);
    FrmConfOper* conferma = FrmConfOper::Aperta();
    ASSERT_NE(conferma, nullptr);
    EXPECT_FALSE(lista->isEnabled());
    EXPECT_EQ(conferma->LabelMessaggio->text(), TestiLingua::Istanza().Testo(309));
    EXPECT_TRUE(conferma->LabelCosa->text().startsWith("1234"));
    Clic(conferma->ContinuaButton);
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(lista->ListaOperatori->count(), 1);
    // Gone from the operators, yet its peripheral rights are expected to outlive it, as the rest
    // of the test shows.
    EXPECT_EQ(EsisteOperatore("1234"), 0);

    FrmImpOperatori* editor = NuovoOperatore("1234");
    ASSERT_NE(editor, nullptr);
    // Only the password is typed; no peripheral is chosen in the editor.
    Scrivi(editor->Descrizione[7], "Altra");
    Clic(editor->RegistraOperatoreButton);
    TOperatore nuovo;
    LoadOperatore("1234", nuovo, true);
    // A code never used before is saved with none, as 0042 is in the first test, so this one comes
    // from the rights stored before the deletion.
    ASSERT_EQ(nuovo.NumAlcune, 1);
    // Entries of Alcune are read from index 1.
    EXPECT_EQ(nuovo.Alcune[1].CodPeriferica, 15);
}

// Open and Delete are offered only while the list has an operator to act on:
// the last one deleted turns both off, a new one turns them on again.
TEST_F(OperatoriFinestreTest, ApriECancellaSoloConUnOperatoreInLista)
{
    m_base->mnuImpostaOperatori->trigger();
    FrmLOperatori* lista = FrmLOperatori::Caricata();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->ListaOperatori->count(), 1);
    EXPECT_TRUE(lista->ApriOperatoreButton->isEnabled());
    EXPECT_TRUE(lista->CancellaOperatoreButton->isEnabled());

    lista->ListaOperatori->setCurrentRow(0);
    Clic(lista->CancellaOperatoreButton);
    ASSERT_NE(FrmConfOper::Aperta(), nullptr);
    Clic(FrmConfOper::Aperta()->ContinuaButton);
    // The list follows the deletion by itself; the buttons are checked on the same window, without
    // reopening it.
    ASSERT_EQ(lista->ListaOperatori->count(), 0);
    EXPECT_FALSE(lista->ApriOperatoreButton->isEnabled());
    EXPECT_FALSE(lista->CancellaOperatoreButton->isEnabled());

    FrmImpOperatori* editor = NuovoOperatore("0042");
    ASSERT_NE(editor, nullptr);
    Scrivi(editor->Descrizione[7], "Nuova1");
    Clic(editor->RegistraOperatoreButton);
    ASSERT_EQ(lista->ListaOperatori->count(), 1);
    EXPECT_TRUE(lista->ApriOperatoreButton->isEnabled());
    EXPECT_TRUE(lista->CancellaOperatoreButton->isEnabled());
}

// An operators file without its tables (left empty by a look with a
// database shell) is made from its schema at the first save, which stores
// the operator. A save that fails says so and leaves the editor open with
// what was typed, the list as it was; the next save, once the file can be
// written, stores it.
TEST_F(OperatoriFinestreTest, UnSalvataggioCheFallisceLoDiceETieneIlTesto)
{
    const auto nuovoFile = [this](const QByteArray& contenuto) {
        // The old file is removed first, so the new content is all that the file holds.
        QFile::remove(m_dir.filePath(kFileOperatori));
        ScriviFile(kFileOperatori, contenuto);
    };
    nuovoFile({});
    // Reset and reload follow the replacement of the file, so the window starts empty instead of
    // showing the AB12 stored by SetUp.
    ResetOperatori();
    LoadListaOperatori();
    m_base->mnuImpostaOperatori->trigger();
    FrmLOperatori* lista = FrmLOperatori::Caricata();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->ListaOperatori->count(), 0);

    FrmImpOperatori* editor = NuovoOperatore("0042");
    ASSERT_NE(editor, nullptr);
    Scrivi(editor->Descrizione[0], "Verdi");
    Scrivi(editor->Descrizione[7], "Nuova1");
    Clic(editor->RegistraOperatoreButton);
    EXPECT_EQ(FrmImpOperatori::Aperta(), nullptr);
    EXPECT_EQ(lista->ListaOperatori->count(), 1);
    TOperatore salvato;
    LoadOperatore("0042", salvato, true);
    EXPECT_EQ(salvato.Cognome, "Verdi");
    // Creating the tables is part of a normal save and must leave nothing in the log.
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();

    // No reset or reload this time: the list keeps 0042 in memory while the file underneath can no
    // longer be read as a database.
    nuovoFile("non un database");
    editor = NuovoOperatore("0043");
    ASSERT_NE(editor, nullptr);
    // A new editor starts without a message, so the text checked below comes from this save.
    EXPECT_TRUE(editor->StatoRegistrazione->text().isEmpty());
    Scrivi(editor->Descrizione[0], "Bianchi");
    Scrivi(editor->Descrizione[7], "Altra2");
    Clic(editor->RegistraOperatoreButton);
    // The same window, not a reopened one: the typed names and password must still be in its
    // boxes.
    ASSERT_EQ(FrmImpOperatori::Aperta(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->StatoRegistrazione->text(), TestiLingua::Istanza().Testo(720));
    EXPECT_FALSE(editor->StatoRegistrazione->text().isEmpty());
    EXPECT_EQ(editor->Descrizione[0]->text(), "Bianchi");
    EXPECT_EQ(editor->Descrizione[7]->text(), "Altra2");
    EXPECT_EQ(lista->ListaOperatori->count(), 1);
    EXPECT_EQ(EsisteOperatore("0043"), 0);
    EXPECT_TRUE(LogContiene({"error SaveOperatore"}));

    // With the unreadable file gone, the same editor can save again with nothing retyped.
    QFile::remove(m_dir.filePath(kFileOperatori));
    Clic(editor->RegistraOperatoreButton);
    EXPECT_EQ(FrmImpOperatori::Aperta(), nullptr);
    // 0042 is still listed although the file it was saved in has been replaced.
    EXPECT_EQ(lista->ListaOperatori->count(), 2);
    EXPECT_TRUE(AccettaLogin("0043", "Altra2"));
}

TEST_F(OperatoriFinestreTest, LElencoPerNomeELaSchedaConLaConferma)
{
    StampaFinta stampa;
    SetStampa(&stampa);
    // The lower-case name tests the sorting: plain character order would put "Rossi" before
    // "bianchi", while the listing must show bianchi first.
    Operatore("CD34", "bianchi", "Altro");
    m_base->mnuElOpAlfabetico->trigger();
    // -1 selects the order by name, 0 the order by code.
    EXPECT_EQ(gElencoAlfabetico, -1);
    FrmElOperatori* elenco = FrmElOperatori::Aperta();
    ASSERT_NE(elenco, nullptr);
    EXPECT_FALSE(m_base->isEnabled());
    ASSERT_EQ(elenco->ListaOperatori[1]->count(), 2);
    EXPECT_EQ(elenco->ListaOperatori[1]->item(0)->text(), " bianchi Anna ");
    EXPECT_EQ(elenco->ListaOperatori[0]->item(0)->text(), " CD34");
    // Names and codes are separate lists with a shared selection. By name, row 1 is Rossi, so the
    // code row that follows is AB12.
    elenco->ListaOperatori[1]->setCurrentRow(1);
    EXPECT_EQ(elenco->ListaOperatori[0]->currentRow(), 1);

    Clic(elenco->StampaOperatoreButton);
    ASSERT_TRUE(FrmConferma::Aperta());
    FrmConferma* conferma = FrmConferma::Istanza();
    EXPECT_FALSE(elenco->isEnabled());
    EXPECT_EQ(conferma->LabelCosa->text(), " Rossi Anna ");
    Clic(conferma->ContinuaButton);
    EXPECT_TRUE(elenco->isEnabled());
    EXPECT_TRUE(stampa.righe.contains("3|0|AB12|1"));

    // Cleared so that the line found next can only come from printing the listing, not from the
    // single operator printed before.
    stampa.righe.clear();
    Clic(elenco->StampaElencoButton);
    EXPECT_TRUE(stampa.righe.contains("3|0| CD34|0"));
    Clic(elenco->ChiudiButton);
    EXPECT_TRUE(m_base->isEnabled());

    m_base->mnuElOpCodice->trigger();
    EXPECT_EQ(gElencoAlfabetico, 0);
    ASSERT_NE(FrmElOperatori::Aperta(), nullptr);
    // In code order AB12 comes first, where the order by name began with CD34.
    EXPECT_EQ(FrmElOperatori::Aperta()->ListaOperatori[0]->item(0)->text(), " AB12");
}

} // namespace
} // namespace velkor::prova
