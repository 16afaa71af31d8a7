// The map for an event: which map shows a point, the counts and the tour queue,
// the tour steps and the rule that brings a map up for an event.
#include "tests/console/maps/prova_mappe.h"

#include "console/events/pesca_evento.h"

namespace velkor::prova {
namespace {

class GiroMappeTest : public MappeProva {
protected:
    void SetUp() override
    {
        MappeProva::SetUp();
        InitGiroMappe();
        m_key = Unita(1);
        ASSERT_GT(m_key, 0);
        m_zona = ChiaveZona(7);
    }

    QStringList Coda() const
    {
        QStringList voci;
        for (qint16 i = 0; i < gCodaGiroMappe.Conta; ++i) {
            const int pos = (gCodaGiroMappe.Testa - 1 + i) % gCodaGiroMappe.Capacita + 1;
            voci << gCodaGiroMappe.Voci[pos];
        }
        return voci;
    }

    qint16 m_key = -1;
    QString m_zona;
};

TEST_F(GiroMappeTest, LaMappaDiLivelloPiuBassoVinceEUnaDisabilitataMai)
{
    const qint16 due = Mappa(2);
    Item(due, 9, m_key, m_zona);
    const qint16 uno = Mappa(1);
    Item(uno, 9, m_key, m_zona);
    const qint16 spenta = Mappa(0, false);
    Item(spenta, 9, m_key, m_zona);
    EXPECT_EQ(CercaMappaEvento(m_key, m_zona), uno);
    EXPECT_EQ(CercaMappaSettore(m_key), uno);
}

TEST_F(GiroMappeTest, AParitaDiLivelloLaPrimaMappa)
{
    const qint16 a = Mappa(2);
    Item(a, 9, m_key, m_zona);
    Item(Mappa(2), 9, m_key, m_zona);
    EXPECT_EQ(CercaMappaEvento(m_key, m_zona), a);
}

TEST_F(GiroMappeTest, OgniItemDellaMappaCandidataEConfrontato)
{
    // The first linked item of map 1 is another zone; its second item is the
    // point. Map 2 (same level, later) also shows the point: map 1 wins, as
    // the exact match found on its second item.
    const qint16 a = Mappa(2);
    Item(a, 9, m_key, ChiaveZona(3));
    Item(a, 9, m_key, m_zona);
    const qint16 b = Mappa(2);
    Item(b, 9, m_key, m_zona);
    EXPECT_EQ(CercaMappaEvento(m_key, m_zona), a);
    // A map of a lower level that shows the unit but not the point does not
    // beat the exact match on level 2... it is the candidate only.
    const qint16 c = Mappa(1);
    Item(c, 9, m_key, ChiaveZona(3));
    EXPECT_EQ(CercaMappaEvento(m_key, m_zona), a);
    EXPECT_EQ(CercaMappaEvento(m_key, ChiaveZona(5)), c);
}

TEST_F(GiroMappeTest, SenzaMappaDellUnitaLaPrimaPrincipaleConItem)
{
    const qint16 altra = Unita(1);
    Mappa(0, true, true); // a main map without items is never the fallback
    const qint16 principale = Mappa(0, true, true);
    Item(principale, 10, altra);
    EXPECT_EQ(CercaMappaEvento(m_key, m_zona), principale);
    EXPECT_EQ(CercaMappaSettore(m_key), principale);
    ResetMappe();
    EXPECT_EQ(CercaMappaEvento(m_key, m_zona), -1);
}

TEST_F(GiroMappeTest, LaMappaDiUnaTelecameraPerIdDelRegistratore)
{
    // Without a camera list the recorder's position stands for its id.
    const qint16 a = Mappa(2);
    const qint16 i = Item(a, 12, -1);
    gMappe[a].Item[i].GruppoCamera = 3;
    gMappe[a].Item[i].NumCamera = 2;
    const qint16 b = Mappa(1);
    const qint16 j = Item(b, 12, -1);
    gMappe[b].Item[j].GruppoCamera = 3;
    gMappe[b].Item[j].NumCamera = 5;
    EXPECT_EQ(CercaMappaCamera(3, 2), a);
    EXPECT_EQ(CercaMappaCamera(3, 9), b);
    EXPECT_EQ(CercaMappaCamera(4, 2), -1);
}

TEST_F(GiroMappeTest, TreEventiContanoTreELaMappaEsceAlTerzoRilascio)
{
    const qint16 m = Mappa(2);
    Item(m, 9, m_key, m_zona);
    for (int i = 0; i < 3; ++i)
        AccodaMappa(CercaMappaEvento(m_key, m_zona));
    EXPECT_EQ(gMappe[m].NumEventiAttivi, 3);
    EXPECT_EQ(Coda(), QStringList({"0001"}));
    RilasciaMappa(m_key, m_zona);
    RilasciaMappa(m_key, m_zona);
    EXPECT_EQ(Coda(), QStringList({"0001"}));
    RilasciaMappa(m_key, m_zona);
    EXPECT_EQ(gMappe[m].NumEventiAttivi, 0);
    EXPECT_TRUE(Coda().isEmpty());
    RilasciaMappa(m_key, m_zona); // nothing left to release
    EXPECT_EQ(gMappe[m].NumEventiAttivi, 0);
}

TEST_F(GiroMappeTest, LaRimozioneDiUnaRigaRilasciaLaMappaConLaChiaveIntera)
{
    // The reception list releases the map of a removed line by the line's
    // whole zone key: a point shown on a second, lower map is released there.
    const qint16 m = Mappa(2);
    Item(m, 10, m_key);
    const qint16 punto = Mappa(3);
    Item(punto, 9, m_key, m_zona);
    gFiltri.AttivaEv[11] = 3;
    const qint16 scelta = CercaMappaEvento(m_key, m_zona);
    ASSERT_EQ(scelta, punto);
    AccodaMappa(scelta);
    Evento(m_key, 11, m_zona);
    RemEventoZonaDaLista(m_key, 11, m_zona);
    EXPECT_EQ(gMappe[punto].NumEventiAttivi, 0);
    EXPECT_TRUE(Coda().isEmpty());
}

TEST_F(GiroMappeTest, TogliSettoreAzzeraLeMappeDellaChiave)
{
    const qint16 a = Mappa(1);
    Item(a, 10, m_key);
    const qint16 altra = Unita(1);
    const qint16 b = Mappa(1);
    Item(b, 10, altra);
    AccodaMappa(a);
    AccodaMappa(a);
    AccodaMappa(b);
    TogliSettoreDaGiro(m_key);
    EXPECT_EQ(gMappe[a].NumEventiAttivi, 0);
    EXPECT_EQ(gMappe[b].NumEventiAttivi, 1);
    EXPECT_EQ(Coda(), QStringList({"0002"}));
}

TEST_F(GiroMappeTest, LaCodaTieneCentoVoci)
{
    for (int i = 0; i < 101; ++i)
        Mappa(1);
    for (qint16 m = 1; m <= 101; ++m)
        AccodaMappa(m);
    const QStringList coda = Coda();
    ASSERT_EQ(coda.size(), 100);
    EXPECT_EQ(coda.first(), "0002");
    EXPECT_EQ(coda.last(), "0101");
}

TEST_F(GiroMappeTest, IlGiroAlternaLeMappeOgniPassoSaltandoQuellaMostrata)
{
    const qint16 a = Mappa(1);
    Item(a, 10, m_key);
    const qint16 b = Mappa(1);
    Item(b, 10, m_key);
    VisualizzaMappa(a);
    AccodaMappa(a);
    AccodaMappa(b);
    EXPECT_TRUE(gVistaMappa.LedGiroVisibile);
    EXPECT_EQ(gVistaMappa.NumMappeInCoda, 2);
    EXPECT_TRUE(gVistaMappa.AvvioGiroVisibile);
    AvviaGiroMappe();
    EXPECT_TRUE(TimerGiroAttivo());
    EXPECT_TRUE(gVistaMappa.StopGiroVisibile);
    QList<qint16> mostrate;
    for (int i = 0; i < 4; ++i) {
        TickGiroMappe();
        mostrate << gMappaVisualizzata;
    }
    EXPECT_EQ(mostrate, QList<qint16>({b, a, b, a}));
    InterrompiGiroMappe();
    EXPECT_EQ(gGiroMappeAttivo, 0);
    TickGiroMappe();
    EXPECT_EQ(gMappaVisualizzata, a);
}

TEST_F(GiroMappeTest, ConUnaSolaMappaInCodaCheEQuellaMostrataLIndicatoreSiNasconde)
{
    const qint16 a = Mappa(1);
    Item(a, 10, m_key);
    const qint16 b = Mappa(1);
    Item(b, 10, m_key);
    VisualizzaMappa(a);
    AccodaMappa(a);
    EXPECT_FALSE(gVistaMappa.LedGiroVisibile);
    AccodaMappa(b);
    EXPECT_TRUE(gVistaMappa.LedGiroVisibile);
    ClickIndicatoreGiro();
    EXPECT_EQ(gMappaVisualizzata, b);
    EXPECT_EQ(gGiroMappeAttivo, 0);
}

// The rule of the event update step for display action 3.
class MappaPerEventoTest : public GiroMappeTest {
protected:
    void SetUp() override
    {
        GiroMappeTest::SetUp();
        gFiltri.AttivaEv[11] = 3;
        gNessunDialogoAperto = -1;
        ImpostaMostra(11);
    }

    static void Mostra(qint16 key, const QString& chiave)
    {
        IndirizzoZona a;
        LeggiChiaveZona(chiave, a);
        UpdateShow(key, a, 11);
    }
};

TEST_F(MappaPerEventoTest, UnEventoDiLivelloZeroEContatoMaNonCambiaLaMappaMostrata)
{
    const qint16 a = Mappa(1);
    Item(a, 10, m_key);
    const qint16 b = Mappa(2);
    Item(b, 9, m_key, m_zona);
    Mostra(m_key, m_zona); // no map open: the map comes up
    EXPECT_EQ(gMappaVisualizzata, b);
    VisualizzaMappa(a);
    Mostra(m_key, m_zona); // level 0 (the sensor has no level): counted only
    EXPECT_EQ(gMappaVisualizzata, a);
    EXPECT_EQ(gMappe[b].NumEventiAttivi, 2);
}

TEST_F(MappaPerEventoTest, ConLaFinestraComandiApertaNienteEMostrato)
{
    const qint16 m = Mappa(2);
    Item(m, 9, m_key, m_zona);
    ChiamateDispatcher().ComandiAperto = [] { return true; };
    Mostra(m_key, m_zona);
    EXPECT_EQ(gMappaVisualizzata, -1);
    EXPECT_FALSE(MappaFinestraAperta());
    EXPECT_EQ(gMappe[m].NumEventiAttivi, 1);
}

TEST_F(MappaPerEventoTest, DopoLaChiusuraLaStessaMappaNonRitornaUnAltraSi)
{
    const qint16 a = Mappa(2);
    Item(a, 9, m_key, m_zona);
    const qint16 altra = Unita(1);
    const qint16 b = Mappa(2);
    Item(b, 10, altra);
    Mostra(m_key, m_zona);
    ChiudiMappaAttiva();
    Mostra(m_key, m_zona);
    EXPECT_FALSE(MappaFinestraAperta());
    Mostra(altra, ChiaveZona(1));
    EXPECT_TRUE(MappaFinestraAperta());
    EXPECT_EQ(gMappaVisualizzata, b);
}

} // namespace
} // namespace velkor::prova
