// The command windows driven as an operator drives them, offscreen: the
// command window over a reception window on the window stack, the password
// confirmation, the relay, exclusion and multiple-commands windows.
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "console/events/windows/fpassword.h"
#include "console/events/windows/frmcomandi.h"
#include "console/events/windows/frmesclusione.h"
#include "console/events/windows/frmmultipli.h"
#include "console/events/windows/frmpesclusione.h"
#include "console/events/windows/frmrelecomandi.h"
#include "console/events/windows/registra_finestra.h"
#include "console/events/liste_ricezione.h"
#include "tests/console/events/prova_comandi.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/didascalie.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <QTest>
#include <memory>
#include <tuple>

namespace velkor::prova {
namespace {

// A plain QWidget plays the reception window: these tests need its id, its enabled state and its
// place on the window stack, not its contents. The helpers open, click and read the command
// windows; what gets queued for a link is read back with Ring().
class FinestreComandiTest : public ProvaComandi {
protected:
    void SetUp() override
    {
        ProvaComandi::SetUp();
        m_ricezione = std::make_unique<QWidget>();
        m_ricezione->show();
        RegistraFinestra(kIdFinestraRicezione, m_ricezione.get());
    }
    void TearDown() override
    {
        // Closes what a failed test may have left open while the reception widget is still alive:
        // first the windows opened from the command window, then the multiple-commands and the
        // command window. A leftover would otherwise be found by the next test through Aperta().
        for (QWidget* w : {static_cast<QWidget*>(FPassword::Aperta()), static_cast<QWidget*>(FrmRelecomandi::Aperta()),
                           static_cast<QWidget*>(FrmEsclusione::Aperta()),
                           static_cast<QWidget*>(FrmPEsclusione::Aperta())})
            if (w)
                w->close();
        if (FrmMultipli* m = FrmMultipli::Aperta())
            m->Termina();
        if (frmComandi* c = frmComandi::Aperta())
            c->ChiudiComandiAttiva();
        // No event loop runs at this point, so deletions put off with deleteLater are delivered by
        // hand, before the reception widget is destroyed and the base fixture tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Ricezione().MostraIcona(5, false);
        m_ricezione.reset();
        ProvaComandi::TearDown();
    }

    // The reception window shows the key; the command button opens the command window.
    frmComandi* ApriComandi(qint16 key)
    {
        // Rebuilds by hand the state of a reception whose command button was pressed: its level on
        // the stack, the key it shows and the window disabled. A call adds a level, so a test that
        // checks the depth in a loop pops one with TogliFinestraAttiva at the end of the round.
        AddFinestraAttiva(kIdFinestraRicezione, key);
        gKeyRicezione = key;
        m_ricezione->setEnabled(false);
        EXPECT_TRUE(CaricaComandi());
        frmComandi* f = frmComandi::Aperta();
        EXPECT_NE(f, nullptr);
        EXPECT_EQ(gKeyComando, key);
        return f;
    }

    // The command windows, each opened over the reception as the operator opens it.
    struct Caso {
        const char* nome;
        std::function<QWidget*()> apri;
    };
    QList<Caso> Aperture(qint16 key)
    {
        return {
            {"frmComandi", [this, key]() -> QWidget* { return ApriComandi(key); }},
            {"FrmRelecomandi",
             [this, key]() -> QWidget* {
                 // Button 18 is on screen when the unit has AbilitaReleCentrale set; the key
                 // passed to Aperture must belong to such a unit, or Clic fails here.
                 Clic(ApriComandi(key)->ComandoButton[18]);
                 return FrmRelecomandi::Aperta();
             }},
            {"FrmEsclusione",
             [this, key]() -> QWidget* {
                 Clic(ApriComandi(key)->ComandoButton[5]);
                 return FrmEsclusione::Aperta();
             }},
            {"FrmMultipli",
             [key]() -> QWidget* {
                 // Opened without the command window: disabling the reception is left to
                 // MostraMultipli, which the tests then check.
                 AddFinestraAttiva(kIdFinestraRicezione, key);
                 MostraMultipli();
                 return FrmMultipli::Aperta();
             }},
        };
    }

    static void Clic(QPushButton* b)
    {
        // A hidden or disabled button would not act on the click, and the test would fail later
        // for no clear reason. The ASSERT leaves just this helper: the calling test goes on, so it
        // still has to check what the click should have done.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Types a password and confirms it with Return. After a wrong one the window stays open, so
    // the helper can be called again for another try.
    static void Digita(const QString& password)
    {
        FPassword* f = FPassword::Aperta();
        ASSERT_NE(f, nullptr);
        f->Password->setText(password);
        QTest::keyClick(f->Password, Qt::Key_Return);
    }

    // Picks rows by the number stored in Qt::UserRole, not by position. setCurrentRow with Select
    // adds to the selection, so earlier picks stay, and the last match becomes the current row,
    // which the relay window wants before it sends. A number missing from the list is skipped
    // without a failure.
    static void Seleziona(QListWidget* lista, std::initializer_list<int> dati)
    {
        lista->clearSelection();
        for (int i = 0; i < lista->count(); ++i)
            for (const int d : dati)
                if (lista->item(i)->data(Qt::UserRole).toInt() == d) {
                    lista->setCurrentRow(i, QItemSelectionModel::Select);
                }
    }

    // Indexes of the buttons on screen, in rising order to compare with a literal list. isVisible
    // is also false for the children of a hidden window, so the window must be open.
    static QList<int> Mostrati(const frmComandi& f)
    {
        QList<int> n;
        for (int i = 0; i < kPulsantiComandi; ++i)
            if (f.ComandoButton[static_cast<size_t>(i)]->isVisible())
                n << i;
        return n;
    }
    static QList<int> Disabilitati(const frmComandi& f)
    {
        QList<int> n;
        for (int i = 0; i < kPulsantiComandi; ++i)
            if (f.ComandoButton[static_cast<size_t>(i)]->isVisible() && !f.ComandoButton[static_cast<size_t>(i)]->isEnabled())
                n << i;
        return n;
    }

    std::unique_ptr<QWidget> m_ricezione;
};

TEST_F(FinestreComandiTest, IlFlag2DisabilitaIComandiAncheAFinestraAperta)
{
    const qint16 key = Unita(4);
    Flag(key, 2);
    frmComandi* f = ApriComandi(key);
    ASSERT_NE(f, nullptr);
    // The variable answers "no dialog is open" as -1 or 0: it is 0 while the command window is up
    // and -1 once it has closed.
    EXPECT_EQ(gNessunDialogoAperto, 0);
    // A type 4 unit with no relay enabled shows eight buttons. Flag 2 greys 1, 2, 3 and 6, while
    // 0, 4, 5 and 9 stay usable.
    EXPECT_EQ(Mostrati(*f), (QList<int>{0, 1, 2, 3, 4, 5, 6, 9}));
    EXPECT_EQ(Disabilitati(*f), (QList<int>{1, 2, 3, 6}));

    Flag(key, 2, false);
    // Flag changes the state of the key; the buttons of the open window follow when
    // AggiornaComandi reads it again.
    AggiornaComandi();
    EXPECT_TRUE(Disabilitati(*f).isEmpty());
    // An event raising flag 2 while the window is open: the window update refreshes it.
    Flag(key, 2);
    ASSERT_TRUE(ComandiAperto());
    ASSERT_EQ(KeyComando(), key);
    AggiornaComandi();
    EXPECT_EQ(Disabilitati(*f), (QList<int>{1, 2, 3, 6}));

    // The close button: the reception window comes back, the dialogs are free again.
    Clic(f->ChiudiComandiButton);
    EXPECT_FALSE(ComandiAperto());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gNessunDialogoAperto, -1);
    EXPECT_TRUE(m_ricezione->isEnabled());
    EXPECT_EQ(gProfonditaStack, 1);
}

// Every button the command window shows, for each family of panels, and every
// control of the multiple-commands window carries its caption: none of them
// asks for a language text the program lacks.
TEST_F(FinestreComandiTest, OgniControlloMostratoHaLaSuaDidascalia)
{
    TestiLingua::Istanza().Reset();
    // On a type 4 unit buttons 18, 13 and 14 depend on these three settings in turn; with them on,
    // the optional relay buttons are shown too and their captions get checked.
    const auto conRele = [](TPeriferica& p) {
        p.AbilitaReleCentrale = -1;
        p.AbilitaReleCentrale1 = -1;
        p.AbilitaReleCentrale2 = -1;
    };
    // Each family's command window, then the window one of its buttons opens:
    // the relay window (general and Brisko), the zone exclusion (Orbex) and
    // the partial exclusion (Tavelo).
    const auto aperta = []() -> QWidget* {
        // Returns whichever of the three windows is open. The check that ends a round makes sure
        // none is left to be mistaken for the next one.
        for (QWidget* w : {static_cast<QWidget*>(FrmRelecomandi::Aperta()), static_cast<QWidget*>(FrmEsclusione::Aperta()),
                           static_cast<QWidget*>(FrmPEsclusione::Aperta())})
            if (w)
                return w;
        return nullptr;
    };
    // Pairs of unit type and button: 4 general, 3 Tavelo, 7 Orbex and 11 Brisko, with the button
    // that opens the further window.
    for (const auto& [tipo, pulsante] : {std::pair{4, 18}, std::pair{3, 15}, std::pair{7, 19}, std::pair{11, 32}}) {
        frmComandi* f = ApriComandi(Unita(static_cast<qint16>(tipo), conRele));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(ControlliSenzaDidascalia(*f), QStringList()) << "type " << tipo;
        Clic(f->ComandoButton[static_cast<size_t>(pulsante)]);
        QWidget* seguente = aperta();
        ASSERT_NE(seguente, nullptr) << "type " << tipo;
        EXPECT_EQ(ControlliSenzaDidascalia(*seguente), QStringList()) << seguente->objectName().toStdString();
        seguente->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(aperta(), nullptr);
    }
    Ricezione().MostraIcona(5, true);
    ASSERT_TRUE(MostraMultipli());
    FrmMultipli* m = FrmMultipli::Aperta();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->windowTitle().isEmpty());
    EXPECT_EQ(ControlliSenzaDidascalia(*m), QStringList());
    EXPECT_EQ(TestiMancanti(RigheLog()), QStringList());
}

TEST_F(FinestreComandiTest, IlReleUnoConPasswordPassaDaFPassword)
{
    const qint16 key = Unita(4, [](TPeriferica& p) { p.AbilitaReleCentrale1 = -1; });
    gOperatoreCorrente.SoloConPassword[3] = -1;

    frmComandi* f = ApriComandi(key);
    Clic(f->ComandoButton[13]);
    EXPECT_TRUE(Ring().isEmpty());
    // The chosen command is parked here while the password is asked, and nothing is queued yet.
    // Button 13 parks 33; once confirmed, it goes out as command 11 for relay 1.
    EXPECT_EQ(gComandoInAttesa, 33);
    ASSERT_NE(FPassword::Aperta(), nullptr);
    EXPECT_EQ(gNessunDialogoAperto, 0);
    EXPECT_FALSE(m_ricezione->isEnabled()) << "the password window is over the reception window";

    Digita(QStringLiteral("sbagliata"));
    EXPECT_EQ(m_beep, 1);
    ASSERT_NE(FPassword::Aperta(), nullptr);
    EXPECT_TRUE(Ring().isEmpty());

    Digita(QStringLiteral("sEGRETA"));
    EXPECT_EQ(FPassword::Aperta(), nullptr);
    EXPECT_EQ(Ring(), QStringList{C(key, 11, 1)});
    EXPECT_EQ(gNessunDialogoAperto, -1);
    EXPECT_TRUE(m_ricezione->isEnabled());
    EXPECT_EQ(gProfonditaStack, 1);
}

TEST_F(FinestreComandiTest, AnnullareOChiudereLaPasswordLasciaCadereIlComando)
{
    const qint16 key = Unita(4, [](TPeriferica& p) { p.AbilitaReleCentrale2 = -1; });
    gOperatoreCorrente.SoloConPassword[3] = -1;
    // First round: the Cancel button. Second round: the window manager's close, which must drop
    // command 34 in the same way.
    for (const bool daGestore : {false, true}) {
        frmComandi* f = ApriComandi(key);
        Clic(f->ComandoButton[14]);
        FPassword* p = FPassword::Aperta();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(gComandoInAttesa, 34);
        if (daGestore)
            p->close();
        else
            Clic(p->CmdAnnulla);
        EXPECT_EQ(FPassword::Aperta(), nullptr);
        EXPECT_TRUE(Ring().isEmpty());
        EXPECT_EQ(gNessunDialogoAperto, -1);
        EXPECT_EQ(gProfonditaStack, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Takes away the reception's level that ApriComandi added; without this the next round
        // would find a depth of 2 instead of 1.
        TogliFinestraAttiva();
    }
}

TEST_F(FinestreComandiTest, IReleSelezionatiRicevonoUnComandoCiascuno)
{
    const qint16 key = Unita(4, [](TPeriferica& p) {
        p.AbilitaReleCentrale = -1;
        for (const int i : {1, 2, 3}) {
            // Relay 2 is left disabled, so the list holds two rows, for relays 1 and 3. The
            // commands must carry the number of the relay: taken from the position, the second row
            // would go out as 2.
            p.Rele[i].abilitato = i == 2 ? 0 : -1;
            p.Rele[i].Descrizione = QStringLiteral("Rele %1").arg(i);
        }
    });
    frmComandi* f = ApriComandi(key);
    Clic(f->ComandoButton[18]);
    FrmRelecomandi* r = FrmRelecomandi::Aperta();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(gKeyRelecomandi, key);
    EXPECT_EQ(gNessunDialogoAperto, 0);
    ASSERT_EQ(r->ListaRelecomandi->count(), 2);
    EXPECT_FALSE(r->ComandoButton[2]->isVisible());

    // No current row: a beep, and the window stays.
    r->ListaRelecomandi->setCurrentRow(-1);
    Clic(r->ComandoButton[0]);
    EXPECT_EQ(m_beep, 1);
    ASSERT_NE(FrmRelecomandi::Aperta(), nullptr);

    Seleziona(r->ListaRelecomandi, {1, 3});
    Clic(r->ComandoButton[0]);
    EXPECT_EQ(Ring(), (QStringList{C(key, 31, 1), C(key, 31, 3)}));
    EXPECT_EQ(FrmRelecomandi::Aperta(), nullptr);
    EXPECT_FALSE(ReleComandoAperto());
    EXPECT_EQ(gNessunDialogoAperto, -1);
    EXPECT_EQ(gProfonditaStack, 1);
}

TEST_F(FinestreComandiTest, GliElementiDiUnAttuazioneBriskoPortanoIlCodiceDelGruppo)
{
    const qint16 key = Unita(11, AttuazioniBrisko);
    frmComandi* f = ApriComandi(key);
    Clic(f->ComandoButton[30]);
    FrmRelecomandi* r = FrmRelecomandi::Aperta();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->ListaRelecomandi->count(), 2);
    EXPECT_TRUE(r->ListaRelecomandi->item(0)->text().startsWith(QStringLiteral("0002-01")));
    EXPECT_TRUE(r->ListaRelecomandi->item(1)->text().startsWith(QStringLiteral("0002-04")));
    // The row with data 204 is the one that reads 0002-04; in the frame it appears as element 004
    // and item 00204, next to the group's own code 0700.
    Seleziona(r->ListaRelecomandi, {204});
    Clic(r->ComandoButton[2]);
    // A kkk 62, group 0700, element 004, item 00204, with code.
    EXPECT_EQ(Ring(), QStringList{QStringLiteral("A") + Format(key, "000") + QStringLiteral("620700004002041") +
                                  QStringLiteral("00420312")});
}

TEST_F(FinestreComandiTest, LEsclusioneOrbexIncludeIPuntiContandoDaZero)
{
    const qint16 key = Unita(7, [](TPeriferica& p) {
        NewSensore(20, p);
        p.NumSensori = 20;
        for (qint16 j = 1; j <= 20; ++j) {
            p.Sensori[j].NTipo = 1;
            p.Sensori[j].Settore = 1;
        }
    });
    frmComandi* f = ApriComandi(key);
    Clic(f->ComandoButton[19]);
    FrmEsclusione* e = FrmEsclusione::Aperta();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(gProfonditaStack, 2) << "the command window's level went without coming back to the reception";
    EXPECT_EQ(e->ListaZone->count(), 20);
    Seleziona(e->ListaZone, {1, 17});
    Clic(e->EscludiButton);
    // The item counts from zero: the row with data 1 must come out as 000 and the one with 17 as
    // 016, so a shift left out or applied twice would show.
    auto G = [key](int voce) {
        return QStringLiteral("G") + Format(key, "000") + QStringLiteral("09") + Format(voce, "000") +
               QStringLiteral("100420312");
    };
    EXPECT_EQ(Ring(), (QStringList{G(0), G(16)}));
    EXPECT_EQ(FrmEsclusione::Aperta(), nullptr);
    EXPECT_EQ(gNessunDialogoAperto, -1);
    EXPECT_EQ(gProfonditaStack, 1);
    EXPECT_TRUE(m_ricezione->isEnabled());
}

TEST_F(FinestreComandiTest, LEsclusioneGeneraleAccodaIlMarcatoreELeZoneSenzaCodice)
{
    const qint16 key = Unita(4, [](TPeriferica& p) {
        NewSensore(5, p);
        p.NumSensori = 5;
        for (qint16 j = 1; j <= 5; ++j)
            p.Sensori[j].NTipo = 1;
    });
    frmComandi* f = ApriComandi(key);
    Clic(f->ComandoButton[5]);
    FrmEsclusione* e = FrmEsclusione::Aperta();
    ASSERT_NE(e, nullptr);
    Seleziona(e->ListaZone, {2, 3, 5});
    Clic(e->EscludiButton);
    // Unlike the Orbex frame, the zone goes out as it is, zone 5 as 005, and no code follows the
    // final 0. Z(0) is the marker and has to be first in the queue, ahead of the zones.
    auto Z = [key](int zona) {
        return QStringLiteral("C") + Format(key, "000") + QStringLiteral("06") + Format(zona, "000") + QStringLiteral("0");
    };
    EXPECT_EQ(Ring(), (QStringList{Z(0), Z(2), Z(3), Z(5)}));
}

TEST_F(FinestreComandiTest, LEsclusioneParzialeTavelo)
{
    const qint16 key = Unita(3, [](TPeriferica& p) {
        p.NumSlot = 3;
        for (qint16 i = 1; i <= 3; ++i)
            clearslot(i, p.Slot[i]);
        p.Slot[3].Tipo = 1;
        TModuloLinea& m = p.Slot[3].Linee[2].Moduli[1];
        m.Num = 9;
        m.Sensori.Ridimensiona(9);
        for (qint16 i = 1; i <= 9; ++i)
            m.Sensori[i].NTipo = 1;
    });
    auto H = [key](int comando, int voce) {
        return QStringLiteral("H") + Format(key, "000") + Format(comando, "00") + Format(voce, "00000") +
               QStringLiteral("100420312");
    };
    struct Caso {
        int pulsante;
        int opzione;
        int riga;
        QString atteso;
    };
    // Button 15 with option 1 sends command 16, button 16 with option 0 sends command 27. Slot and
    // line are the same, and both items begin with 23; row 7 gives 23007 and row 12 gives 23212.
    for (const Caso& c : {Caso{15, 1, 7, H(16, 23007)}, Caso{16, 0, 12, H(27, 23212)}}) {
        // Empties the queue, so that the second round finds its own command alone.
        InitBuffer(gStatoCollegamenti[m_link].comandiAttesa, 300);
        frmComandi* f = ApriComandi(key);
        Clic(f->ComandoButton[static_cast<size_t>(c.pulsante)]);
        FrmPEsclusione* e = FrmPEsclusione::Aperta();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->ListaSlot->count(), 1);
        // setCurrentIndex does not emit activated, which QComboBox keeps for a choice made by the
        // user, so the test emits it. Index 1 is the second line.
        e->ListaLinee->setCurrentIndex(1);
        emit e->ListaLinee->activated(1);
        e->ZMS[static_cast<size_t>(c.opzione)]->click();
        Seleziona(e->ListaZone, {c.riga});
        // Seleziona says nothing when it finds no match; this stops the test before it sends an
        // empty selection.
        ASSERT_EQ(e->ListaZone->selectedItems().size(), 1);
        Clic(e->PEscludiButton);
        EXPECT_EQ(Ring(), QStringList{c.atteso});
        EXPECT_EQ(FrmPEsclusione::Aperta(), nullptr);
        EXPECT_EQ(gProfonditaStack, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TogliFinestraAttiva();
    }
}

// The window manager's close counts as each window's close button: the
// dialogs are free again and the window below comes back.
TEST_F(FinestreComandiTest, LaChiusuraDalGestoreDiFinestreEComeIlPulsanteChiudi)
{
    const qint16 key = Unita(4, [](TPeriferica& p) { p.AbilitaReleCentrale = -1; });
    const QList<Caso> casi = Aperture(key);
    for (const Caso& c : casi) {
        QWidget* w = c.apri();
        ASSERT_NE(w, nullptr) << c.nome;
        EXPECT_EQ(gNessunDialogoAperto, 0) << c.nome;
        EXPECT_FALSE(m_ricezione->isEnabled()) << c.nome;
        w->close();
        EXPECT_EQ(gNessunDialogoAperto, -1) << c.nome;
        EXPECT_EQ(gProfonditaStack, 1) << c.nome;
        EXPECT_TRUE(m_ricezione->isEnabled()) << c.nome;
        // Whichever window was opened, none of the four may still count as open; this also catches
        // a command window left behind by the relay or exclusion window opened from it.
        EXPECT_FALSE(ComandiAperto() || ReleComandoAperto() || MultiAperto() || gEsclusioneAperto != 0) << c.nome;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TogliFinestraAttiva();
    }
}

// Each command window holds the window it was opened from: transient for it
// (the desktop keeps the two together in front of the reception and the
// cameras), that window disabled until the command window goes. Comandi asked
// again while open comes in front as it is, never holding itself.
TEST_F(FinestreComandiTest, LaFinestraDiComandoTieneQuellaDaCuiSiApre)
{
    const qint16 key = Unita(4, [](TPeriferica& p) { p.AbilitaReleCentrale = -1; });
    // Makes sure the reception has a native window: with a null handle on its side, the comparison
    // below would also pass for a command window that has no transient parent.
    m_ricezione->winId();
    const QList<Caso> casi = Aperture(key);
    for (const Caso& c : casi) {
        QWidget* w = c.apri();
        ASSERT_NE(w, nullptr) << c.nome;
        ASSERT_NE(w->windowHandle(), nullptr) << c.nome;
        EXPECT_EQ(w->windowHandle()->transientParent(), m_ricezione->windowHandle()) << c.nome;
        EXPECT_FALSE(m_ricezione->isEnabled()) << c.nome;
        EXPECT_TRUE(CeLavoroInCorso()) << c.nome;
        if (frmComandi* comandi = frmComandi::Aperta()) {
            // The card's or the reception's Comandi pressed again.
            EXPECT_FALSE(CaricaComandi()) << c.nome;
            EXPECT_TRUE(comandi->isVisible() && comandi->isEnabled()) << c.nome;
            EXPECT_FALSE(m_ricezione->isEnabled()) << c.nome;
        }
        w->close();
        EXPECT_TRUE(m_ricezione->isEnabled()) << c.nome;
        EXPECT_FALSE(w->isEnabled() && w->isVisible()) << c.nome;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TogliFinestraAttiva();
    }
}

// A command window opened from a window that is not on top of the window stack
// (the reception's button while the site card is above it) holds that window,
// and gives it back, with the focus, also when its own close button hides it.
TEST_F(FinestreComandiTest, LaFinestraDiComandoTieneLaFinestraDelBottoneNonQuellaInCima)
{
    const qint16 key = Unita(4, [](TPeriferica& p) { p.AbilitaReleCentrale = -1; });
    AddFinestraAttiva(kIdFinestraRicezione, key);
    gKeyRicezione = key;
    QWidget scheda(nullptr, Qt::Dialog);
    scheda.show();
    RegistraFinestra(kIdFinestraScheda, &scheda);
    // Puts the card above the reception on the stack, so code that took the top of the stack for
    // the caller would disable and give back the wrong window.
    AddFinestraAttiva(kIdFinestraScheda, key);
    Ricezione().MostraIcona(5, true);
    for (const auto& [nome, apri, chiudi] :
         {std::tuple<const char*, std::function<bool()>, std::function<void()>>{
              "frmComandi", [] { return CaricaComandi(); }, [] { Clic(frmComandi::Aperta()->ChiudiComandiButton); }},
          {"FrmMultipli", [] { return MostraMultipli(); }, [] { FrmMultipli::Aperta()->Termina(); }}}) {
        // ApriDa is given the window the button belongs to; the checks after it show that the
        // reception is disabled and the card, though on top of the stack, is not.
        ASSERT_TRUE(ApriDa(m_ricezione.get(), apri)) << nome;
        EXPECT_FALSE(m_ricezione->isEnabled()) << nome;
        EXPECT_TRUE(scheda.isEnabled()) << nome;
        chiudi();
        EXPECT_TRUE(m_ricezione->isEnabled()) << nome;
        EXPECT_EQ(FinestraColFuoco(), m_ricezione.get()) << nome;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TogliFinestraAttiva();
}

// The archive search left open, holding the main window, and the reception
// an event brought in front of it: Comandi opened from the reception holds
// it, and closed gives the reception back in front with the keyboard, not
// the archive search left behind it.
TEST_F(FinestreComandiTest, ChiusaComandiLaRicezioneTornaDavantiNonLaRicercaLasciataDietro)
{
    CustodisciFinestre();
    const qint16 key = Unita(4, [](TPeriferica& p) { p.AbilitaReleCentrale = -1; });
    m_ricezione->hide();
    SegnaFinestraLibera(m_ricezione.get());
    // Side by side: the reception comes in front at its event.
    m_ricezione->setGeometry(420, 40, 300, 200);
    QWidget principale;
    principale.setWindowTitle(QStringLiteral("Velkor"));
    DichiaraPrincipale(&principale);
    principale.show();
    QWidget ricerca;
    ricerca.setWindowTitle(QStringLiteral("Ricerca archivio"));
    ricerca.setGeometry(40, 40, 300, 200);
    ricerca.show();
    TieniFinoAllaChiusura(&ricerca, &principale);
    // Activation arrives through the event loop, so the test waits for it. The search must really
    // be the active window first, or the reception coming forward would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &ricerca; }, kAttesaAssestamento));
    MostraPerEvento([this] { ConCausa(CausaFinestra::Evento, [this] { m_ricezione->show(); }); });
    // The last window of OrdineDelleFinestre is the front one; the comparison of indexes further
    // down rests on the same order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return OrdineDelleFinestre().last() == m_ricezione.get(); }, kAttesaAssestamento))
        << "the event did not bring the reception in front of the archive search";
    frmComandi* comandi = ApriComandi(key);
    ASSERT_NE(comandi, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == comandi; }, kAttesaAssestamento));
    Clic(comandi->ChiudiComandiButton);
    EXPECT_TRUE(m_ricezione->isEnabled());
    const QWidget* fuoco = FinestraColFuoco();
    EXPECT_EQ(fuoco, m_ricezione.get()) << "closing Comandi gave the keyboard to "
                                        << (fuoco ? fuoco->windowTitle().toStdString() : "no window");
    const QList<QWidget*> ordine = OrdineDelleFinestre();
    EXPECT_GT(ordine.indexOf(m_ricezione.get()), ordine.indexOf(&ricerca))
        << "closing Comandi brought the archive search over the reception";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_ricezione.get(); }, kAttesaAssestamento));
    ricerca.close();
    TogliFinestraAttiva();
}

// Units on two server links whose operators both ask for the password.
class MultipliTest : public FinestreComandiTest {
protected:
    void SetUp() override
    {
        FinestreComandiTest::SetUp();
        for (const auto& [password, indice] : {std::pair{"Uno", 0}, std::pair{"Due", 1}}) {
            const qint16 mon = NuovoLink(TipoLink::MON, 1);
            gCollegamenti[mon].Remoto = -1;
            m_mon[indice] = mon;
        }
        InitStatoLink();
        for (const int i : {0, 1}) {
            TOperatore& op = OperatoreServer(m_mon[i]);
            op.CodOperatore = QStringLiteral("0007");
            op.Livello.fill(1);
            // Category 2 asks for the password here, where the relay tests used category 3. Both
            // operators have code 0007 and the same levels; the password differs, which lets a
            // test tell whose is being asked for.
            op.SoloConPassword[2] = -1;
            op.Password = i == 0 ? QStringLiteral("Uno") : QStringLiteral("Due");
            m_key[i] = Unita(4, {}, m_mon[i]);
            Flag(m_key[i], 1);
        }
        Ricezione().MostraIcona(5, true);
    }

    FrmMultipli* Invia()
    {
        // Goes as far as the first password request: picks button 1, selects the two cards and
        // sends. A null result means that the window did not open.
        EXPECT_TRUE(MostraMultipli());
        FrmMultipli* m = FrmMultipli::Aperta();
        EXPECT_NE(m, nullptr);
        if (!m)
            return nullptr;
        Clic(m->ComandoButton[1]);
        EXPECT_EQ(m->ListaSchede->count(), 2);
        m->ListaSchede->selectAll();
        Clic(m->InviaComandoButton);
        return m;
    }

    qint16 m_mon[2] = {};
    qint16 m_key[2] = {};
};

TEST_F(MultipliTest, LaConfermaChiedeLaPasswordDiUnServerDopoLAltro)
{
    ASSERT_NE(Invia(), nullptr);
    ASSERT_NE(FPassword::Aperta(), nullptr);
    EXPECT_EQ(gLinkRichiestaPassword, m_mon[0]);
    EXPECT_EQ(gComandoInAttesa, 11);
    // This password is right for the second server and wrong for the first, so the beep shows that
    // it is checked against the server being asked.
    Digita(QStringLiteral("due"));
    EXPECT_EQ(m_beep, 1) << "the first server's password is asked first";
    Digita(QStringLiteral("uno"));
    ASSERT_NE(FPassword::Aperta(), nullptr);
    EXPECT_EQ(gLinkRichiestaPassword, m_mon[1]);
    // The first server's password is accepted by now, yet its command is held back until the
    // second is confirmed too.
    EXPECT_TRUE(Ring(m_mon[0]).isEmpty());
    Digita(QStringLiteral("DUE"));
    EXPECT_EQ(FPassword::Aperta(), nullptr);
    EXPECT_FALSE(MultiAperto());
    for (const int i : {0, 1}) {
        ASSERT_EQ(Ring(m_mon[i]).size(), 1);
        // With key 5, say, the command would begin C00502: the key on three digits, then command
        // 02.
        EXPECT_TRUE(Ring(m_mon[i]).first().startsWith(QStringLiteral("C") + Format(m_key[i], "000") + "02"));
        EXPECT_EQ(gKeys[m_key[i]].Ritenta2, 5);
    }
    EXPECT_EQ(gNessunDialogoAperto, -1);
    // Zero and not 1 as in the tests above, because Invia opens the window with no reception level
    // on the stack.
    EXPECT_EQ(gProfonditaStack, 0);
}

TEST_F(MultipliTest, AnnullareUnaPasswordChiudeLaFinestraDeiMultipli)
{
    // Cancelling at the first or at the second request must have the same outcome. In the second
    // round "uno" has been accepted already, and still its command is dropped: either both servers
    // get one or neither does.
    for (const int annullata : {0, 1}) {
        ASSERT_NE(Invia(), nullptr);
        if (annullata == 1)
            Digita(QStringLiteral("uno"));
        FPassword* p = FPassword::Aperta();
        ASSERT_NE(p, nullptr);
        Clic(p->CmdAnnulla);
        EXPECT_FALSE(MultiAperto()) << annullata;
        EXPECT_EQ(gNessunDialogoAperto, -1);
        EXPECT_EQ(gProfonditaStack, 0);
        EXPECT_TRUE(Ring(m_mon[0]).isEmpty());
        EXPECT_TRUE(Ring(m_mon[1]).isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace velkor::prova
