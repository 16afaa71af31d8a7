// The road of a zone alarm to its map: a simulated receiver unit on a
// pseudo-terminal reports the alarm of a zone placed on a level-2 map; with no
// map open and the code's display action 3, the following main ticks bring
// that map up with the point blinking in the alarm state. When the reception
// line goes, the point stops while the unit's item still shows the state.
#include "tests/console/maps/prova_mappe.h"

#include "console/events/riconoscimento.h"
#include "console/events/scheda_sito.h"
#include "console/events/windows/frmricezione.h"
#include "console/maps/windows/finestre_mappe.h"
#include "console/maps/windows/frmmappabmp.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "console/shell/tick_principale.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace velkor::prova {
namespace {

class StradaMappaTest : public MappeProva {
protected:
    void TearDown() override
    {
        ChiudiMappaAttiva();
        ResetRiconoscimento();
        ResetScheda();
        ResetTickPrincipale();
        ResetProtocolloOSP();
        FrmRicezione::Distruggi(); // the next test's reception window starts from its maps
        MappeProva::TearDown();
    }
};

TEST_F(StradaMappaTest, UnAllarmeDiZonaPortaSuLaSuaMappaConIlPuntoCheLampeggia)
{
    CodiceEvento& e = gCodiciEvento[11];
    e.EventoinArchivio = e.EventoinRicezione = e.EventoinFiltro = -1;
    e.IconaEvento = 0;
    e.IconaRicezione = 0;
    gFiltri.AttivaEv[11] = 3; // show on its map
    gFiltriSospesi = 0;
    gNessunDialogoAperto = -1;
    InitGiroMappe();
    FinestreMappe() = PorteFinestreMappe();

    Pty pty;
    ASSERT_TRUE(pty.Valido());
    SimulatoreRicevitore sim(pty);
    const qint16 lir = UnitaSulRicevitore(pty, sim);
    const qint16 key = GetKeyPAD(lir, 1, 2);
    ASSERT_GT(key, 0);

    // The maps: an overview with the unit, and the level-2 floor map with
    // zone 7 and the unit's sector.
    const QString zona = ChiaveZona(7);
    const qint16 principale = Mappa(0, true, true);
    Item(principale, 10, -1);
    gMappe[principale].Item[1].CodPeriferica = 7;
    const qint16 piano = Mappa(2);
    const qint16 punto = Item(piano, 9, -1, zona);
    const qint16 unita = Item(piano, 10, -1);
    for (qint16 i : {punto, unita}) {
        gMappe[piano].Item[i].CodPeriferica = 7;
        gMappe[piano].Item[i].Settore = 2;
    }
    RicollegaItemMappe();
    ASSERT_EQ(gMappe[piano].Item[punto].Key, key);
    gMappaPrincipale = principale;

    ASSERT_TRUE(AttendiEvento(lir, sim, key, 11));
    EXPECT_FALSE(MappaFinestraAperta());

    for (int t = 0; t < 40 && !MappaFinestraAperta(); ++t)
        Tick();
    ASSERT_TRUE(MappaFinestraAperta());
    EXPECT_EQ(gMappaVisualizzata, piano);
    EXPECT_EQ(gMappe[piano].NumEventiAttivi, 1);
    frmMappaBmp* f = frmMappaBmp::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ListaEventi->count(), 1);
    const RecMappa& m = gMappe[piano];
    EXPECT_EQ(m.Item[punto].Stato[0], -1);
    EXPECT_EQ(m.Item[unita].Stato[0], -1);
    QList<qint16> passi;
    for (int i = 0; i < 4; ++i) {
        TickLampeggio();
        passi << gVistaMappa.Immagine[static_cast<size_t>(punto)];
    }
    EXPECT_EQ(passi, QList<qint16>({0, kIconaNormale, 0, kIconaNormale}));

    // The reception line goes; the unit's flag stays up.
    RemEventoZonaDaLista(key, 11, zona);
    MappaAggiorna(key);
    EXPECT_TRUE(EventoAttivo(key, 11));
    EXPECT_EQ(m.Item[punto].Stato[0], 0);
    EXPECT_EQ(m.Item[unita].Stato[0], -1);
    EXPECT_EQ(gMappe[piano].NumEventiAttivi, 0);
    TickLampeggio();
    TickLampeggio();
    EXPECT_EQ(gVistaMappa.Immagine[static_cast<size_t>(punto)], kIconaNormale);
    EXPECT_EQ(gVistaMappa.Immagine[static_cast<size_t>(unita)], 0);
}

} // namespace
} // namespace velkor::prova
