/*
 * Drives the relay panel window against simulated cards. A card's enabled points become icons in
 * gPannelloRelay and in the window, side by side and numbered from 1. Clicking an icon selects a
 * point, and the buttons then switch the card's output. The picture follows only later, once the
 * card's inputs have been read by TickTimInput and the panel's own timer has run. The timers are
 * ticked by hand, so the order of these steps is fixed by each test. The window is closed before
 * the shared card, icon and stack state is reset.
 */
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/stack_finestre.h"
#include "console/maps/icone.h"
#include "console/maps/pannello_relay.h"
#include "console/maps/windows/frmpannellorelay.h"
#include "tests/console/devices/prova_relay.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace velkor::prova {
namespace {

// The relay panel on the simulated relay cards: operator "0042" may switch
// points (access flag 13), the main window is at its design size.
class PannelloRelayTest : public ProvaRelay {
protected:
    void SetUp() override
    {
        ProvaRelay::SetUp();
        ResetStackFinestre();
        ResetIcone();
        LoadControlliIcone();
        gMainWidth = 9600;
        gMainHeight = 7320;
        gOperatoreCorrente.Accessi[13] = -1;
    }
    // The window goes first because it still uses the icons and the stack that are reset after it.
    // This also clears up after a test that stopped halfway with the panel open.
    void TearDown() override
    {
        Chiudi();
        ResetIcone();
        ResetStackFinestre();
        ProvaRelay::TearDown();
    }

    static void Chiudi()
    {
        if (FrmPannelloRelay* f = FrmPannelloRelay::Aperto())
            f->close();
        // Closing only schedules the deletion. The event has to be delivered here, or Aperto()
        // could still find the old window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Card `id` of the model with those points enabled.
    static qint16 SchedaConPunti(qint16 id, qint16 tipo, qint32 indice, const QList<qint16>& punti)
    {
        // The index fills two decimal digits of the address: index 0 gives "&H300" and index 1
        // gives "&H301", so two cards with different indexes do not share one.
        const qint16 s = Scheda(id, tipo, QStringLiteral("&H3%1").arg(indice, 2, 10, QLatin1Char('0')), indice);
        for (qint16 p : punti)
            gSchedeRelay[s].Relays[p].abilitato = -1;
        return s;
    }

    // Whether the card's output bit of the point is set.
    bool Uscita(qint16 scheda, qint16 punto) const
    {
        const TSchedaRelay& s = gSchedeRelay[scheda];
        return (m_io->Registro(s.Tipo, s.CardIndex, CanalePuntoFenlo(punto)) & (1 << BitPuntoFenlo(punto))) != 0;
    }
};

TEST_F(PannelloRelayTest, IPuntiAbilitatiStannoAffiancatiDaLeft100ConIdSchedaEPunto)
{
    SchedaConPunti(3, 1, 0, {1, 5});
    ASSERT_TRUE(MostraFrmPannelloRelay());
    FrmPannelloRelay* f = FrmPannelloRelay::Aperto();
    ASSERT_NE(f, nullptr);

    ASSERT_EQ(gNumPannelloRelay, 2);
    EXPECT_EQ(gPannelloRelay[1].Left, 100);
    // The icons are 540 apart, whatever the point numbers: point 5 comes right after point 1 and
    // leaves no gap for the points that are not enabled.
    EXPECT_EQ(gPannelloRelay[2].Left, 640);
    EXPECT_EQ(gPannelloRelay[1].Top, 865);
    EXPECT_EQ(gPannelloRelay[2].Top, 865);
    ASSERT_EQ(f->Icone.size(), 3u);
    // The label has the card's identifier in two digits and the point in three.
    EXPECT_EQ(f->Etichette[1]->text(), "03-001");
    EXPECT_EQ(f->Etichette[2]->text(), "03-005");
    EXPECT_EQ(f->Icone[1]->geometry(), QRect(PixelDaTwip(100), PixelDaTwip(865), 32, 32));
    EXPECT_EQ(f->Icone[2]->geometry(), QRect(PixelDaTwip(640), PixelDaTwip(865), 32, 32));
    EXPECT_EQ(f->Etichette[2]->x(), PixelDaTwip(640 - 225));
    EXPECT_EQ(f->Etichette[2]->y(), PixelDaTwip(865 + 492));
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraPannelloRelay);
    EXPECT_EQ(f->TimerRelay.Interval(), 1500);
    // The two buttons stay hidden until a point is selected, since before that they would have
    // nothing to act on.
    EXPECT_FALSE(f->AccendiButton->isVisible());
    EXPECT_FALSE(f->SpegniButton->isVisible());
}

TEST_F(PannelloRelayTest, ConIlCodice1LeIconeDa320StannoSullaGrigliaDa400)
{
    gDimIcone = 1;
    SchedaConPunti(3, 1, 0, {2, 3});
    FrmPannelloRelay* f = FrmPannelloRelay::Mostra();
    ASSERT_EQ(gNumPannelloRelay, 2);
    // The step is 400 + 90 = 490, based on the grid and not on the icon's side of 320, so smaller
    // icons also leave more space between them.
    EXPECT_EQ(gPannelloRelay[2].Left, 100 + 400 + 90);
    EXPECT_EQ(f->Icone[2]->width(), PixelDaTwip(320));
}

TEST_F(PannelloRelayTest, SenzaPuntiAbilitatiIlPannelloEVuoto)
{
    SchedaConPunti(3, 1, 0, {});
    FrmPannelloRelay* f = FrmPannelloRelay::Mostra();
    EXPECT_EQ(gNumPannelloRelay, 0);
    // Element 0 exists even without points, so the list has one element and no icon.
    EXPECT_EQ(f->Icone.size(), 1u);
    // Nothing is checked after this: the tick only has to get through an empty panel.
    f->TickRelay();
}

TEST_F(PannelloRelayTest, AccesoESpentoArrivanoDallaSchedaAlProssimoGiroDelTimer)
{
    const qint16 s = SchedaConPunti(3, 1, 0, {1, 5});
    gSchedeRelay[s].Relays[5].Descrizione = QStringLiteral("  Sirena ingresso  ");
    FrmPannelloRelay* f = FrmPannelloRelay::Mostra();
    f->TimerRelay.Tick();
    // The icon's property is 1 for a point that is off and 0 for one that is on.
    EXPECT_EQ(f->Icone[1]->property("icona").toInt(), 1);
    EXPECT_EQ(f->Icone[2]->property("icona").toInt(), 1);

    QTest::mouseClick(f->Icone[2], Qt::LeftButton);
    EXPECT_EQ(gRelaySelezionato, 2);
    EXPECT_EQ(f->CurrentRelay->text(), "Sirena ingresso");
    EXPECT_TRUE(f->AccendiButton->isVisible());
    EXPECT_TRUE(f->SpegniButton->isVisible());

    f->AccendiButton->click();
    EXPECT_TRUE(Uscita(s, 5));
    EXPECT_FALSE(Uscita(s, 1));
    // The panel shows what the card reports, not what was asked of it.
    f->TimerRelay.Tick();
    EXPECT_EQ(f->Icone[2]->property("icona").toInt(), 1);
    // Reads the card's state back into the model. Until this has run, a panel tick can only repeat
    // the old state, even though the output is already set.
    TickTimInput(s);
    f->TimerRelay.Tick();
    EXPECT_EQ(f->Icone[2]->property("icona").toInt(), 0);
    EXPECT_EQ(f->Icone[1]->property("icona").toInt(), 1);

    f->SpegniButton->click();
    EXPECT_FALSE(Uscita(s, 5));
    TickTimInput(s);
    f->TimerRelay.Tick();
    EXPECT_EQ(f->Icone[2]->property("icona").toInt(), 1);
}

TEST_F(PannelloRelayTest, IlResetSpegneOgniPuntoDiOgniSchedaAncheAImpulsiEALampeggio)
{
    const qint16 a = SchedaConPunti(3, 1, 0, {1, 5, 9});
    const qint16 b = SchedaConPunti(4, 2, 1, {30});
    gSchedeRelay[a].Relays[1].TLed = -1; // pulsed, 10 s
    gSchedeRelay[a].Relays[5].BLed = -1; // blinking
    // Point 40 of the second card is switched on without being enabled, so it has no icon on the
    // panel. The reset has to go through all the points of each card and not just the ones shown.
    const std::pair<qint16, qint16> accesi[] = {{a, 1}, {a, 5}, {a, 9}, {b, 30}, {b, 40}};
    for (const auto& [scheda, punto] : accesi)
        AccendiPuntoFenlo(scheda, punto);
    // These ticks get the blinking and the pulse under way. The checks below make sure that both
    // are running, as otherwise the reset would have nothing to stop.
    TickTimBlink(a);
    TickTimFenlo(a);
    ASSERT_TRUE(Uscita(b, 40));
    ASSERT_NE(gSchedeRelay[a].Relays[1].Tick, 0);
    ASSERT_NE(gSchedeRelay[a].Relays[5].Blink, 0);

    FrmPannelloRelay* f = FrmPannelloRelay::Mostra();
    f->ResetButton->click();

    for (qint16 scheda : {a, b}) {
        const TSchedaRelay& s = gSchedeRelay[scheda];
        for (qint16 p = 1; p <= s.NumRelay; ++p) {
            EXPECT_FALSE(Uscita(scheda, p)) << scheda << " " << p;
            EXPECT_EQ(s.Relays[p].Tick, 0) << scheda << " " << p;
            EXPECT_EQ(s.Relays[p].Blink, 0) << scheda << " " << p;
        }
    }
    // Neither the pulse nor the blinking brings a point back on.
    TickTimBlink(a);
    TickTimBlink(a);
    TickTimFenlo(a);
    EXPECT_FALSE(Uscita(a, 1));
    EXPECT_FALSE(Uscita(a, 5));
}

TEST_F(PannelloRelayTest, SenzaIlDiritto13IComandiSonoDisabilitati)
{
    // Both values go through the same steps, so the buttons are seen both disabled and enabled.
    // The right is set before the panel is opened.
    for (const qint16 accesso : {qint16(0), qint16(-1)}) {
        gOperatoreCorrente.Accessi[13] = accesso;
        SchedaConPunti(3, 1, 0, {1});
        FrmPannelloRelay* f = FrmPannelloRelay::Mostra();
        for (QPushButton* b : {f->ResetButton, f->AccendiButton, f->SpegniButton})
            EXPECT_EQ(b->isEnabled(), accesso != 0) << b->objectName().toStdString();
        EXPECT_TRUE(f->ChiudiPannelloButton->isEnabled());
        Chiudi();
        // The card is made anew on each pass, so the old one has to go first, or the second panel
        // would start with the cards of the first.
        ResetRelay();
    }
}

TEST_F(PannelloRelayTest, LEtichettaNominaIlPuntoELaChiusuraLasciaLaPilaComEra)
{
    const qint16 s = SchedaConPunti(3, 1, 0, {1, 5});
    gSchedeRelay[s].Relays[1].Descrizione = QStringLiteral("Luce cortile ");
    const qint16 profondita = gProfonditaStack;
    FrmPannelloRelay* f = FrmPannelloRelay::Mostra();
    // For type 6 the number is the place on the open panel, and the text is the point's
    // description with the spaces trimmed.
    EXPECT_EQ(TestoEtichettaIcona(6, 1), "Luce cortile");
    f->MostraEtichetta(1);
    EXPECT_TRUE(f->Lbl->isVisible());
    EXPECT_EQ(f->Lbl->text(), "Luce cortile");

    // Shown again while open: the same window, one level of the stack.
    EXPECT_EQ(FrmPannelloRelay::Mostra(), f);
    EXPECT_EQ(gProfonditaStack, profondita + 1);

    f->ChiudiPannelloButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmPannelloRelay::Aperto(), nullptr);
    EXPECT_EQ(gProfonditaStack, profondita);
    EXPECT_EQ(gNumPannelloRelay, 0);
    // Closing the panel empties its list of points, so the same question now has no point to name
    // and gets an empty text.
    EXPECT_EQ(TestoEtichettaIcona(6, 1), "");
}

} // namespace
} // namespace velkor::prova
