// The conversion of the per-device placements into maps: the server's main
// map with the units' sectors, one map per picture placed on, each point and
// relay on its picture, and nothing of the maps stored before.
#include "tests/console/maps/prova_mappe.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/installation/liste_periferiche.h"
#include "console/maps/travaso_mappe.h"

namespace velkor::prova {
namespace {

class TravasoMappeTest : public EditorMappeProva {
protected:
    static void Piazza(TSensore& s, int p, const QString& file, float left, float top)
    {
        s.Mappa[static_cast<size_t>(p)] = file;
        s.MappaLeft[static_cast<size_t>(p)] = left;
        s.MappaTop[static_cast<size_t>(p)] = top;
    }
};

TEST_F(TravasoMappeTest, DueTravasiLascianoSoloLeMappeDelSecondo)
{
    gPostazione.ServId = 1;
    // Maps stored before: five of them, with items.
    for (qint16 id = 1; id <= 5; ++id) {
        const qint16 n = AddMappa(QStringLiteral("vecchia%1.bmp").arg(id), 1);
        Item(n, 9, -1, ChiaveZona(id));
        SaveMappa(n);
    }
    // A unit bound to a link (keys of sectors 1 and 2), and its record in
    // the list of all units with two sensors and a relay placed.
    const qint16 key = MappeProva::Unita();
    gListaPerOnLine[gKeys[key].Periferica].Settori[1].MappaLeft = 300;
    gListaPerOnLine[gKeys[key].Periferica].Settori[1].MappaTop = 400;
    auto rec = Periferica(gKeys[key].CodPeriferica, 1, {1, 2});
    for (qint16 n : {1, 2}) {
        NewSensore(n, *rec);
        rec->Sensori[n].NTipo = 0;
        rec->Sensori[n].Settore = n;
    }
    rec->NumSensori = 2;
    Piazza(rec->Sensori[1], 1, "piano.bmp", 1000, 1100);
    Piazza(rec->Sensori[1], 2, "Main01.bmp", 50, 60);
    Piazza(rec->Sensori[2], 1, "piano.bmp", 2000, 2100);
    Piazza(rec->Sensori[2], 3, "cantina.bmp", 10, 20);
    TRele& rele = rec->Rele[4];
    rele.Mappe.Aggiungi({QStringLiteral("cantina.bmp"), 70, 80});
    rele.NumMappe = 1;
    UpdateListaTotalePeriferiche(*rec, -1);

    TravasaMappe();
    TravasaMappe();
    LoadDatiMappe();
    ASSERT_EQ(gNumMappe, 3);
    EXPECT_EQ(gMappe[1].NomeFile, "Main01.bmp");
    EXPECT_TRUE(gMappe[1].Main);
    EXPECT_EQ(gMappe[1].Livello, 0);
    EXPECT_EQ(gMappaPrincipale, 1);
    EXPECT_EQ(gMappe[2].NomeFile, "piano.bmp");
    EXPECT_EQ(gMappe[2].Livello, 1);
    EXPECT_EQ(gMappe[3].NomeFile, "cantina.bmp");
    EXPECT_EQ(gMappe[3].Livello, 3); // named first by placement 3

    // The main map: both sectors of the unit, then sensor 1's second placement.
    const QString cod = Format(gKeys[key].CodPeriferica, "000");
    ASSERT_EQ(gMappe[1].NumItem, 3);
    EXPECT_EQ(DatiItem(gMappe[1].Item[1]), cod + "01");
    EXPECT_EQ(gMappe[1].Item[1].Left, 300);
    EXPECT_EQ(gMappe[1].Item[1].Top, 400);
    EXPECT_EQ(DatiItem(gMappe[1].Item[2]), cod + "02");
    EXPECT_EQ(DatiItem(gMappe[1].Item[3]), cod + "01" "0900001");
    EXPECT_EQ(gMappe[1].Item[3].Left, 50);
    ASSERT_EQ(gMappe[2].NumItem, 2);
    EXPECT_EQ(DatiItem(gMappe[2].Item[2]), cod + "02" "0900002");
    EXPECT_EQ(gMappe[2].Item[2].Top, 2100);
    ASSERT_EQ(gMappe[3].NumItem, 2);
    EXPECT_EQ(DatiItem(gMappe[3].Item[2]), cod + "00" "0500004");
    EXPECT_EQ(gMappe[3].Item[2].Left, 70);
}

} // namespace
} // namespace velkor::prova
