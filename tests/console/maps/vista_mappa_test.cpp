// The map shown: which items show, their live states and blinking, the map's
// event list and legend, and where clicks go.
#include "tests/console/maps/prova_mappe.h"

namespace velkor::prova {
namespace {

// Each test builds its maps with Mappa and Item, opens one with VisualizzaMappa and reads the
// outcome from gVistaMappa, gMappaCorrente and gMappe. SetUp leaves one unit key with its event
// flags down and a small table of codes, so that a test raises just the flags it needs.
class VistaMappaTest : public MappeProva {
protected:
    void SetUp() override
    {
        MappeProva::SetUp();
        InitGiroMappe();
        m_key = Unita(1);
        // A fatal failure in SetUp keeps the test body from running, so the tests can index gKeys
        // with m_key.
        ASSERT_GT(m_key, 0);
        m_zona = ChiaveZona(7);
        // Code 11 is a zone alarm (state 0, legend 0); 14 a fault of the
        // unit (state 1); 20 has no state of its own but its group 111 shows
        // state 4; 111 is a group code.
        gCodiciEvento[11].IconaEvento = 0;
        gCodiciEvento[11].IconaRicezione = 0;
        gCodiciEvento[14].IconaEvento = 1;
        gCodiciEvento[14].EventodiZona = 0;
        gCodiciEvento[14].IconaRicezione = 1;
        gCodiciEvento[20].IconaEvento = -1;
        gCodiciEvento[20].EventodiGruppo = 111;
        gCodiciEvento[111].IconaEvento = 4;
        gCodiciEvento[112].IconaEvento = 3;
        gCodiciEvento[112].GruppodiEventi = -1;
        // The remaining codes lose their state, so a flag raised on one of them, such as 30,
        // lights nothing.
        for (qint16 c = 1; c <= gMaxCodEvento; ++c) {
            if (c != 11 && c != 14 && c != 20 && c != 111 && c != 112)
                gCodiciEvento[c].IconaEvento = -1;
        }
        // Keys count from 1. The flags are sized to the code table before a test writes entries as
        // high as 112.
        for (int s = 1; s <= gKeys.Conta(); ++s)
            gKeys[s].StatoEventi.Ridimensiona(gMaxCodEvento);
        for (qint16& stato : gKeys[m_key].StatoEventi)
            stato = 0;
    }

    qint16 m_key = -1;
    QString m_zona;
};

TEST_F(VistaMappaTest, IndiciFuoriDalleMappeNonFannoNulla)
{
    const qint16 m = Mappa(1);
    // The one map has index 1: -1 and 0 lie below it, 2 just past it.
    for (qint16 n : {-1, 0, 2}) {
        VisualizzaMappa(n);
        EXPECT_FALSE(MappaFinestraAperta()) << n;
        EXPECT_EQ(gMappaVisualizzata, -1);
    }
    VisualizzaMappa(m);
    EXPECT_TRUE(gFrmMappaBmpAperta);
    EXPECT_EQ(gMappaCorrente.Mappa, m);
    // No unit is chosen on opening; a click on a unit's item sets the key.
    EXPECT_EQ(gMappaCorrente.Key, -1);
    EXPECT_EQ(PrioritaMappaCorrente(), 0);
    EXPECT_TRUE(LampeggioAttivo());
}

TEST_F(VistaMappaTest, GliItemSenzaDestinazioneNonSiVedono)
{
    const qint16 spenta = Mappa(1, false);
    const qint16 m = Mappa(1);
    Item(m, 10, m_key);
    Item(m, 9, -1, m_zona); // not linked
    const qint16 versoSpenta = Item(m, 11, -1);
    gMappe[m].Item[versoSpenta].MappaCollegata = spenta;
    const qint16 versoSe = Item(m, 11, -1);
    gMappe[m].Item[versoSe].MappaCollegata = m;
    const qint16 camera = Item(m, 12, -1); // no recorder
    gMappe[m].Item[camera].GruppoCamera = 1;
    gMappe[m].Item[camera].NumCamera = 1;
    Item(m, -1, m_key);
    gDimIcone = 2;
    VisualizzaMappa(m);
    // Indexed by item, with entry 0 unused. Item 1 has a key and item 4 leads to a usable map, so
    // they show. Item 2 has no key, 3 leads to the map made with false, 5 names an absent recorder
    // and 6 has type -1.
    EXPECT_EQ(gVistaMappa.Visibile, (std::vector<bool>{false, true, false, false, true, false, false}));
    EXPECT_EQ(gVistaMappa.LatoIcona, 320);
    // An item's text comes from what it leads to: the unit, the linked map, or a fixed text when
    // there is no key.
    EXPECT_EQ(gMappe[m].Item[2].Descrizione, "Not On Line");
    EXPECT_EQ(gMappe[m].Item[versoSe].Descrizione, gMappe[m].Descrizione);
    EXPECT_EQ(gMappe[m].Item[1].Descrizione, PerifericaKey(m_key).Descrizione);
}

TEST_F(VistaMappaTest, UnPuntoSiAccendeSoloFinCheLaSuaRigaEInLista)
{
    const qint16 m = Mappa(1);
    const qint16 punto = Item(m, 9, m_key, m_zona);
    const qint16 altro = Item(m, 9, m_key, ChiaveZona(8));
    const qint16 unita = Item(m, 10, m_key);
    Evento(m_key, 11, m_zona);
    VisualizzaMappa(m);
    const RecMappa& mappa = gMappe[m];
    // In Stato, -1 is lit and 0 is off, one entry per state. The event is on zone 7, so the point
    // of zone 8 stays off although it has the same key; the unit's item looks at the key alone.
    EXPECT_EQ(mappa.Item[punto].Stato[0], -1);
    EXPECT_EQ(mappa.Item[altro].Stato[0], 0);
    EXPECT_EQ(mappa.Item[unita].Stato[0], -1);
    EXPECT_TRUE(gVistaMappa.Legenda[0]);

    // Only the reception list is emptied. The point follows that list and goes off, while the unit
    // follows its key's flag, which is still up.
    Ricezione().SvuotaEventi();
    MappaAggiorna(m_key);
    EXPECT_EQ(mappa.Item[punto].Stato[0], 0);
    EXPECT_EQ(mappa.Item[unita].Stato[0], -1);
    EXPECT_TRUE(gVistaMappa.ListaEventi.isEmpty());
}

TEST_F(VistaMappaTest, StatiDaiCodiciDaiGruppiMaiDaiCodiciDiGruppo)
{
    const qint16 m = Mappa(1);
    const qint16 unita = Item(m, 10, m_key);
    gKeys[m_key].StatoEventi[20] = -1;  // parent 111: state 4
    gKeys[m_key].StatoEventi[112] = -1; // a group code: nothing
    gKeys[m_key].StatoEventi[30] = -1;  // no state, no parent: nothing
    VisualizzaMappa(m);
    // Comparing the whole array also proves that entry 3 stays off, although code 112 has
    // IconaEvento 3. Code 20 has none of its own, so its parent 111 lights entry 4.
    std::array<qint16, kNumStatiItem> atteso{};
    atteso[4] = -1;
    EXPECT_EQ(gMappe[m].Item[unita].Stato, atteso);
}

TEST_F(VistaMappaTest, LampeggioDiUnPuntoEDiUnUnita)
{
    const qint16 m = Mappa(1);
    const qint16 punto = Item(m, 9, m_key, m_zona);
    const qint16 unita = Item(m, 10, m_key);
    const qint16 quieto = Item(m, 10, Unita(1));
    // The map is shown first because the states below are written by hand, in place of those
    // worked out from events.
    VisualizzaMappa(m);
    RecMappa& mappa = gMappe[m];
    for (qint16 i : {punto, unita}) {
        mappa.Item[i].Stato.fill(0);
        mappa.Item[i].Stato[2] = mappa.Item[i].Stato[5] = -1;
    }
    QList<qint16> p, u, q;
    for (int i = 0; i < 6; ++i) {
        TickLampeggio();
        p << gVistaMappa.Immagine[static_cast<size_t>(punto)];
        u << gVistaMappa.Immagine[static_cast<size_t>(unita)];
        q << mappa.Item[quieto].Cursore;
    }
    // With states 2 and 5 lit, a point adds a blank step (-1) after the last one, a cycle of three
    // ticks; a unit goes straight back to 2, a cycle of two.
    EXPECT_EQ(p, QList<qint16>({2, 5, -1, 2, 5, -1}));
    EXPECT_EQ(u, QList<qint16>({2, 5, 2, 5, 2, 5}));
    EXPECT_EQ(q, QList<qint16>({-2, -2, -2, -2, -2, -2}));

    // One state: a point alternates, a unit shows it steadily.
    for (qint16 i : {punto, unita}) {
        mappa.Item[i].Stato.fill(0);
        mappa.Item[i].Stato[3] = -1;
        // Puts the item back at the start of its cycle, so the next tick shows state 3 wherever
        // the six ticks before had left it.
        mappa.Item[i].Cursore = -1;
    }
    p.clear();
    u.clear();
    for (int i = 0; i < 4; ++i) {
        TickLampeggio();
        p << gVistaMappa.Immagine[static_cast<size_t>(punto)];
        u << gVistaMappa.Immagine[static_cast<size_t>(unita)];
    }
    EXPECT_EQ(p, QList<qint16>({3, -1, 3, -1}));
    EXPECT_EQ(u, QList<qint16>({3, 3, 3, 3}));
    // The same value as the quiet unit above: with a single state the unit has nothing to
    // alternate.
    EXPECT_EQ(mappa.Item[unita].Cursore, -2);
}

TEST_F(VistaMappaTest, LaListaDellaMappaDalPiuVecchioConIlPiuNuovoScelto)
{
    const qint16 m = Mappa(1);
    Item(m, 10, m_key);
    const qint16 altra = Unita(1);
    Evento(m_key, 11, ChiaveZona(1));
    // This unit has no item on the map, so its event, raised between the other two, must not
    // appear in the list.
    Evento(altra, 11, ChiaveZona(2));
    Evento(m_key, 11, ChiaveZona(3));
    VisualizzaMappa(m);
    ASSERT_EQ(gVistaMappa.ListaEventi.size(), 2);
    EXPECT_TRUE(gVistaMappa.ListaEventi[0].endsWith(ChiaveZona(1)));
    EXPECT_TRUE(gVistaMappa.ListaEventi[1].endsWith(ChiaveZona(3)));
    EXPECT_EQ(gVistaMappa.ListaZone, QStringList({ChiaveZona(1), ChiaveZona(3)}));
    // The selection is zero-based: 1 is the second and newest row.
    EXPECT_EQ(gVistaMappa.EventoSelezionato, 1);
}

TEST_F(VistaMappaTest, ClickSuUnCollegamentoMostraLaMappaEIlDestroSuCameraNonFaNulla)
{
    const qint16 a = Mappa(1);
    const qint16 b = Mappa(2);
    const qint16 collegamento = Item(a, 11, -1);
    gMappe[a].Item[collegamento].MappaCollegata = b;
    const qint16 camera = Item(a, 12, -1);
    const qint16 unita = Item(a, 10, m_key);
    // Set before the map opens, so the last check proves that neither the opening nor the three
    // clicks change it.
    gGiroMappeAttivo = -1;
    VisualizzaMappa(a);
    // The second argument true stands for the right button: the camera item becomes the selected
    // one, but the map stays enabled.
    ClickItem(camera, true);
    EXPECT_TRUE(gVistaMappa.Abilitata);
    EXPECT_EQ(gItemSelezionato, camera);
    ClickItem(unita, false);
    EXPECT_EQ(gMappaCorrente.Key, m_key);
    ClickItem(collegamento, false);
    EXPECT_EQ(gMappaVisualizzata, b);
    EXPECT_EQ(gGiroMappeAttivo, -1);
}

TEST_F(VistaMappaTest, LaChiusuraFermaTuttoELaMappaRestaQuellaMostrata)
{
    const qint16 m = Mappa(1);
    VisualizzaMappa(m);
    ChiudiMappaAttiva();
    EXPECT_FALSE(MappaFinestraAperta());
    EXPECT_FALSE(LampeggioAttivo());
    // The index does not return to -1, its value before a first map is shown, so
    // MappaFinestraAperta is what tells whether a map is open.
    EXPECT_EQ(MappaVisualizzata(), m);
}

} // namespace
} // namespace velkor::prova
