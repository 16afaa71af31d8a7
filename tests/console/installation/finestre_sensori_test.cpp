/*
 * Drives the console's sensor, slot, line, zone and relay editors through their real windows,
 * pressing buttons and typing as an operator would. The fixture builds the main window; its
 * helpers then walk from the menu to the peripherals window, the number prompt and the peripheral
 * editor, where the tests take over. Open windows are found through their static Esistente()
 * functions, and results are read both from the widgets and from gPerifericaEdit, the shared
 * record under edit. Windows are deleted by deferred events, so a step that closes one is followed
 * by Scarica() before its absence is checked or another of its kind is opened.
 */
#include "tests/console/installation/prova_registrazione.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/didascalie.h"
#include "tests/support/tasto_esc.h"
#include "tests/console/devices/windows/prova_mappe_dispositivo.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "console/devices/windows/frmimprele.h"
#include "console/installation/database_installazione.h"
#include "console/base/stato_console.h"
#include "console/devices/operatori.h"
#include "console/devices/windows/scheda_mappe.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/modifica_periferica.h"
#include "console/installation/windows/ausiliari.h"
#include "console/installation/windows/formslot.h"
#include "console/installation/windows/frmimpaux.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/frmlineaana.h"
#include "console/installation/windows/frmlineaconv.h"
#include "console/installation/windows/frmlperiferiche.h"
#include "console/installation/windows/frmnmattuazione.h"
#include "console/installation/windows/frmnmelemento.h"
#include "console/installation/windows/frmnmperiferica.h"
#include "console/installation/windows/frmnmsensore.h"
#include "console/installation/windows/frmnmzona.h"
#include "console/installation/windows/frmsens.h"
#include "console/installation/windows/frmsensana.h"
#include "console/installation/windows/frmzona.h"
#include "console/installation/windows/pannello_sensore.h"
#include "console/maps/piazzamento_dispositivi.h"
#include "console/maps/windows/frmsensorimappa.h"
#include "console/shell/windows/frmbase.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <functional>
#include <memory>

namespace velkor::prova {
namespace {

// The blank a line box keeps on each side of its text, inside its contents.
constexpr int kMargineRigaQt = 2;

// The point editors opened from the real peripheral editor, itself opened
// through the main window's menu and the peripherals window.
class FinestreSensoriTest : public ProvaRegistrazione {
protected:
    // The base fixture is set up first, then the process-wide state, and only then the main
    // window. The globals outlive a test, so each one used here is put back to a known value
    // rather than trusted to be as the last test left it.
    void SetUp() override
    {
        ProvaRegistrazione::SetUp();
        ResetFinestraPeriferiche();
        ResetEditoriSensori();
        gHaLinkTavelo = -1;
        gHaLinkOrbex = -1;
        gHaLinkBrisko = -1;
        // At -1 the slot editor shows its continue button; the type 6 test sets this flag to 0 and
        // expects the button hidden.
        gOperatoreCorrente.Accessi[1] = -1;
        // Refusals are checked by counting beeps instead of hearing them. The lambda captures
        // this, so it must not stay installed after the fixture is gone; TearDown resets the
        // interface for that.
        Interfaccia().Beep = [this] { ++m_beep; };
        m_principale = std::make_unique<frmbase>();
        LoadListaPeriferiche();
    }

    // Runs from the innermost windows outwards: the editors, then the peripherals window, then the
    // main window. Deletions still queued are carried out before the interface and the editor
    // state are reset, and the base fixture goes last, the reverse of SetUp.
    void TearDown() override
    {
        ChiudiFinestre();
        delete FrmLPeriferiche::Istanza();
        m_principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetInterfaccia();
        ResetEditoriSensori();
        ProvaRegistrazione::TearDown();
    }

    // Every editor of the peripheral closed, the last first.
    static void ChiudiFinestre()
    {
        // The pointers are all read before the first close, so the loop relies on windows being
        // deleted later by event and not inside close(). Inner editors come before the ones that
        // opened them, and windows that are not open give null and are skipped. A new editor
        // window must be added here ahead of its opener.
        for (QWidget* f : std::initializer_list<QWidget*>{
                 FrmZona::Esistente(), frmSensAna::Esistente(), FrmNmSensore::Esistente(), FrmLineaAna::Esistente(),
                 frmLineaConv::Esistente(), FormSlot::Esistente(), frmImpAux::Esistente(), Ausiliari::Esistente(),
                 frmSens::Esistente(), FrmNmZona::Esistente(), FrmNmElemento::Esistente(),
                 FrmNmAttuazione::Esistente(), FrmImpPeriferiche::Esistente(), FrmNmPeriferica::Esistente()})
            if (f)
                f->close();
        Scarica();
    }

    // Null when no peripheral editor is open, which the tests use to check that saving has closed
    // it.
    static FrmImpPeriferiche* Editor() { return FrmImpPeriferiche::Esistente(); }
    // Expected titles are built from the same text table the windows use, so the checks hold
    // whatever wording the table has.
    static QString Testo(qint16 n) { return TestiLingua::Istanza().Testo(n); }
    // Buttons on tabs that are not shown are pressed as the keyboard would.
    static void Click(QAbstractButton* b) { b->click(); }
    // Qt leaves deleteLater() objects alive until control returns to the event loop, which a test
    // body does not do by itself. This delivers the pending deletions at once, for all objects
    // because the receiver is null. Pointers to windows closed before the call are dangling after
    // it.
    static void Scarica() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The width a line box leaves to its text, inside its frame and margins.
    static int LarghezzaTesto(const QLineEdit& casella)
    {
        // The style is asked for the contents rectangle just as the box would ask it; the box's
        // own text margins and the fixed blank on both sides then come off. With contents 400 wide
        // and no text margins, the text gets 400 - 2 * 2 = 396.
        QStyleOptionFrame opzioni;
        opzioni.initFrom(&casella);
        opzioni.rect = casella.rect();
        // The option starts with a line width of 0, so without this the frame would be counted as
        // room for text.
        opzioni.lineWidth = casella.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, &casella);
        const QRect dentro = casella.style()->subElementRect(QStyle::SE_LineEditContents, &opzioni, &casella);
        const QMargins margini = casella.textMargins();
        return dentro.width() - margini.left() - margini.right() - 2 * kMargineRigaQt;
    }

    // A new peripheral through the menu, the number prompt and the editor.
    void Nuova(qint16 tipo)
    {
        m_principale->mnuImpostaPeriferiche->trigger();
        Click(FrmLPeriferiche::Istanza()->NuovaPerButton);
        ASSERT_NE(FrmNmPeriferica::Esistente(), nullptr);
        // The number is the same for every test, which is why data read back later is asked for as
        // peripheral 1.
        FrmNmPeriferica::Esistente()->NmPeriferica->setText(QStringLiteral("001"));
        Click(FrmNmPeriferica::Esistente()->ContinuaNumPerButton);
        Scarica();
        ASSERT_NE(Editor(), nullptr);
        // The type buttons are indexed by type number: Nuova(5) presses Tipo[5].
        Editor()->Tipo[static_cast<size_t>(tipo)]->click();
        Editor()->Descrizione->setText(QStringLiteral("Banca"));
    }

    // Saves the peripheral and opens it again from the peripherals window.
    void RegistraERiapri()
    {
        // Saving closes the editor, so the one opened at the end is a new window and pointers into
        // the old one must not be used after this call. Row 0 is the right row because the tests
        // that call this create a single peripheral.
        Click(Editor()->RegistraPerButton);
        Scarica();
        ASSERT_EQ(Editor(), nullptr);
        FrmLPeriferiche::Istanza()->ListaPeriferiche->setCurrentRow(0);
        Click(FrmLPeriferiche::Istanza()->ApriPerButton);
        ASSERT_NE(Editor(), nullptr);
    }

    // A new own sensor n through the add button, the prompt and the editor.
    void AggiungiSensore(qint16 n, const QString& descrizione, const QString& settore = QString())
    {
        // Works only while the peripheral editor is enabled, with no prompt or sensor editor open.
        // An empty sector leaves the sector box as the editor filled it. On return the sensor is
        // saved and both windows are gone.
        Click(Editor()->AggiungiSensoreButton);
        FrmNmSensore* prompt = FrmNmSensore::Esistente();
        ASSERT_NE(prompt, nullptr);
        prompt->NmSensore->setText(QString::number(n));
        Click(prompt->ContinuaButton);
        Scarica();
        ASSERT_NE(frmSens::Esistente(), nullptr);
        frmSens::Esistente()->Sensore->Descrizione->setText(descrizione);
        if (!settore.isEmpty())
            frmSens::Esistente()->Sensore->settore->setText(settore);
        Click(frmSens::Esistente()->RegSensoreButton);
        Scarica();
    }

    // A new sensor of module 2 on line 2 of the first slot, an analogue one,
    // of a new type-5 peripheral: its editor.
    frmSensAna* NuovoSensoreAnalogico()
    {
        Nuova(5);
        Editor()->ListaSlots->setCurrentRow(0);
        Click(Editor()->ApriSlot);
        // Option 1 makes this an analogue slot, so that ApriLinea opens FrmLineaAna. It has to be
        // chosen before a line is opened.
        FormSlot::Esistente()->TipoSlot[1]->click();
        FormSlot::Esistente()->ListaLinee->setCurrentRow(1);
        Click(FormSlot::Esistente()->ApriLinea);
        Click(FrmLineaAna::Esistente()->AddSensoreSlot[1]);
        Click(FrmNmSensore::Esistente()->ContinuaButton);
        Scarica();
        return frmSensAna::Esistente();
    }

    static QStringList Righe(const QListWidget* lista)
    {
        // Rows come in the order shown, so one comparison checks count, order and wording
        // together.
        QStringList righe;
        for (int i = 0; i < lista->count(); ++i)
            righe << lista->item(i)->text();
        return righe;
    }

    // Owned here, yet released by hand in TearDown, because the main window must go after the
    // editors and before the interface is reset.
    std::unique_ptr<frmbase> m_principale;
    // Counts from the start of the test and is not cleared between steps, so expected values are
    // running totals.
    int m_beep = 0;
};

TEST_F(FinestreSensoriTest, UnSensoreNuovoDalPromptAllEditoreAllaLista)
{
    Nuova(0);
    // The gap between 2 and 7 is deliberate for the check below: a proposal of 08 shows that it is
    // the last number plus one, and not the first free number, 3.
    for (qint16 n : {1, 2, 7})
        AggiungiSensore(n, QStringLiteral("Porta %1").arg(n));
    EXPECT_EQ(Righe(Editor()->ListaSensori),
              (QStringList{" 01 Porta 1", " 02 Porta 2", " 07 Porta 7"}));
    EXPECT_TRUE(Editor()->isEnabled());

    // The proposal follows the last row; a number in use beeps.
    Click(Editor()->AggiungiSensoreButton);
    FrmNmSensore* prompt = FrmNmSensore::Esistente();
    ASSERT_NE(prompt, nullptr);
    // The peripheral editor is disabled while the prompt or a sensor editor is open and enabled
    // again when that window closes; the tests check this at each hand-over.
    EXPECT_FALSE(Editor()->isEnabled());
    EXPECT_EQ(prompt->NmSensore->text(), QStringLiteral("08"));
    // A refused number leaves the same prompt open and puts the proposal back, this time as 8
    // without the leading zero. The prompt pointer therefore stays good for the next attempt.
    prompt->NmSensore->setText(QStringLiteral("02"));
    Click(prompt->ContinuaButton);
    EXPECT_EQ(m_beep, 1);
    EXPECT_EQ(prompt->NmSensore->text(), QStringLiteral("8"));

    // A new sensor closed without saving leaves no row and a free entry.
    prompt->NmSensore->setText(QStringLiteral("09"));
    Click(prompt->ContinuaButton);
    Scarica();
    ASSERT_NE(frmSens::Esistente(), nullptr);
    // A new sensor starts with a default description made of text 118 and its number, before
    // anything is typed.
    EXPECT_EQ(frmSens::Esistente()->Sensore->Descrizione->text(), Testo(118) + QStringLiteral(" 9"));
    Click(frmSens::Esistente()->ChiudiSensButton);
    Scarica();
    EXPECT_TRUE(Editor()->isEnabled());
    EXPECT_EQ(Editor()->ListaSensori->count(), 3);
    EXPECT_TRUE(gPerifericaEdit.Sensori[9].Libero());

    // Opening a row shows the sensor.
    Editor()->ListaSensori->setCurrentRow(2);
    Click(Editor()->ApriSensoreButton);
    ASSERT_NE(frmSens::Esistente(), nullptr);
    EXPECT_EQ(frmSens::Esistente()->Sensore->Descrizione->text(), QStringLiteral("Porta 7"));
    EXPECT_EQ(frmSens::Esistente()->Frame->title(), Testo(118) + QStringLiteral(" 7"));
}

// The sensor editor is titled with the sensor it edits. Escape on the open
// "Tipo sensore" list closes the list only; the editor keeps its edits. Escape again presses the editor's Chiudi: the sensor is
// not saved and the peripheral's editor is back.
TEST_F(FinestreSensoriTest, EscChiudeLaListaApertaPrimaDellEditore)
{
    RegoleFinestreDellaConsole();
    Nuova(0);
    Click(Editor()->AggiungiSensoreButton);
    FrmNmSensore* prompt = FrmNmSensore::Esistente();
    ASSERT_NE(prompt, nullptr);
    prompt->NmSensore->setText(QStringLiteral("4"));
    Click(prompt->ContinuaButton);
    Scarica();
    frmSens* editore = frmSens::Esistente();
    ASSERT_NE(editore, nullptr);
    // Titled as its frame: the sensor it edits.
    EXPECT_EQ(editore->windowTitle(), (Testo(118) + QStringLiteral(" 4")).trimmed());
    // An edit is made first so that the check after the first Escape can tell an untouched editor
    // from one that has reloaded its sensor.
    editore->Sensore->Descrizione->setText(QStringLiteral("Porta magazzino"));
    editore->activateWindow();
    // Keyboard focus belongs to the active window, so the test waits for activation before opening
    // the list. If it does not come in time the test stops here, and no Escape is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editore, kAttesaAssestamento));
    QComboBox* tipo = editore->Sensore->TipoSensore;
    tipo->setFocus();
    tipo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tipo->view()->isVisible(); }, kAttesaAssestamento));
    Esc();
    EXPECT_FALSE(tipo->view()->isVisible());
    // The pointer is compared as well, so that a closed and reopened editor would not pass. It is
    // an ASSERT because the editor is used right after.
    ASSERT_EQ(frmSens::Esistente(), editore);
    EXPECT_TRUE(editore->isVisible());
    EXPECT_EQ(editore->Sensore->Descrizione->text(), QStringLiteral("Porta magazzino"));
    // With the list closed, this second Escape reaches the editor itself. Scarica() must follow
    // before Esistente() can be expected to give null.
    ASSERT_TRUE(PremiEsc(editore));
    Scarica();
    EXPECT_EQ(frmSens::Esistente(), nullptr);
    EXPECT_TRUE(Editor()->isEnabled());
    EXPECT_TRUE(gPerifericaEdit.Sensori[4].Libero());
}

// The number prompt and the sensor editor name every control they show and
// every level they offer, without asking for a text the program lacks.
TEST_F(FinestreSensoriTest, PromptEdEditoreHannoUnaDidascaliaSuOgniControllo)
{
    TestiLingua::Istanza().Reset();
    Nuova(0);
    Click(Editor()->AggiungiSensoreButton);
    FrmNmSensore* prompt = FrmNmSensore::Esistente();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(ControlliSenzaDidascalia(*prompt), QStringList());
    prompt->NmSensore->setText(QStringLiteral("03"));
    Click(prompt->ContinuaButton);
    Scarica();
    frmSens* editore = frmSens::Esistente();
    ASSERT_NE(editore, nullptr);
    // Ticked before the scan, so that the scan covers the editor in the state where an
    // acknowledgement is required.
    editore->Sensore->RichiestoAck->setChecked(true);
    EXPECT_EQ(ControlliSenzaDidascalia(*editore), QStringList());
    ASSERT_EQ(editore->Sensore->Livello->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(editore->Sensore->Livello->itemText(i).isEmpty()) << i;
    // Comes last so that the log already holds the text lookups made by both windows.
    EXPECT_EQ(TestiMancanti(RigheLog()), QStringList());
}

// An action takes up to 50 characters, and the sensor editors show them
// whole: both action boxes are wide enough for 50 characters of text.
TEST_F(FinestreSensoriTest, LeAzioniSiLeggonoPerIntero)
{
    const QString azione = QStringLiteral("Chiamare il direttore e la vigilanza della filiale");
    // Guards the sample itself: if someone shortens it, the width check below would still pass
    // without testing the full 50 characters.
    ASSERT_EQ(azione.size(), 50);
    // Each case opens its editor from nothing and returns the sensor panel, or null if the editor
    // is missing, so that the loop can report which editor failed instead of crashing.
    const struct {
        const char* editore;
        std::function<PannelloSensore*()> apri;
    } casi[] = {
        {"frmSens",
         [this]() -> PannelloSensore* {
             Nuova(0);
             Click(Editor()->AggiungiSensoreButton);
             Click(FrmNmSensore::Esistente()->ContinuaButton);
             Scarica();
             return frmSens::Esistente() ? frmSens::Esistente()->Sensore : nullptr;
         }},
        {"frmSensAna",
         [this]() -> PannelloSensore* {
             frmSensAna* editore = NuovoSensoreAnalogico();
             return editore ? editore->Sensore : nullptr;
         }},
    };
    for (const auto& c : casi) {
        PannelloSensore* sensore = c.apri();
        ASSERT_NE(sensore, nullptr) << c.editore;
        sensore->RichiestoAck->setChecked(true);
        for (QLineEdit* casella : {sensore->Azione1, sensore->Azione2}) {
            casella->setText(azione);
            // QLineEdit cuts text set beyond its maximum length, so getting the same text back
            // proves that the limit allows all 50 characters. The width is a separate matter,
            // checked next in the box's own font.
            EXPECT_EQ(casella->text(), azione) << c.editore;
            EXPECT_GE(LarghezzaTesto(*casella), casella->fontMetrics().horizontalAdvance(azione))
                << c.editore << " " << casella->objectName().toStdString() << " " << casella->width();
        }
        // The next case begins with a new peripheral from the menu, so the whole chain of windows
        // must be closed first.
        ChiudiFinestre();
        ASSERT_EQ(Editor(), nullptr);
    }
}

// The slot editor and the analogue line editor of a Tavelo panel name every
// control they show.
TEST_F(FinestreSensoriTest, SchedaELineaHannoUnaDidascaliaSuOgniControllo)
{
    TestiLingua::Istanza().Reset();
    Nuova(5);
    Editor()->ListaSlots->setCurrentRow(0);
    Click(Editor()->ApriSlot);
    FormSlot* slot = FormSlot::Esistente();
    ASSERT_NE(slot, nullptr);
    // Makes the slot analogue. Without this choice the line opened below need not be an analogue
    // one.
    slot->TipoSlot[1]->click();
    EXPECT_EQ(ControlliSenzaDidascalia(*slot), QStringList());
    slot->ListaLinee->setCurrentRow(0);
    Click(slot->ApriLinea);
    ASSERT_NE(FrmLineaAna::Esistente(), nullptr);
    EXPECT_EQ(ControlliSenzaDidascalia(*FrmLineaAna::Esistente()), QStringList());
    EXPECT_EQ(TestiMancanti(RigheLog()), QStringList());
}

// When no sensor number is left, the add button beeps and opens no prompt, and the peripheral
// editor stays enabled.
TEST_F(FinestreSensoriTest, ConTuttiI99SensoriLAggiuntaSuona)
{
    Nuova(0);
    // The record is filled directly, which spares 99 trips through the prompt. The window knows
    // nothing of it until CaricaListe() rebuilds the list.
    for (qint16 n = 1; n <= 99; ++n) {
        NewSensore(n, gPerifericaEdit);
        gPerifericaEdit.Sensori[n].NTipo = 0;
    }
    Editor()->CaricaListe();
    Click(Editor()->AggiungiSensoreButton);
    EXPECT_EQ(m_beep, 1);
    EXPECT_EQ(FrmNmSensore::Esistente(), nullptr);
    EXPECT_TRUE(Editor()->isEnabled());
}

// Type 7 uses three digits for sensor numbers and two for sectors. Numbers out of range are
// refused at the prompt, and the highest sector survives saving and loading.
TEST_F(FinestreSensoriTest, SuUnTipo7IlPromptHaTreCifreEIlSettoreDue)
{
    Nuova(7);
    Click(Editor()->AggiungiSensoreButton);
    FrmNmSensore* prompt = FrmNmSensore::Esistente();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->NmSensore->text(), QStringLiteral("001"));
    // The proposal is back as soon as the text is set, with no button pressed: the box itself
    // rejects 600.
    prompt->NmSensore->setText(QStringLiteral("600"));
    EXPECT_EQ(prompt->NmSensore->text(), QStringLiteral("001"));
    Click(prompt->AnnullaButton);
    Scarica();
    EXPECT_TRUE(Editor()->isEnabled());
    // Cancelling must also clear the number kept in the global, or the next step could start from
    // a sensor that was never added.
    EXPECT_EQ(gNuovoSensore, 0);

    // Sector 32 of a type with 32 sectors is saved and read back.
    AggiungiSensore(5, QStringLiteral("Caveau"), QStringLiteral("32"));
    EXPECT_EQ(gPerifericaEdit.Sensori[5].Settore, 32);
    RegistraERiapri();
    TPeriferica letta;
    // Loaded into a separate record, so this checks what was stored, independently of the copy the
    // reopened editor works on.
    LoadPeriferica(1, 1, letta);
    EXPECT_EQ(letta.Sensori[5].Settore, 32);
    EXPECT_EQ(gPerifericaEdit.Sensori[5].Settore, 32);
    // With sectors the row reads number, sector, description: sensor 5 in sector 32 gives 005 -
    // 32.
    EXPECT_EQ(Righe(Editor()->ListaSensori), QStringList{" 005 - 32 Caveau"});
    Editor()->ListaSensori->setCurrentRow(0);
    Click(Editor()->ApriSensoreButton);
    ASSERT_NE(frmSens::Esistente(), nullptr);
    EXPECT_EQ(frmSens::Esistente()->Sensore->settore->text(), QStringLiteral("32"));
}

TEST_F(FinestreSensoriTest, IlSettoreFuoriDalTipoTornaA1)
{
    struct Caso {
        qint16 tipo;
        const char* scritto;
        const char* atteso;
    };
    // The cases sit on both sides of each limit: type 1 keeps 8 and turns 9 into 1, type 7 keeps
    // 32 and turns 33 into 1.
    const Caso casi[] = {{1, "9", "1"}, {1, "8", "8"}, {7, "33", "1"}, {7, "32", "32"}};
    for (const Caso& c : casi) {
        Nuova(c.tipo);
        Click(Editor()->AggiungiSensoreButton);
        Click(FrmNmSensore::Esistente()->ContinuaButton);
        Scarica();
        PannelloSensore* p = frmSens::Esistente()->Sensore;
        EXPECT_FALSE(p->settore->isHidden());
        p->settore->setText(QString::fromLatin1(c.scritto));
        // setText() does not emit editingFinished, which Qt sends on Enter or loss of focus, so
        // the signal that triggers the range check is emitted by hand.
        emit p->settore->editingFinished();
        EXPECT_EQ(p->settore->text(), QString::fromLatin1(c.atteso)) << c.tipo << " " << c.scritto;
        frmSens::Esistente()->close();
        Editor()->close();
        Scarica();
        // Clears the peripheral lists so that each case starts its new peripheral from the same
        // state.
        ResetListePeriferiche();
    }
}

// On a type 3 peripheral the slot's code must be valid before the operator can continue or open a
// line. Saving puts the type's letter in front of the code and trims the channel names.
TEST_F(FinestreSensoriTest, LaSchedaTipo3SalvaIlCodiceConLaLetteraDelTipo)
{
    Nuova(3);
    Editor()->ListaSlots->setCurrentRow(0);
    Click(Editor()->ApriSlot);
    FormSlot* slot = FormSlot::Esistente();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(Editor()->isEnabled());
    EXPECT_FALSE(slot->ContinuaButton->isHidden());

    // The last box edited decides the buttons.
    struct Caso {
        const char* codice;
        bool abilitati;
    };
    // The text is typed key by key, as an operator would enter it. Of these four only b2 enables
    // the buttons; the capital in B2 is enough to refuse it. The valid code must stay last, since
    // the box keeps it for the save below.
    for (const Caso c : {Caso{"B2", false}, Caso{"b", false}, Caso{"b-", false}, Caso{"b2", true}}) {
        slot->CodEpromSlot->clear();
        QTest::keyClicks(slot->CodEpromSlot, QString::fromLatin1(c.codice));
        EXPECT_EQ(slot->ContinuaButton->isEnabled(), c.abilitati) << c.codice;
        EXPECT_EQ(slot->ApriLinea->isEnabled(), c.abilitati) << c.codice;
    }
    // Option 3 replaces the list of lines with the channel boxes.
    slot->TipoSlot[3]->click();
    EXPECT_FALSE(slot->FrmCanali->isHidden());
    EXPECT_TRUE(slot->FrmLinee->isHidden());
    slot->Canale[1]->setText(QStringLiteral("  Radio "));
    Click(slot->ContinuaButton);
    Scarica();
    EXPECT_TRUE(Editor()->isEnabled());
    // The stored code is the letter l followed by the b2 typed above. The list row begins with the
    // same code, and the space in the check makes sure that nothing else is attached to it.
    EXPECT_EQ(gPerifericaEdit.Slot[1].CodEprom, QStringLiteral("lb2"));
    EXPECT_EQ(gPerifericaEdit.Slot[1].Tipo, 3);
    EXPECT_EQ(gPerifericaEdit.Slot[1].Canale[1], QStringLiteral("Radio"));
    EXPECT_TRUE(Editor()->ListaSlots->item(0)->text().startsWith(QStringLiteral("lb2 ")));
}

TEST_F(FinestreSensoriTest, UnaSchedaDelTipo6ESempreADueLinee)
{
    Nuova(6);
    // The stored type is set to 0 before the slot editor opens, so the checks below show that the
    // editor itself forces option 1 on a type 6 slot and disables the other three.
    gPerifericaEdit.Slot[1].Tipo = 0;
    Editor()->ListaSlots->setCurrentRow(0);
    Click(Editor()->ApriSlot);
    FormSlot* slot = FormSlot::Esistente();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->TipoSlot[1]->isChecked());
    for (int k : {0, 2, 3})
        EXPECT_FALSE(slot->TipoSlot[static_cast<size_t>(k)]->isEnabled()) << k;
    EXPECT_EQ(slot->ListaLinee->count(), 2);

    // Without access flag 1 there is no continue button.
    slot->close();
    Scarica();
    // Changed only after the first slot editor is gone, because the check is on a newly opened
    // one. The slot row is still selected, so the same button opens it again.
    gOperatoreCorrente.Accessi[1] = 0;
    Click(Editor()->ApriSlot);
    EXPECT_TRUE(FormSlot::Esistente()->ContinuaButton->isHidden());
}

// The analogue line editor lists a module's sensors by number or by zone, and follows each save or
// deletion at once.
TEST_F(FinestreSensoriTest, LaLineaAnaliticaElencaPerZona)
{
    Nuova(5);
    Editor()->ListaSlots->setCurrentRow(0);
    Click(Editor()->ApriSlot);
    FormSlot* slot = FormSlot::Esistente();
    slot->TipoSlot[1]->click();
    slot->ListaLinee->setCurrentRow(0);
    Click(slot->ApriLinea);
    FrmLineaAna* linea = FrmLineaAna::Esistente();
    ASSERT_NE(linea, nullptr);
    EXPECT_FALSE(slot->isEnabled());

    // Sensor 7 of module 1 through the prompt and the analogue editor, zone 3.
    Click(linea->AddSensoreSlot[0]);
    FrmNmSensore* prompt = FrmNmSensore::Esistente();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->NmSensore->text(), QStringLiteral("01"));
    prompt->NmSensore->setText(QStringLiteral("07"));
    Click(prompt->ContinuaButton);
    Scarica();
    frmSensAna* sensore = frmSensAna::Esistente();
    ASSERT_NE(sensore, nullptr);
    // The zone list always offers 99 entries, named or not. Index 6 is zone 07, shown with the
    // default name made of text 484 and the two-digit number.
    EXPECT_EQ(sensore->ListaZone->count(), 99);
    EXPECT_EQ(sensore->ListaZone->itemText(6), Testo(484) + QStringLiteral(" 07"));
    sensore->Sensore->Descrizione->setText(QStringLiteral("Fumo"));
    // Index 2 is zone 3. The row then reads 07 - 03, sensor first; with Perzona ticked the same
    // sensor reads 03 - 07, zone first.
    sensore->ListaZone->setCurrentIndex(2);
    Click(sensore->RegSensoreButton);
    Scarica();
    EXPECT_TRUE(linea->isEnabled());
    EXPECT_EQ(Righe(linea->ListaSensoriSlot[0]), QStringList{"07 - 03 Fumo"});
    linea->Perzona[0]->setChecked(true);
    EXPECT_EQ(Righe(linea->ListaSensoriSlot[0]), QStringList{"03 - 07 Fumo"});

    // Deleting removes the row at once.
    linea->ListaSensoriSlot[0]->setCurrentRow(0);
    Click(linea->DelSensoreSlot[0]);
    EXPECT_EQ(linea->ListaSensoriSlot[0]->count(), 0);
    // The entry stays in the record marked as deleted, while the list leaves it out. List 0 of the
    // first line row corresponds to Linee[1].Moduli[1].
    EXPECT_TRUE(gPerifericaEdit.Slot[1].Linee[1].Moduli[1].Sensori[7].Cancellato());
}

// Zone names belong to the line, not to the sensor. A name is stored only when it is neither empty
// nor the default, and without its outer spaces.
TEST_F(FinestreSensoriTest, IlNomeDiUnaZonaNonSiCancella)
{
    frmSensAna* sensore = NuovoSensoreAnalogico();
    ASSERT_NE(sensore, nullptr);
    EXPECT_EQ(sensore->Frame->title(), Testo(485) + QStringLiteral(" 1"));
    // A reference into the shared record, so the checks below see the editor's changes without
    // reading the line again.
    TLineaAna& linea = gPerifericaEdit.Slot[1].Linee[2];

    // Zone 12: an empty name and the unchanged default change nothing.
    sensore->ListaZone->setCurrentIndex(11);
    for (const QString& nome : {QString(), Testo(484) + QStringLiteral(" 12")}) {
        Click(sensore->ModificaZona);
        FrmZona* zona = FrmZona::Esistente();
        ASSERT_NE(zona, nullptr);
        EXPECT_FALSE(sensore->isEnabled());
        zona->NomeZona->setText(nome);
        Click(zona->ContinuaButton);
        Scarica();
        EXPECT_TRUE(sensore->isEnabled());
        // NumZone is kept as text, hence Val(): the check asks for a value of 0 and does not
        // depend on how zero is written.
        EXPECT_EQ(Val(linea.NumZone), 0);
    }
    Click(sensore->ModificaZona);
    FrmZona::Esistente()->NomeZona->setText(QStringLiteral(" Magazzino "));
    Click(FrmZona::Esistente()->ContinuaButton);
    Scarica();
    // Naming zone 12 alone makes this 12 and not 1, so it is no count of the named zones. The name
    // reaches the line and the list as soon as the zone window is confirmed, before the sensor is
    // saved.
    EXPECT_EQ(linea.NumZone, QStringLiteral("12"));
    EXPECT_EQ(linea.NomiZone[12], QStringLiteral("Magazzino"));
    EXPECT_EQ(sensore->ListaZone->itemText(11), QStringLiteral("Magazzino"));
    Click(sensore->RegSensoreButton);
    Scarica();
    // The sensor's own zone is checked after its save: index 11 in the list becomes zone 12 in the
    // record.
    EXPECT_EQ(gPerifericaEdit.Slot[1].Linee[2].Moduli[2].Sensori[1].Zona, 12);
}

// A free conventional input opens with sensor type 1 already selected, and saving it unchanged
// stores that type together with the input's own number.
TEST_F(FinestreSensoriTest, UnIngressoLiberoMostraEMemorizzaIlTipo1)
{
    Nuova(3);
    Editor()->ListaSlots->setCurrentRow(0);
    Click(Editor()->ApriSlot);
    FormSlot* slot = FormSlot::Esistente();
    // Row 3 is input 4, which gives the 4 in the title, the index in Ingressi and the sensor
    // number stored.
    slot->ListaLinee->setCurrentRow(3);
    Click(slot->ApriLinea);
    frmLineaConv* ingresso = frmLineaConv::Esistente();
    ASSERT_NE(ingresso, nullptr);
    EXPECT_EQ(ingresso->Sensore->TipoSensore->currentIndex(), 1);
    EXPECT_EQ(ingresso->FrmLinea->title(), Testo(487) + QStringLiteral(" 4"));
    ingresso->Sensore->Descrizione->setText(QStringLiteral("Vetri"));
    Click(ingresso->RegLineaButton);
    Scarica();
    EXPECT_EQ(gPerifericaEdit.Slot[1].Ingressi[4].NTipo, 1);
    EXPECT_EQ(gPerifericaEdit.Slot[1].Ingressi[4].NumSensore, 4);
    EXPECT_EQ(slot->ListaLinee->item(3)->text(), QStringLiteral("Vetri"));
}

TEST_F(FinestreSensoriTest, GliIngressiAusiliariRestanoOppostiESiSalvano)
{
    Nuova(0);
    Editor()->IngressiAusiliari->click();
    Editor()->IngressiAusiliariButton->click();
    Ausiliari* aux = Ausiliari::Esistente();
    ASSERT_NE(aux, nullptr);
    // A new peripheral answers remote controls 1..5 and has no zones.
    for (size_t i = 1; i <= 5; ++i) {
        EXPECT_TRUE(aux->Risposta[i]->isChecked()) << i;
        EXPECT_FALSE(aux->ComeZona[i]->isChecked()) << i;
        EXPECT_EQ(aux->ComboTelec[i]->currentIndex(), static_cast<int>(i) - 1);
        EXPECT_TRUE(aux->ComeZonaButton[i]->isHidden());
    }
    // For each input, Risposta and ComeZona exclude one another. Ticking ComeZona unticks
    // Risposta, hides the remote control choice and shows the zone button; clicking it again
    // undoes all of that.
    Click(aux->ComeZona[3]);
    EXPECT_FALSE(aux->Risposta[3]->isChecked());
    EXPECT_TRUE(aux->ComboTelec[3]->isHidden());
    EXPECT_FALSE(aux->ComeZonaButton[3]->isHidden());
    Click(aux->ComeZona[3]);
    EXPECT_TRUE(aux->Risposta[3]->isChecked());
    EXPECT_FALSE(aux->ComboTelec[3]->isHidden());

    // Input 4 as a zone following the panel, remote control 2.
    Click(aux->ComeZona[4]);
    aux->ComboTelec[4]->setCurrentIndex(1);
    Click(aux->ComeZonaButton[4]);
    frmImpAux* sensore = frmImpAux::Esistente();
    ASSERT_NE(sensore, nullptr);
    EXPECT_FALSE(aux->isEnabled());
    // Auxiliary inputs used as zones share the array of own sensors: input 4 is sensor 144. The
    // number of sensors has already grown to 144 when the editor opens, before anything is saved.
    EXPECT_EQ(gPerifericaEdit.NumSensori, 144);
    EXPECT_EQ(sensore->Sensore->Descrizione->text(), Testo(423) + QStringLiteral(" 4"));
    sensore->SegueCentrale->setChecked(true);
    Click(sensore->RegSensoreButton);
    Scarica();
    EXPECT_TRUE(aux->isEnabled());
    EXPECT_EQ(gPerifericaEdit.Sensori[144].NumSensore, 144);
    EXPECT_FALSE(gPerifericaEdit.Sensori[144].Libero());
    // Confirms the auxiliary inputs and returns to the peripheral editor, which must be enabled
    // again before its own save button can write them to the database.
    Click(aux->RegistraButton);
    Scarica();
    EXPECT_TRUE(Editor()->isEnabled());

    Click(Editor()->RegistraPerButton);
    Scarica();
    // Read with a query of its own, so the check covers the column as written and not the record
    // in memory.
    EXPECT_EQ(ApriDBServer(1)
                  .Snapshot(QStringLiteral("SELECT Ausiliare4 FROM Periferiche WHERE codPeriferica = 1"))
                  .Campo(QStringLiteral("Ausiliare4"))
                  .toString(),
              QStringLiteral("02111"));
}

// The map tab of the four sensor editors: hidden while the maps live in the
// maps database; offered otherwise, where the chooser's picture goes into the
// list and into the record edited at 100, 100, a placement is changed in
// place or taken out (the later ones move up), and one opens in the placing
// window for this object, which closes with the editor.
TEST_F(FinestreSensoriTest, LeMappeProprieDeiSensoriSoloSenzaDatabaseDelleMappe)
{
    struct Caso {
        const char* editore;
        std::function<PannelloSensore*()> apri;     // opens the editor on a new entry
        std::function<void()> ricarica;             // the editor loads its entry again
        std::function<TSensore&()> voce;            // the record edited
        qint16 tipo;                                // the placing window's kind
        qint16 numero;                              // and object
    };
    // Each case must name the same entry three times over: the window steps that open it, the
    // function that reloads it and the record it lives in. For the analogue sensor the placing
    // window's number is 101, for sensor 1 of module 2, and not the plain sensor number.
    const Caso casi[] = {
        {"frmSens",
         [&] {
             Nuova(0);
             Click(Editor()->AggiungiSensoreButton);
             Click(FrmNmSensore::Esistente()->ContinuaButton);
             Scarica();
             return frmSens::Esistente()->Sensore;
         },
         [] { frmSens::Esistente()->LoadSensore(1); }, [] () -> TSensore& { return gPerifericaEdit.Sensori[1]; },
         TipoOggettiMappa::Sensori, 1},
        {"frmImpAux",
         [&] {
             Nuova(0);
             Editor()->IngressiAusiliari->click();
             Editor()->IngressiAusiliariButton->click();
             Click(Ausiliari::Esistente()->ComeZona[4]);
             Click(Ausiliari::Esistente()->ComeZonaButton[4]);
             return frmImpAux::Esistente()->Sensore;
         },
         [] { frmImpAux::Esistente()->LoadSensore(144); },
         [] () -> TSensore& { return gPerifericaEdit.Sensori[144]; }, TipoOggettiMappa::Ausiliari, 144},
        {"frmLineaConv",
         [&] {
             Nuova(3);
             Editor()->ListaSlots->setCurrentRow(0);
             Click(Editor()->ApriSlot);
             FormSlot::Esistente()->ListaLinee->setCurrentRow(3);
             Click(FormSlot::Esistente()->ApriLinea);
             return frmLineaConv::Esistente()->Sensore;
         },
         [] { frmLineaConv::Esistente()->LoadLinea(); },
         [] () -> TSensore& { return gPerifericaEdit.Slot[1].Ingressi[4]; }, TipoOggettiMappa::IngressiSlot, 4},
        {"frmSensAna",
         [&] { return NuovoSensoreAnalogico()->Sensore; },
         [] { frmSensAna::Esistente()->LoadSensore(1); },
         [] () -> TSensore& { return gPerifericaEdit.Slot[1].Linee[2].Moduli[2].Sensori[1]; },
         TipoOggettiMappa::SensoriLinea, 101},
    };
    FigureMappa({"a.png", "b.png"});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.editore);
        // Set before the editor opens, since the tab is shown or hidden when an entry is loaded.
        // That is also why the entry is reloaded after the flag changes to 0.
        gMappeSuDatabase = -1;
        PannelloSensore* pannello = c.apri();
        ASSERT_NE(pannello, nullptr);
        QWidget* editore = pannello->window();
        ASSERT_EQ(editore->objectName(), QString::fromLatin1(c.editore));
        ASSERT_NE(pannello->FrmMappe, nullptr);
        EXPECT_TRUE(pannello->FrmMappe->isHidden());

        gMappeSuDatabase = 0;
        c.ricarica();
        auto* mappe = qobject_cast<SchedaMappe*>(pannello->FrmMappe);
        ASSERT_NE(mappe, nullptr);
        EXPECT_FALSE(mappe->isHidden());
        EXPECT_EQ(mappe->title(), Testo(122));
        EXPECT_EQ(mappe->ListaMappe->count(), 0);
        EXPECT_FALSE(mappe->CambiaMappaButton->isEnabled());

        // Chosen in reverse alphabetical order, so the list check proves that pictures keep the
        // order in which they were added.
        for (const char* figura : {"b.png", "a.png"}) {
            Click(mappe->AggiungiMappaButton);
            EXPECT_FALSE(editore->isEnabled());
            ASSERT_TRUE(ScegliNelChooser(QString::fromLatin1(figura)));
            EXPECT_TRUE(editore->isEnabled());
        }
        EXPECT_EQ(Righe(mappe->ListaMappe), (QStringList{"b.png", "a.png"}));
        EXPECT_EQ(c.voce().Mappa[2], QStringLiteral("a.png"));
        EXPECT_EQ(c.voce().MappaLeft[2], 100);
        EXPECT_EQ(c.voce().MappaTop[2], 100);

        // Changed in place, then the first taken out: the second moves up.
        mappe->ListaMappe->setCurrentRow(0);
        Click(mappe->CambiaMappaButton);
        ASSERT_TRUE(ScegliNelChooser(QStringLiteral("a.png")));
        EXPECT_EQ(c.voce().Mappa[1], QStringLiteral("a.png"));
        // Both placements now show a.png, so the name can no longer tell them apart. The odd
        // position marks the second one, and finding 300 at index 1 proves that it moved up with
        // its coordinates.
        c.voce().MappaLeft[2] = 300;
        Click(mappe->TogliMappaButton);
        EXPECT_EQ(Righe(mappe->ListaMappe), QStringList{"a.png"});
        EXPECT_EQ(c.voce().Mappa[1], QStringLiteral("a.png"));
        EXPECT_EQ(c.voce().MappaLeft[1], 300);
        EXPECT_TRUE(c.voce().Mappa[2].isEmpty());
        EXPECT_TRUE(mappe->AggiungiMappaButton->isEnabled());
        EXPECT_TRUE(mappe->ApriMappaButton->isEnabled());

        // Opened: the placing window shows this object; it closes with the editor.
        mappe->ListaMappe->setCurrentRow(0);
        Click(mappe->ApriMappaButton);
        ASSERT_NE(frmSensoriMappa::Aperta(), nullptr);
        EXPECT_EQ(gRichiestaSensoriMappa.Tipo, c.tipo);
        // The placement is numbered from 1, so row 0 is requested as 1.
        EXPECT_EQ(gRichiestaSensoriMappa.Posizione, 1);
        EXPECT_EQ(gRichiestaSensoriMappa.Numero, c.numero);
        editore->close();
        Scarica();
        EXPECT_EQ(frmSensoriMappa::Aperta(), nullptr);

        // Closes the windows that led to the editor and empties the lists, so that the next case
        // can create its peripheral afresh.
        ChiudiFinestre();
        ResetListePeriferiche();
    }
    // The flag is global, so it goes back to the value that keeps the map tab hidden.
    gMappeSuDatabase = -1;
}

// On type 11, sensors are elements of coded zones. Zones are added by hand or created by the
// element prompt, and deletions must hold after a save and reload.
TEST_F(FinestreSensoriTest, LeZoneDelTipo11)
{
    Nuova(11);
    // Adds one zone and checks the verdict by whether the prompt has closed: an accepted code
    // closes it, a refused one leaves it open. A refused prompt is then cancelled, so that each
    // call starts with none open and the add button enabled.
    auto zona = [&](const QString& codice, bool accettata) {
        Click(Editor()->AggiungiZonaButton);
        FrmNmZona* prompt = FrmNmZona::Esistente();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->NmZona->text(), QStringLiteral("0"));
        prompt->NmZona->setText(codice);
        prompt->DescrZona->setText(QStringLiteral("Zona ") + codice);
        Click(prompt->ContinuaButton);
        Scarica();
        EXPECT_EQ(FrmNmZona::Esistente() == nullptr, accettata) << codice.toStdString();
        if (FrmNmZona::Esistente())
            Click(FrmNmZona::Esistente()->AnnullaButton);
        Scarica();
    };
    zona(QStringLiteral("5"), true);
    zona(QStringLiteral("12"), true);
    zona(QStringLiteral("12"), false);
    EXPECT_EQ(m_beep, 1);
    // Code 0 is refused silently: the total stays at the one beep made by the repeated 12.
    zona(QStringLiteral("0"), false);
    EXPECT_EQ(m_beep, 1);
    EXPECT_EQ(Righe(Editor()->ListaZone), (QStringList{"0005 Zona 5", "0012 Zona 12"}));

    // The element prompt for a new zone code creates the zone and opens the editor.
    Click(Editor()->AggiungiSensoreButton);
    FrmNmElemento* elemento = FrmNmElemento::Esistente();
    ASSERT_NE(elemento, nullptr);
    elemento->NmZona->setText(QStringLiteral("30"));
    elemento->NmSens->setText(QStringLiteral("3"));
    // With this flag at 0 an own sensor would show its map tab, so the hidden tab below can only
    // come from this being an element. The flag is put back once the editor has loaded.
    gMappeSuDatabase = 0;
    Click(elemento->ContinuaButton);
    Scarica();
    gMappeSuDatabase = -1;
    ASSERT_NE(frmSens::Esistente(), nullptr);
    EXPECT_EQ(frmSens::Esistente()->Frame->title(), Testo(696) + QStringLiteral(" 3"));
    // The placing window places own sensors only: an element has no map tab.
    EXPECT_TRUE(frmSens::Esistente()->Sensore->FrmMappe->isHidden());
    frmSens::Esistente()->Sensore->Descrizione->setText(QStringLiteral("Finestra"));
    Click(frmSens::Esistente()->RegSensoreButton);
    Scarica();
    EXPECT_EQ(Righe(Editor()->ListaSensori), QStringList{"0030 - 003 Finestra"});
    // The zone made by the prompt has no description, so its row is the four-digit code and a
    // space. The list is searched for that exact row.
    EXPECT_TRUE(Righe(Editor()->ListaZone).contains(QStringLiteral("0030 ")));

    // Deleted with its element, the zone does not come back after save and reload.
    Editor()->ListaZone->setCurrentRow(0);
    Click(Editor()->CancellaZonaButton);
    RegistraERiapri();
    EXPECT_EQ(Righe(Editor()->ListaZone), (QStringList{"0012 Zona 12", "0030 "}));
    EXPECT_EQ(Righe(Editor()->ListaSensori), QStringList{"0030 - 003 Finestra"});
}

// The relay prompt takes a zone code and an element number, registers the code in the record and
// hands over to the relay editor.
TEST_F(FinestreSensoriTest, IlPromptDelleAttuazioniPassaAllEditorDeiRele)
{
    Nuova(11);
    Click(Editor()->AggiungiAttuazioni);
    FrmNmAttuazione* prompt = FrmNmAttuazione::Esistente();
    ASSERT_NE(prompt, nullptr);
    prompt->NmZona->setText(QStringLiteral("7"));
    prompt->NmSens->setText(QStringLiteral("3"));
    Click(prompt->ContinuaButton);
    Scarica();
    EXPECT_EQ(FrmNmAttuazione::Esistente(), nullptr);
    // The code and its position differ: code 7 takes the first entry, so gZonaEdit is the index 1
    // and not 7, while gNumSensoreEdit is the element number as typed.
    EXPECT_EQ(gPerifericaEdit.Attuazioni[1].Codice, 7);
    EXPECT_EQ(gZonaEdit, 1);
    EXPECT_EQ(gNumSensoreEdit, 3);
    // The relay editor opens on the new element; closing it gives the
    // peripheral editor back.
    ASSERT_NE(FrmImpRele::Esistente(), nullptr);
    EXPECT_FALSE(Editor()->isEnabled());
    // No Scarica() is needed before the next check: the peripheral editor is enabled by the close
    // itself, not by the later deletion of the window.
    FrmImpRele::Esistente()->close();
    EXPECT_TRUE(Editor()->isEnabled());
}

} // namespace
} // namespace velkor::prova
