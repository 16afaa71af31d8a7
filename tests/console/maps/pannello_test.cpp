// The panel of peripherals as the logic builds it: the icons' places on a
// main window of the design size, the label under each, the state chain of
// a peripheral tick by tick, and the sector strip.
#include "tests/console/maps/prova_click.h"

#include "console/base/routine_comuni.h"
#include "console/maps/icone.h"
#include "tests/console/events/prova_unita.h"

namespace velkor::prova {
namespace {

class PannelloTest : public ProvaClick {
protected:
    void SetUp() override
    {
        ProvaClick::SetUp();
        // Size code 0 gives the steps of 540 across and 630 down that the expected coordinates
        // assume; one test below changes it.
        gDimIcone = 0;
    }

    // The states icon k shows over `tick` ticks.
    static QList<qint16> Stati(int k, int tick)
    {
        // The tick comes before the reading, so the first value is the state after one tick and
        // not the one RefreshPannello left.
        QList<qint16> stati;
        for (int t = 0; t < tick; ++t) {
            TickPannello();
            stati << gPannello.Icone[k].State;
        }
        return stati;
    }

    // The same reading for a sector of the strip. It advances the whole panel, so two sectors
    // cannot be compared tick by tick with two calls in a row.
    static QList<qint16> StatiSettore(int s, int tick)
    {
        QList<qint16> stati;
        for (int t = 0; t < tick; ++t) {
            TickPannello();
            stati << gPannello.StatoSettore[static_cast<size_t>(s)];
        }
        return stati;
    }
};

TEST_F(PannelloTest, LeIconeRiempionoLeRigheDellaFinestraPrincipale)
{
    // Twenty units fill the twenty slots of the fixture's link, one unit to a slot.
    for (int i = 0; i < 20; ++i)
        UnitaTipo(1, {1});
    RefreshPannello();
    ASSERT_EQ(gPannello.Icone.Conta(), 20);
    const double top = kAltezzaTitoloPannello + kPrimaRigaPannello;
    // The seventeenth icon starts at 100 + 16 * 540 = 8740. An eighteenth would start at 9280,
    // with 320 left of the 9600, so it goes to the next row.
    for (int k = 1; k <= 17; ++k) {
        EXPECT_EQ(gPannello.Icone[k].Left, 100 + 540 * (k - 1)) << k;
        EXPECT_EQ(gPannello.Icone[k].Top, top) << k;
    }
    EXPECT_EQ(gPannello.Icone[17].Left, 8740);
    EXPECT_EQ(gPannello.Icone[18].Left, 100);
    EXPECT_EQ(gPannello.Icone[18].Top, top + 630);
    EXPECT_EQ(gPannello.Icone[20].Left, 1180);

    const IconaPannello& prima = gPannello.Icone[1];
    EXPECT_TRUE(prima.Visibile);
    EXPECT_EQ(prima.Breve, "P1");
    // The label is wider than the icon and starts 225 to its left; for the first icon that gives
    // -125, a negative place that is kept as it is.
    EXPECT_EQ(prima.EtichettaLeft, 100 - 225);
    EXPECT_EQ(prima.EtichettaLarghezza, 950);
    EXPECT_EQ(prima.EtichettaTop, top + 492);
    EXPECT_EQ(prima.EtichettaFont, 7);
    EXPECT_EQ(prima.State, kStatoNormalePannello);
    EXPECT_EQ(prima.Key, GetKeyPAD(m_link, 1, 1));
}

TEST_F(PannelloTest, LaMisuraDelleIconeCambiaPassiEEtichette)
{
    for (int i = 0; i < 3; ++i)
        UnitaTipo(1, {1});
    gDimIcone = 3;
    RefreshPannello();
    // With code 3 the step is 390 instead of 540, so the second icon starts at 490.
    EXPECT_EQ(gPannello.Icone[2].Left, 100 + 240 + 150);
    EXPECT_EQ(gPannello.Icone[2].EtichettaTop - gPannello.Icone[2].Top, 246);
    EXPECT_EQ(gPannello.Icone[2].EtichettaFont, 5);
    // A narrower main window wraps earlier.
    gDimIcone = 0;
    // The third icon would start at 1180 and leave 320 of the 1500, the same remainder that ends
    // the first row at width 9600, so it wraps.
    gMainWidth = 1500;
    RefreshPannello();
    EXPECT_EQ(gPannello.Icone[2].Left, 640);
    EXPECT_EQ(gPannello.Icone[3].Left, 100);
    EXPECT_EQ(gPannello.Icone[3].Top, gPannello.Icone[1].Top + 630);
}

TEST_F(PannelloTest, UnaPerifericaSenzaChiaveTieneIlPostoMaNascosto)
{
    UnitaTipo(1, {1});
    UnitaTipo(1, {1});
    UnitaTipo(1, {1});
    // Removes the key of the second unit's sector while the unit stays bound to its slot; that is
    // what makes its icon hidden rather than absent.
    RemoveKey(m_link, 2, 1);
    // A peripheral of the list bound to no link gets no icon.
    auto sciolta = Periferica(50, 1, {1});
    PerifericaInLinea(*sciolta);
    RefreshPannello();
    ASSERT_EQ(gPannello.Icone.Conta(), 3);
    EXPECT_FALSE(gPannello.Icone[2].Visibile);
    // The hidden icon and the next visible one share the place 640. The hidden one still counts as
    // icon 2, so the numbering of those after it does not shift.
    EXPECT_EQ(gPannello.Icone[2].Left, 640);
    EXPECT_TRUE(gPannello.Icone[3].Visibile);
    EXPECT_EQ(gPannello.Icone[3].Left, 640);
}

TEST_F(PannelloTest, NessunaPerifericaLegataPannelloVuoto)
{
    RefreshPannello();
    EXPECT_EQ(gPannello.Icone.Conta(), 0);
    // A tick with no icons has to pass quietly: the log must hold no line naming FrmPannello.
    TickPannello();
    EXPECT_FALSE(LogContiene({"FrmPannello"}));
}

// Event flags on the sectors -> the panel icons shown tick after tick.
TEST_F(PannelloTest, LaCatenaDegliStatiAlternaAllarmeEGuasto)
{
    // prepara receives the keys of sectors 1 and 2 and raises the flags; stati lists the states
    // expected from the first tick on, and its length decides how many ticks are run.
    struct Caso {
        const char* nome;
        qint16 tipo;
        std::function<void(qint16 s1, qint16 s2)> prepara;
        QList<qint16> stati;
    };
    // A flag on either sector reaches the unit's icon. Two conditions may take turns, as alarm and
    // fault do with 0, 1, 0, 1, but not all pairs do: fault with exclusion stays at 1. With no
    // flag at all the state is 12.
    const QList<Caso> casi = {
        {"allarme", 1, [](qint16, qint16 s2) { Flag(s2, 111); }, {0, 0, 0}},
        {"allarme e guasto", 1, [](qint16 s1, qint16 s2) { Flag(s1, 111); Flag(s2, 113); }, {0, 1, 0, 1}},
        {"allarme e tacitazione attesa", 1,
         [](qint16 s1, qint16) {
             Flag(s1, 111);
             // This is a field of the key and not an event flag, yet it takes its own turn in the
             // chain as state 13.
             gKeys[s1].AttesaTacitazione = true;
         },
         {0, 13, 0, 13}},
        {"incendio e programmazione", 1, [](qint16 s1, qint16) { Flag(s1, 14); Flag(s1, 17); }, {4, 7, 4}},
        {"allarme e manomissione", 1, [](qint16 s1, qint16) { Flag(s1, 111); Flag(s1, 42); }, {0, 7, 0}},
        {"guasto ed esclusione", 1, [](qint16 s1, qint16) { Flag(s1, 113); Flag(s1, 112); }, {1, 1}},
        {"disinserita", 1, [](qint16 s1, qint16) { Flag(s1, 115); }, {8, 8}},
        {"pronta", 1, [](qint16 s1, qint16) { Flag(s1, 1); }, {5}},
        {"nulla", 1, {}, {12, 12}},
        {"Orbex, sirena", 7, [](qint16, qint16 s2) { Flag(s2, 51); }, {10, 10}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Units pile up from case to case, each on the next slot with its flags still raised. The
        // ten cases fit in the link's twenty slots.
        const qint16 s1 = UnitaTipo(c.tipo, {1, 2});
        const qint16 s2 = GetKeyPAD(m_link, m_slot, 2);
        // The case "nulla" has an empty function, and calling an empty std::function would throw.
        if (c.prepara)
            c.prepara(s1, s2);
        RefreshPannello();
        // The last icon belongs to the unit just added, so the earlier cases do not enter the
        // comparison.
        EXPECT_EQ(Stati(gPannello.Icone.Conta(), static_cast<int>(c.stati.size())), c.stati);
    }
}

// A type without sectors keeps the normal picture whatever its events.
TEST_F(PannelloTest, UnTipoSenzaSettoriTieneLIcona12)
{
    const qint16 key = UnitaTipo(0);
    ASSERT_GT(key, 0);
    // The unit has no sectors, so UnitaTipo returned the key of sector 0 and the flags land there,
    // where neither the icon's state nor QualcunoIn takes them into account.
    for (const qint16 codice : {111, 113, 14, 115})
        Flag(key, codice);
    gKeys[key].AttesaTacitazione = true;
    RefreshPannello();
    ASSERT_TRUE(gPannello.Icone[1].Visibile);
    EXPECT_EQ(Stati(1, 3), (QList<qint16>{12, 12, 12}));
    for (const qint16 codice : {13, 11, 12, 4, 14})
        EXPECT_FALSE(QualcunoIn(codice, 1)) << codice;
}

TEST_F(PannelloTest, QualcunoInLeggeLeClassiDeiSettori)
{
    const qint16 s1 = UnitaTipo(1, {1, 2});
    RefreshPannello();
    Flag(s1, 115);
    // Event 115 on sector 1 is found under class 4, the same class asked for in the checks that
    // follow with a wrong icon and a removed sector.
    EXPECT_TRUE(QualcunoIn(4, 1));
    EXPECT_FALSE(QualcunoIn(0, 1));
    // Codes just outside the valid range, 0 and one past gMaxCodEvento, answer false, and so does
    // icon 2 when the panel has a single icon.
    EXPECT_FALSE(QualcunoIn(static_cast<qint16>(gMaxCodEvento + 1), 1));
    EXPECT_FALSE(QualcunoIn(4, 2));
    // A removed sector is not examined.
    RemoveKey(m_link, m_slot, 1);
    EXPECT_FALSE(QualcunoIn(4, 1));
}

TEST_F(PannelloTest, LaStrisciaMostraISettoriEScorreISuoiStati)
{
    const qint16 s1 = UnitaTipo(1, {1, 3});
    const qint16 s3 = GetKeyPAD(m_link, m_slot, 3);
    RefreshPannello();
    // The flags are raised after RefreshPannello: ticks read them afresh, so the panel need not be
    // rebuilt when an event arrives.
    Flag(s1, 111);
    Flag(s1, 3);
    Flag(s3, 111);
    PremiIconaPannello(1);
    EXPECT_EQ(gKeyPannello, s1);
    EXPECT_TRUE(gPannello.StrisciaVisibile);
    EXPECT_EQ(gPannello.PerifericaSelezionata, gListaPerOnLine[gKeys[s1].Periferica].Descrizione);
    EXPECT_TRUE(gPannello.SettoreVisibile[1]);
    EXPECT_FALSE(gPannello.SettoreVisibile[2]);
    EXPECT_TRUE(gPannello.SettoreVisibile[3]);
    // The name starts at the place after the last sector shown.
    EXPECT_EQ(gPannello.LeftPerifericaSelezionata, 2280);
    // Both sectors are read within the same tick, which two calls of StatiSettore could not do.
    std::array<QList<qint16>, 2> visti;
    for (int t = 0; t < 4; ++t) {
        TickPannello();
        visti[0] << gPannello.StatoSettore[1];
        visti[1] << gPannello.StatoSettore[3];
    }
    // Sector 1 has two flags and alternates between 0 and 3; sector 3 has one and stays at 0.
    EXPECT_EQ(visti[0], (QList<qint16>{0, 3, 0, 3}));
    EXPECT_EQ(visti[1], (QList<qint16>{0, 0, 0, 0}));

    Flag(s1, 111, false);
    Flag(s1, 3, false);
    // With no flags a sector has no state, -1, whereas a unit's icon falls back to 12.
    EXPECT_EQ(StatiSettore(1, 2), (QList<qint16>{-1, -1}));

    // A click on the background hides the strip; sector mode ends.
    gModoSettore = true;
    NascondiSettori();
    EXPECT_FALSE(gPannello.StrisciaVisibile);
    EXPECT_FALSE(gModoSettore);
}

TEST_F(PannelloTest, LaStrisciaHaOttoPosti)
{
    // The unit has 32 sectors, far more than the strip's eight places; the name still starts at
    // 5640, after the eighth.
    std::initializer_list<int> trentadue = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                            17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    UnitaTipo(7, trentadue);
    RefreshPannello();
    PremiIconaPannello(1);
    for (size_t s = 1; s <= 8; ++s)
        EXPECT_TRUE(gPannello.SettoreVisibile[s]) << s;
    EXPECT_EQ(gPannello.LeftPerifericaSelezionata, 5640);
    // A sector whose key is gone: no place, and the click does nothing.
    RemoveKey(m_link, m_slot, 8);
    // Removing the key does not by itself settle the strip, so it is worked out again here; sector
    // 7 is then the last one shown and the name moves back.
    MostraSettori();
    EXPECT_FALSE(gPannello.SettoreVisibile[8]);
    EXPECT_EQ(gPannello.LeftPerifericaSelezionata, kLeftNumeriStriscia[7]);
    EXPECT_FALSE(ClickSettorePannello(8));
    EXPECT_FALSE(gModoSettore);
    // A click on a sector that has a key turns sector mode on and moves the selection from sector
    // 1's key to that of sector 2.
    ASSERT_TRUE(ClickSettorePannello(2));
    EXPECT_TRUE(gModoSettore);
    EXPECT_EQ(gKeyPannello, GetKeyPAD(m_link, m_slot, 2));

    // With -1 no peripheral is selected, so even a sector that exists cannot be clicked.
    gKeyPannello = -1;
    EXPECT_FALSE(ClickSettorePannello(1));
}

TEST_F(PannelloTest, UnTrascinamentoScegliePerifericaSenzaCambiareNome)
{
    const qint16 a = UnitaTipo(1, {1});
    const qint16 b = UnitaTipo(2, {1, 2});
    RefreshPannello();
    PremiIconaPannello(1);
    // Dragging onto the second icon moves the key and the strip to unit b, whose sector 2 unit a
    // lacks, but the name shown remains that of unit a.
    TrascinaSuIconaPannello(2);
    EXPECT_EQ(gKeyPannello, b);
    EXPECT_EQ(gPannello.PerifericaSelezionata, gListaPerOnLine[gKeys[a].Periferica].Descrizione);
    EXPECT_TRUE(gPannello.SettoreVisibile[2]);
    DoppioClickIconaPannello(1);
    EXPECT_EQ(gKeyPannello, a);
}

} // namespace
} // namespace velkor::prova
