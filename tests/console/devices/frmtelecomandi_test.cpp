/*
 * Drives the remote-control window with simulated clicks and key presses and checks what lands in
 * the command queue, along with the globals that say the window is open. The window takes its unit
 * from the windows below it on the stack, and a successful send or its own Chiudi button closes it
 * and frees the commands again. Stack, unit keys and installed callbacks are global, so the
 * fixture prepares them before each test and puts them back afterwards.
 */
#include "console/devices/windows/frmtelecomandi.h"

#include "common/testi_lingua.h"
#include "common/windows/senza_chiusura.h"
#include "console/base/interfaccia.h"
#include "console/base/stato_console.h"
#include "console/devices/telecomandi.h"
#include "console/events/chiamate_ricezione.h"
#include "console/events/finestra_ricezione.h"
#include "console/events/scheda_sito.h"
#include "console/events/stack_finestre.h"
#include "console/events/windows/frmricezione.h"
#include "console/events/windows/frmscheda.h"
#include "console/events/windows/registra_finestra.h"
#include "tests/console/devices/prova_uscite.h"
#include "tests/support/attesa_finestre.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace velkor::prova {
namespace {

// The reception window over unit 7/2 and the operator allowed to send remote
// controls without a password; the remote-control window is the one the shell
// wires at start-up.
class FrmTelecomandiTest : public ProvaUscite {
protected:
    void SetUp() override
    {
        ProvaUscite::SetUp();
        // The lambda fills the panel record with five outputs. Their slots count from 1 while the
        // list rows count from 0, so row 2 shows Uscita 3.
        Centrale(7, 1, {2}, 1, [](TPeriferica& rec) {
            rec.Descrizione = QStringLiteral("Banca");
            rec.Settori[2].Descrizione = QStringLiteral("Caveau");
            for (int n = 1; n <= 5; ++n)
                rec.ListaTelecomandi[static_cast<size_t>(n)].Descrizione = QStringLiteral("Uscita %1").arg(n);
        });
        m_key = KeySettore(7, 2);
        ChiamateRicezioneSet& h = ChiamateRicezione();
        h.AbilitatoComandoCorrente = [](qint16) { return true; };
        h.RichiedePassword = [](qint16, qint16) { return false; };
        // A counter stands in for the beep, so a refused command can be checked by number.
        Interfaccia().Beep = [this] { ++m_beep; };
    }
    void TearDown() override
    {
        // A failed assertion can leave the window open. A plain close() is refused, so it goes
        // through ChiudiDaSe, and before the windows beneath it are taken down.
        if (FrmTelecomandi* f = FrmTelecomandi::Aperta())
            ChiudiDaSe(f);
        ChiudiSchedaAttiva();
        FrmRicezione::Distruggi();
        ResetTelecomandi();
        ResetChiamateRicezione();
        ResetInterfaccia();
        ResetStackFinestre();
        // Back to no selected unit and to free commands (-1), or the next test would start from
        // the state left by this one.
        gKeyRicezione = 0;
        gComandiLiberi = -1;
        ProvaUscite::TearDown();
    }

    // The operator's click on the reception window's remote-control button
    // with the unit selected there.
    FrmTelecomandi* Apri()
    {
        MostraRicezione();
        FrmRicezione* ricezione = FrmRicezione::Istanza();
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a method that returns a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ricezione, prova::kAttesaAssestamento));
        // Set once the window is up, so nothing done while showing it can replace the unit that
        // the click will use.
        gKeyRicezione = m_key;
        QTest::mouseClick(ricezione->TelecomandiButton, Qt::LeftButton);
        FrmTelecomandi* f = FrmTelecomandi::Aperta();
        EXPECT_NE(f, nullptr);
        // Null when the click opened nothing, so a caller has to assert on the pointer before
        // using it.
        return f;
    }

    qint16 m_key = 0;
    int m_beep = 0;
};

TEST_F(FrmTelecomandiTest, LaTerzaRigaEIlPrimoBottoneAccodano65SullUscita3)
{
    FrmTelecomandi* f = Apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PanelTeleComandi->title(), TestiLingua::Istanza().Testo(254) + " Banca Caveau");
    ASSERT_EQ(f->ListaTelecomandi->count(), 5);
    EXPECT_EQ(f->ListaTelecomandi->item(2)->text(), "Uscita 3");
    // While it is open: window 6 on the stack with the unit, commands busy.
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraTelecomandi);
    EXPECT_EQ(gKeyTelecomandi, m_key);
    EXPECT_TRUE(TelecomandiAperto());
    EXPECT_EQ(gComandiLiberi, 0);
    EXPECT_FALSE(FrmRicezione::Istanza()->isEnabled());

    // Row 2 becomes output 3 in the command. The first button sends 65, with 88 in the place where
    // the third button puts its count.
    f->ListaTelecomandi->setCurrentRow(2);
    QTest::mouseClick(f->ComandoButton[0], Qt::LeftButton);

    EXPECT_EQ(Coda(), QStringList{Telecomando(m_key, 65, 88, 3, 3)});
    // Sending closes the window and undoes what opening it did: the commands are free again, and
    // the reception window is back on top of the stack and enabled.
    EXPECT_EQ(FrmTelecomandi::Aperta(), nullptr);
    EXPECT_FALSE(TelecomandiAperto());
    EXPECT_EQ(gComandiLiberi, -1);
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraRicezione);
    EXPECT_TRUE(FrmRicezione::Istanza()->isEnabled());
    EXPECT_EQ(m_beep, 0);
}

TEST_F(FrmTelecomandiTest, UnConteggioOltre253DiventaIl253)
{
    FrmTelecomandi* f = Apri();
    ASSERT_NE(f, nullptr);
    // 300 is over the limit, so the field itself changes to 253, and that corrected number is what
    // the third button sends with 66.
    QTest::keyClicks(f->NumIstanti, "300");
    EXPECT_EQ(f->NumIstanti->text(), "253");
    f->ListaTelecomandi->setCurrentRow(0);
    QTest::mouseClick(f->ComandoButton[2], Qt::LeftButton);
    EXPECT_EQ(Coda(), QStringList{Telecomando(m_key, 66, 253, 1, 3)});
    EXPECT_EQ(FrmTelecomandi::Aperta(), nullptr);
}

TEST_F(FrmTelecomandiTest, SenzaRigaOConConteggioZeroSoloUnBeep)
{
    FrmTelecomandi* f = Apri();
    ASSERT_NE(f, nullptr);
    // No row is selected yet, so the click is refused with the first beep and the window stays
    // open.
    QTest::mouseClick(f->ComandoButton[1], Qt::LeftButton);
    EXPECT_EQ(m_beep, 1);
    f->ListaTelecomandi->setCurrentRow(4);
    // Row 4 is now a valid choice, so only the count is at fault. The empty text and 0 add one
    // beep each, 1 + 2 = 3, and nothing is queued.
    for (const char* conteggio : {"", "0"}) {
        f->NumIstanti->setText(QString::fromLatin1(conteggio));
        QTest::mouseClick(f->ComandoButton[2], Qt::LeftButton);
    }
    EXPECT_EQ(m_beep, 3);
    EXPECT_TRUE(Coda().isEmpty());
    EXPECT_EQ(FrmTelecomandi::Aperta(), f);

    // Deactivate on the selected row.
    QTest::mouseClick(f->ComandoButton[1], Qt::LeftButton);
    // The field still holds 0, yet the second button sends: it does not use the count and puts 88
    // there, with 68. Row 4 gives output 5.
    EXPECT_EQ(Coda(), QStringList{Telecomando(m_key, 68, 88, 5, 3)});
}

// The window has no close box: the window manager's close is refused, the
// window and its choice stay; its own Chiudi closes it sending nothing.
TEST_F(FrmTelecomandiTest, ChiudiNonInviaNulla)
{
    FrmTelecomandi* f = Apri();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    f->ListaTelecomandi->setCurrentRow(1);
    // close() returns false when the window ignores the close event, so the pointer f is still
    // good for the checks that follow.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(FrmTelecomandi::Aperta(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->ListaTelecomandi->currentRow(), 1);
    QTest::mouseClick(f->ChiudiTelecomandiButton, Qt::LeftButton);
    EXPECT_EQ(FrmTelecomandi::Aperta(), nullptr);
    EXPECT_TRUE(Coda().isEmpty());
    EXPECT_EQ(gComandiLiberi, -1);
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraRicezione);
}

TEST_F(FrmTelecomandiTest, UnaUnitaSenzaPerifericaMostraRigheVuote)
{
    // The key stays in place but no longer points to a panel. The window still opens with five
    // rows, each a single blank, and they keep their numbers: row 3 queues output 4.
    gKeys[m_key].Periferica = 0;
    FrmTelecomandi* f = Apri();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->ListaTelecomandi->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f->ListaTelecomandi->item(i)->text(), " ");
    f->ListaTelecomandi->setCurrentRow(3);
    QTest::mouseClick(f->ComandoButton[0], Qt::LeftButton);
    EXPECT_EQ(Coda(), QStringList{Telecomando(m_key, 65, 88, 4, 3)});
}

// The site card of another unit over the reception window: the window works
// on the card's unit, the nearest one on the stack.
TEST_F(FrmTelecomandiTest, DallaSchedaSitoValeLUnitaDellaScheda)
{
    // A second panel with no sectors gives a key other than m_key, so the test can tell which of
    // the two windows supplied the unit.
    const qint16 altra = Centrale(8, 0, {}, 2, [](TPeriferica&) {});
    MostraRicezione();
    gKeyRicezione = m_key;
    ASSERT_TRUE(MostraSchedaSito(altra));
    FrmScheda* scheda = FrmScheda::Aperta();
    ASSERT_NE(scheda, nullptr);
    QTest::mouseClick(scheda->TelecomandiButton, Qt::LeftButton);
    FrmTelecomandi* f = FrmTelecomandi::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gKeyTelecomandi, altra);
    f->ListaTelecomandi->setCurrentRow(1);
    QTest::mouseClick(f->ComandoButton[0], Qt::LeftButton);
    // The command carries the card's key although gKeyRicezione still holds m_key. Closing goes
    // back one step only, to the card and not to the reception window.
    EXPECT_EQ(Coda(), QStringList{Telecomando(altra, 65, 88, 2, 3)});
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraScheda);
    EXPECT_TRUE(scheda->isEnabled());
}

TEST_F(FrmTelecomandiTest, SenzaUnitaSulloStackNonSiApre)
{
    // Only the main window, which has no unit, below.
    QWidget principale;
    principale.show();
    RegistraFinestra(kIdFinestraPrincipale, &principale);
    // The -1 says that this window has no unit, so the search down the stack ends without finding
    // one.
    AddFinestraAttiva(kIdFinestraPrincipale, -1);
    EXPECT_FALSE(MostraTelecomandi());
    // The refusal leaves no state behind: no window, commands still free and a stack depth of 1,
    // with the reason in the log.
    EXPECT_EQ(FrmTelecomandi::Aperta(), nullptr);
    EXPECT_FALSE(TelecomandiAperto());
    EXPECT_EQ(gComandiLiberi, -1);
    EXPECT_EQ(gProfonditaStack, 1);
    EXPECT_TRUE(LogContiene({"FrmTelecomandi", "no unit"})) << RigheLog().join('\n').toStdString();
}

} // namespace
} // namespace velkor::prova
