// The panel of peripherals and the click windows offscreen: the icons
// placed and their pictures stepped by the timer called tick by tick, the
// panel click window opened on a peripheral and on a sector, and the map
// click windows queuing their commands or asking for the password.
#include "tests/console/maps/prova_click.h"
#include "tests/support/didascalie.h"
#include "tests/support/finestre_tenute.h"

#include "common/testi_lingua.h"
#include "console/events/stack_finestre.h"
#include "console/maps/icone.h"
#include "console/maps/windows/finestre_click.h"
#include "console/maps/windows/frmclickperiferica.h"
#include "console/maps/windows/frmclickrele.h"
#include "console/maps/windows/frmclicksensore.h"
#include "console/maps/windows/frmpannello.h"
#include "console/maps/windows/panclickperiferica.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace velkor::prova {
namespace {

// These tests run the real windows on top of the ProvaClick fixture. SetUp connects the ports to
// them, and TearDown closes whatever a test left open, including after a failed ASSERT.
class FinestreClickTest : public ProvaClick {
protected:
    void SetUp() override
    {
        ProvaClick::SetUp();
        // The ports are replaced after the base setup, so that clicks open the real windows
        // instead of whatever was connected before.
        FinestreClickMappe() = PorteFinestreClick();
        gDimIcone = 0;
    }

    void TearDown() override
    {
        // The accessors give null when no window is open, which is why each pointer is tested
        // before closing.
        for (QWidget* w : std::initializer_list<QWidget*>{FrmClickRele::Aperta(), FrmClickSensore::Aperta(),
                                                          FrmClickperiferica::Aperta(), PanClickperiferica::Aperta(),
                                                          FrmPannello::Aperto()}) {
            if (w)
                w->close();
        }
        // Deletions requested with deleteLater wait for an event loop, and none is running here.
        // They are carried out now, while the state of the base fixture still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProvaClick::TearDown();
    }

    // Builds the expected picture with the same size and smoothing as the panel, because QImage
    // comparison looks at the pixels and a different scaling would not match.
    static QImage Pannello(qint16 stato)
    {
        return IconaStore(TipoIcona::Pannello, stato)
            .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .toImage();
    }
};

TEST_F(FinestreClickTest, IlPannelloPosaLeIconeEAlternaAllarmeEGuasto)
{
    // A row holds 17 icons, so 18 units are the smallest number that shows the wrap to a second
    // row.
    for (int i = 0; i < 18; ++i)
        UnitaTipo(1, {1});
    const qint16 ultima = GetKeyPAD(m_link, m_slot, 1);
    FrmPannello* f = FrmPannello::Mostra();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(gFrmPannelloAperto);
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraPannello);
    // There are 19 entries for 18 units because place 0 is a hidden one and the units start at 1.
    ASSERT_EQ(f->ImgPerPannello.size(), 19u);
    // Icons are 540 twips apart starting from 100: the second is at 640 and the seventeenth at
    // 8740, all at height 862. The eighteenth goes back to 100, one row of 630 lower, at 1492.
    for (int k = 1; k <= 17; ++k)
        EXPECT_EQ(f->ImgPerPannello[static_cast<size_t>(k)]->geometry(),
                  QRect(PixelDaTwip(100 + 540 * (k - 1)), PixelDaTwip(862), 32, 32))
            << k;
    EXPECT_EQ(f->ImgPerPannello[18]->geometry().topLeft(), QPoint(PixelDaTwip(100), PixelDaTwip(862 + 630)));
    EXPECT_TRUE(f->ImgPerPannello[18]->isVisibleTo(f));
    EXPECT_EQ(f->DescrBreve[18]->text(), "P18");
    EXPECT_FALSE(f->ImgPerPannello[0]->isVisibleTo(f));
    EXPECT_FALSE(f->SSPanel2->isVisibleTo(f));
    EXPECT_EQ(f->TimerPannello.Interval(), 500);

    // With both flags set on the same unit the picture must change at each tick, giving 0, 1, 0.
    // The first unit has neither flag and keeps picture 12.
    Flag(ultima, 111);
    Flag(ultima, 113);
    QList<QImage> viste;
    for (int t = 0; t < 3; ++t) {
        // The tick is called directly, so the test does not wait for the 500 ms interval and the
        // number of steps is exact.
        f->TimerPannello.Tick();
        viste << f->ImgPerPannello[18]->pixmap().toImage();
    }
    EXPECT_EQ(viste, (QList<QImage>{Pannello(0), Pannello(1), Pannello(0)}));
    EXPECT_EQ(f->ImgPerPannello[1]->pixmap().toImage(), Pannello(12));

    f->ChiudiPannelloButton->click();
    // The closed window is deleted through the event queue, so the queue is run before checking
    // that no panel remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmPannello::Aperto(), nullptr);
    EXPECT_FALSE(gFrmPannelloAperto);
    EXPECT_EQ(gProfonditaStack, 0);
}

TEST_F(FinestreClickTest, IlDoppioClickApreLaFinestraDelPannelloSulPrimoSettore)
{
    const qint16 s1 = UnitaTipo(1, {1, 3});
    const qint16 s3 = GetKeyPAD(m_link, m_slot, 3);
    Flag(s3, 111);
    // Code 111 is made specific to its sector. Otherwise the line of sector 1 added later would
    // also appear in the window opened on sector 3.
    gCodiciEvento[111].EventoTuttiSettori = 0;
    VoceRicezione v;
    v.Testo = "allarme s3";
    v.TE = Str(111);
    v.Key = s3;
    Ricezione().InserisciInCima(v);
    FrmPannello* f = FrmPannello::Mostra();
    QTest::mouseDClick(f->ImgPerPannello[1], Qt::LeftButton);
    PanClickperiferica* click = PanClickperiferica::Aperta();
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->isVisible());
    // The panel is disabled while the unit's window is open and enabled again once it closes.
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(click->windowTitle(), gKeys[s1].NomePeriferica);
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ(click->Settore[static_cast<size_t>(s)]->isVisibleTo(click), s == 1 || s == 3) << s;
    EXPECT_TRUE(click->Settore[1]->isChecked());
    // The double click selects the first sector even though the flag is on sector 3. The line of
    // sector 3 is listed all the same, because outside sector mode the window covers the whole
    // unit.
    EXPECT_EQ(gKeyPannello, s1);
    ASSERT_EQ(click->ListaEventi->count(), 1);
    EXPECT_EQ(click->ListaEventi->item(0)->text(), "allarme s3");

    // An event of the peripheral refreshes the open list.
    v.Testo = "secondo s1";
    v.Key = s1;
    Ricezione().InserisciInCima(v);
    // Inserting the line does not refresh the window by itself; this call goes through the ports
    // and reloads the open list.
    PannelloAggiorna(s1, 111);
    EXPECT_EQ(click->ListaEventi->count(), 2);

    click->ChiudiPerifericaButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PanClickperiferica::Aperta(), nullptr);
    EXPECT_TRUE(f->isEnabled());

    // The strip after a press, then a click on sector 3: sector mode, no options.
    QTest::mousePress(f->ImgPerPannello[1], Qt::LeftButton);
    EXPECT_TRUE(f->SSPanel2->isVisibleTo(f));
    // The strip's pictures are indexed from zero: place 2 is sector 3, and place 1 is sector 2,
    // which this unit lacks.
    EXPECT_TRUE(f->ImgSetPannello[2]->isVisibleTo(f));
    EXPECT_FALSE(f->ImgSetPannello[1]->isVisibleTo(f));
    // The strip's pictures are also drawn by the timer, so one tick is needed before comparing.
    f->TimerPannello.Tick();
    EXPECT_EQ(f->ImgSetPannello[2]->pixmap().toImage(),
              IconaStore(TipoIcona::Generale, 0).scaled(PixelDaTwip(320), PixelDaTwip(320), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage());
    QTest::mousePress(f->ImgSetPannello[2], Qt::LeftButton);
    click = PanClickperiferica::Aperta();
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(gModoSettore);
    EXPECT_EQ(gKeyPannello, s3);
    for (int s = 1; s <= 8; ++s)
        EXPECT_FALSE(click->Settore[static_cast<size_t>(s)]->isVisibleTo(click)) << s;
    // Two lines are in the reception list by now, but sector mode keeps the one of sector 3 and
    // leaves out the one of sector 1.
    EXPECT_EQ(click->ListaEventi->count(), 1);
    click->ComandiButton->click();
    EXPECT_EQ(m_aperte, QStringList{"frmComandi"});
    // Leaving through the commands button must also switch sector mode off, or the next window
    // opened from the panel would still be limited to one sector.
    EXPECT_FALSE(gModoSettore);
}

// On a family other than Tavelo and Orbex: no include, no values; exclude
// queues an exclusion request and the window leaves the stack.
TEST_F(FinestreClickTest, IlSensoreDiUnAltraFamigliaAccodaUnaRichiestaDiEsclusione)
{
    const qint16 key = UnitaTipo(4);
    const qint16 i = Clicca(9, key, 9, 7);
    // The second argument chooses the window: false opens the one for the point, true the one for
    // its unit.
    ClickItem(i, false);
    FrmClickSensore* f = FrmClickSensore::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(gClickSensoreAperta);
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraClickSensore);
    EXPECT_EQ(f->Frame->title(), "Punto 7");
    EXPECT_TRUE(f->EscludiSensoreButton->isVisibleTo(f));
    EXPECT_FALSE(f->IncludiButton->isVisibleTo(f));
    EXPECT_FALSE(f->ValoriButton->isVisibleTo(f));
    // The point is on a single map, so there is no neighbouring level to zoom to.
    EXPECT_FALSE(f->ZoomButton->isEnabled());
    f->EscludiSensoreButton->click();
    EXPECT_EQ(ContaEsclusioni(), 1);
    EXPECT_TRUE(Ring().isEmpty());
    // The button closes its own window: the flag, the open instance and the stack entry must go
    // together, since other code relies on any of the three.
    EXPECT_FALSE(gClickSensoreAperta);
    EXPECT_EQ(FrmClickSensore::Aperta(), nullptr);
    EXPECT_EQ(gProfonditaStack, 0);
}

TEST_F(FinestreClickTest, IlSensoreTaveloConPasswordApreLaPasswordCon151)
{
    ConPassword(0);
    const qint16 key = UnitaTipo(5);
    const qint16 i = Clicca(7, key, 7, 12005);
    ClickItem(i, false);
    FrmClickSensore* f = FrmClickSensore::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->IncludiButton->isVisibleTo(f));
    EXPECT_TRUE(f->ValoriButton->isVisibleTo(f));
    f->EscludiSensoreButton->click();
    // The window closes even though the command is still waiting for the password. Nothing reaches
    // the ring yet, and 151 is the code left pending.
    EXPECT_EQ(m_aperte, QStringList{"FPassword(151)"});
    EXPECT_TRUE(Ring().isEmpty());
    EXPECT_FALSE(gClickSensoreAperta);
}

// The sensor click window names every button it shows and every state it can
// show, the output and unit click windows every control they show, without
// asking for a language text the program lacks.
TEST_F(FinestreClickTest, LeFinestreClickHannoUnaDidascaliaSuOgniControllo)
{
    TestiLingua::Istanza().Reset();
    const qint16 key = UnitaTipo(5);
    ClickItem(Clicca(7, key, 7, 12005), false);
    FrmClickSensore* f = FrmClickSensore::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ControlliSenzaDidascalia(*f), QStringList());
    // The state labels are checked one by one, whether or not this item has the state raised, so a
    // missing text shows up before the state ever occurs.
    for (const QLabel* stato : f->StatoSensore)
        EXPECT_FALSE(stato->text().isEmpty()) << stato->objectName().toStdString();
    f->close();

    // The output click window of an Orbex panel relay and the unit's window.
    Clicca(5, UnitaTipo(7, {1}), 5, 3);
    // MostraClickRele takes no item: it opens on the one that Clicca has just selected.
    ASSERT_TRUE(MostraClickRele());
    ASSERT_NE(FrmClickRele::Aperta(), nullptr);
    EXPECT_EQ(ControlliSenzaDidascalia(*FrmClickRele::Aperta()), QStringList());
    FrmClickRele::Aperta()->close();
    ClickItem(Clicca(9, UnitaTipo(4), 9, 7), true);
    ASSERT_NE(FrmClickperiferica::Aperta(), nullptr);
    EXPECT_EQ(ControlliSenzaDidascalia(*FrmClickperiferica::Aperta()), QStringList());
    FrmClickperiferica::Aperta()->close();

    // The panel of peripherals, titled like its menu entry.
    FrmPannello* pannello = FrmPannello::Mostra();
    ASSERT_NE(pannello, nullptr);
    EXPECT_EQ(pannello->windowTitle(), TestiLingua::Istanza().Testo(455));
    EXPECT_EQ(pannello->windowTitle(), "Pannello");
    EXPECT_EQ(ControlliSenzaDidascalia(*pannello), QStringList());
    pannello->close();
    // The log is read at the end, after the four windows have been opened, so a text missing from
    // any of them is reported here.
    EXPECT_EQ(TestiMancanti(RigheLog()), QStringList());
}

TEST_F(FinestreClickTest, IlReleDiCentraleAccodaAttivaEDisattivaDellaFamiglia)
{
    // The same button gives a different command by panel type. Activate on type 7 queues 10,
    // deactivate on type 1 queues 32, both for output 3.
    const qint16 orbex = UnitaTipo(7, {1});
    Clicca(5, orbex, 5, 3);
    ASSERT_TRUE(MostraClickRele());
    FrmClickRele* f = FrmClickRele::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(gClickReleAperta);
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraClickRele);
    EXPECT_TRUE(f->DisattivaButton->isVisibleTo(f));
    EXPECT_FALSE(f->EscludiButton->isVisibleTo(f));
    f->AttivaButton->click();
    EXPECT_FALSE(gClickReleAperta);
    EXPECT_EQ(gProfonditaStack, 0);

    const qint16 generale = UnitaTipo(1, {1});
    Clicca(5, generale, 5, 3);
    ASSERT_TRUE(MostraClickRele());
    FrmClickRele::Aperta()->DisattivaButton->click();
    // The ring is not reset between the two windows, so both commands are expected, in the order
    // of the clicks.
    EXPECT_EQ(Ring(), (QStringList{S(orbex, 10, 3), S(generale, 32, 3)}));

    // The type-6 item's buttons only close.
    Clicca(6, generale, 6, 150);
    ASSERT_TRUE(MostraClickRele());
    FrmClickRele::Aperta()->AttivaButton->click();
    // The count is still 2: the press closed the window without adding a command.
    EXPECT_EQ(Ring().size(), 2);
    EXPECT_EQ(FrmClickRele::Aperta(), nullptr);
}

TEST_F(FinestreClickTest, IlClickDestroApreLaFinestraDellUnita)
{
    const qint16 key = UnitaTipo(4);
    const qint16 i = Clicca(9, key, 9, 7);
    const qint16 altra = Mappa(1);
    gMappe[altra].Descrizione = "Magazzino";
    // The unit is placed on a second map because the displayed one is left out of the list. That
    // is why exactly one entry is expected.
    Item(altra, 10, key);
    ClickItem(i, true);
    FrmClickperiferica* f = FrmClickperiferica::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(gClickPerifericaAperta);
    EXPECT_EQ(f->Cornice->title(), gKeys[key].NomeKey);
    ASSERT_EQ(f->ListaMappe->count(), 1);
    EXPECT_EQ(f->ListaMappe->item(0)->text(), "Magazzino");
    EXPECT_TRUE(f->TelecomandiButton->isVisibleTo(f));
    f->ComandiButton->click();
    EXPECT_EQ(m_aperte, QStringList{"frmComandi"});
    EXPECT_FALSE(gClickPerifericaAperta);
    EXPECT_EQ(gProfonditaStack, 0);

    // A camera or map-link item opens nothing.
    const qint16 collegamento = Item(gMappaVisualizzata, TipoItem::Collegamento, -1);
    // The item's key is -1, so there is no unit to open a window for.
    ClickItem(collegamento, true);
    EXPECT_EQ(FrmClickperiferica::Aperta(), nullptr);
}

// The unit's window opened from the panel holds the panel until it closes,
// however it closes.
TEST_F(FinestreClickTest, LaFinestraDellUnitaTieneIlPannello)
{
    RegoleFinestreDellaConsole();
    CustodisciFinestre();
    // The main window is a local object, declared before the panel opens and alive until the check
    // ends, because its address is handed to DichiaraPrincipale and to the check.
    QWidget principale;
    principale.show();
    DichiaraPrincipale(&principale);
    UnitaTipo(1, {1, 3});
    FrmPannello* f = FrmPannello::Mostra();
    ASSERT_NE(f, nullptr);
    // The windows are passed as functions, not pointers, because the unit's window does not exist
    // until the double click and is a new object whenever it is reopened. In order they open it,
    // return it, return the panel it holds and return its close button.
    ControllaFinestraCheTiene({"the unit's window", [f] { QTest::mouseDClick(f->ImgPerPannello[1], Qt::LeftButton); },
                               [] { return PanClickperiferica::Aperta(); }, [f] { return f; },
                               [] { return PanClickperiferica::Aperta()->ChiudiPerifericaButton; }},
                              &principale);
}

} // namespace
} // namespace velkor::prova
