// The maps database: loading and saving maps and items, the main map, the
// fixed-position item data, free identifiers and the links of items to keys.
#include "tests/console/maps/prova_mappe.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"

namespace velkor::prova {
namespace {

class MappeTest : public MappeProva {
protected:
    Database Db()
    {
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("Mappe.MDB"));
        return Database::Apri(m_dir.path(), QStringLiteral("Mappe.MDB"));
    }

    // The description and the file name are stored with spaces around them on purpose, so the
    // tests can see that the load trims them. Flags are stored as -1 for true and 0 for false.
    void RigaMappa(qint16 id, qint16 livello, bool principale, bool abilitato = true, const QString& file = "a.bmp")
    {
        Db().Execute(QStringLiteral("INSERT INTO Mappe (IdMappa, Abilitato, Descrizione, Livello, MainMappa, NomeFile, "
                                    "Layout, Bmp) VALUES (?, ?, ?, ?, ?, ?, 'Model', -1)"),
                     {id, abilitato ? -1 : 0, QStringLiteral("  Mappa %1  ").arg(id), livello, principale ? -1 : 0,
                      QStringLiteral(" %1 ").arg(file)});
    }

    void RigaItem(qint16 id, qint16 tipo, const QString& dati)
    {
        // Left is an SQL keyword, so the column names are quoted. Each item gets the same place,
        // left 150 and top 250, which the tests look for after loading.
        Db().Execute(QStringLiteral("INSERT INTO Item (idMappa, TipoItem, \"Left\", \"Top\", Dati) VALUES (?, ?, 150, 250, ?)"),
                     {id, tipo, dati});
    }

    // Counts the rows in the database and not the items in memory, so it shows what a save really
    // left there.
    int ContaItem(qint16 id)
    {
        Recordset rs = Db().Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM Item WHERE idMappa = ?"), {id});
        return rs.Intero("n");
    }
};

TEST_F(MappeTest, SenzaMappeNessunaMappaENessunaPrincipale)
{
    LoadDatiMappe();
    EXPECT_EQ(gNumMappe, 0);
    EXPECT_EQ(gMappaPrincipale, -1);
    Db();
    // The second load comes after Db() has created the tables, which are still empty, and must
    // give the same result as the first.
    LoadDatiMappe();
    EXPECT_EQ(gNumMappe, 0);
    EXPECT_TRUE(ElencoMappe().isEmpty());
}

TEST_F(MappeTest, LivelloZeroEPrincipaleEVinceLUltimaPrincipale)
{
    RigaMappa(4, 0, false);
    RigaMappa(5, 2, false, false);
    RigaMappa(6, 1, true);
    LoadDatiMappe();
    ASSERT_EQ(gNumMappe, 3);
    // Map 4 has no main flag, but its level 0 is enough to make it a main map.
    EXPECT_TRUE(gMappe[1].Main);
    EXPECT_FALSE(gMappe[2].Main);
    // Maps 4 and 6 are both main, and the last one wins. The value is the position in gMappe, 3,
    // and not the map's identifier, 6.
    EXPECT_EQ(gMappaPrincipale, 3);
    EXPECT_EQ(gMappe[1].Descrizione, "Mappa 4");
    EXPECT_EQ(gMappe[1].NomeFile, "a.bmp");
    // The reception window lists the enabled maps only.
    const auto elenco = ElencoMappe();
    ASSERT_EQ(elenco.size(), 2);
    // Map 5 is disabled and left out, but the numbers beside the names are still positions in
    // gMappe: the second line of the list leads to map 3.
    EXPECT_EQ(elenco[1].second, 3);
}

TEST_F(MappeTest, DatiDegliItemPerPosizione)
{
    RigaMappa(1, 1, false);
    // The data are cut by position: in "007020900007" the first three digits are the peripheral,
    // 7, the next two the sector, 2, and the other seven the zone key, "0900007". A linked map
    // takes three digits, and a camera takes three for its group and two for its number.
    RigaItem(1, 9, "007020900007");
    RigaItem(1, 10, "00702");
    RigaItem(1, 11, "003");
    RigaItem(1, 12, "00405");
    RigaItem(1, 9, "0070");       // short: zeros and no zone
    RigaItem(1, 10, "0x702");     // not digits: 0
    RigaItem(2, 10, "00802");     // another map's item
    LoadDatiMappe();
    const RecMappa& m = gMappe[1];
    // Seven rows were inserted, but the last one belongs to map 2. The six others keep the order
    // in which they were inserted, numbered from 1.
    ASSERT_EQ(m.NumItem, 6);
    EXPECT_EQ(m.Item[1].CodPeriferica, 7);
    EXPECT_EQ(m.Item[1].Settore, 2);
    EXPECT_EQ(m.Item[1].Zona.Chiave, "0900007");
    EXPECT_EQ(m.Item[1].Zona.Tipo, 9);
    EXPECT_EQ(m.Item[1].Left, 150);
    EXPECT_EQ(m.Item[1].Top, 250);
    EXPECT_EQ(m.Item[2].Settore, 2);
    EXPECT_EQ(m.Item[3].MappaCollegata, 3);
    EXPECT_EQ(m.Item[4].GruppoCamera, 4);
    EXPECT_EQ(m.Item[4].NumCamera, 5);
    EXPECT_EQ(m.Item[5].CodPeriferica, 7);
    // After "007" only one character is left, too few for a sector, so the sector is 0 while the
    // peripheral is still read.
    EXPECT_EQ(m.Item[5].Settore, 0);
    EXPECT_EQ(m.Item[5].Zona.Chiave, kChiaveNessunaZona);
    EXPECT_EQ(m.Item[6].CodPeriferica, 0);
}

TEST_F(MappeTest, SalvataggioERiletturaDiOgniTipo)
{
    const qint16 n = AddMappa(QStringLiteral("piano.bmp"), 2);
    RecMappa& m = gMappe[n];
    m.Main = true;
    Item(n, 9, -1, ChiaveZona(7));
    m.Item[1].CodPeriferica = 7;
    m.Item[1].Settore = 2;
    Item(n, 11, -1);
    m.Item[2].MappaCollegata = 12;
    Item(n, 12, -1);
    m.Item[3].GruppoCamera = 3;
    m.Item[3].NumCamera = 4;
    // An item of type -1 takes a place in memory but gets no row, so four items are saved and
    // three come back.
    Item(n, -1, -1); // deleted: not stored
    SaveMappa(n);
    // The save itself brings the main map up to date; no reload is needed for that.
    EXPECT_EQ(gMappaPrincipale, n);

    LoadDatiMappe();
    ASSERT_EQ(gNumMappe, 1);
    const RecMappa& letta = gMappe[1];
    EXPECT_TRUE(letta.Main);
    EXPECT_TRUE(letta.Abilitato);
    EXPECT_EQ(letta.Livello, 2);
    EXPECT_EQ(letta.NomeFile, "piano.bmp");
    ASSERT_EQ(letta.NumItem, 3);
    // DatiItem builds the text that the load takes apart, so equal texts show that the fields came
    // through unchanged: 7 and 2 give "00702", followed by the zone key.
    EXPECT_EQ(DatiItem(letta.Item[1]), "00702" + ChiaveZona(7));
    EXPECT_EQ(DatiItem(letta.Item[2]), "012");
    EXPECT_EQ(DatiItem(letta.Item[3]), "00304");
    EXPECT_EQ(gMappaPrincipale, 1);

    // Saving again replaces the rows; a map whose items were all removed keeps none.
    for (RecItemMappa& item : gMappe[1].Item)
        item.TipoItem = TipoItem::Nessuno;
    SaveMappa(1);
    EXPECT_EQ(ContaItem(gMappe[1].IdMappa), 0);
    LoadDatiMappe();
    EXPECT_EQ(gNumMappe, 1);
}

TEST_F(MappeTest, NuovoIdentificativoLibero)
{
    for (qint16 id : {1, 2, 4}) {
        Mappa(1);
        gMappe[gNumMappe].IdMappa = id;
    }
    // With three maps the first number tried appears to be 4: it is taken, so the answer is 5, and
    // the free 3 is not used. Once the third map has identifier 7, 4 is free and is returned.
    EXPECT_EQ(GetNewIdMappa(), 5);
    gMappe[3].IdMappa = 7;
    EXPECT_EQ(GetNewIdMappa(), 4);
}

TEST_F(MappeTest, CollegamentoAllaPrimaChiaveDellUnitaEDelSettore)
{
    const qint16 uno = Unita(1);
    const qint16 due = GetKeyPAD(1, 1, 2);
    ASSERT_GT(due, uno);
    const qint16 m = Mappa(1);
    // Sector 0 means the unit as a whole and gets its first key, sector 2 gets its own key, and
    // sector 5 has no key, so the item stays at -1.
    for (qint16 settore : {0, 2, 5}) {
        const qint16 i = Item(m, 10, -1);
        gMappe[m].Item[i].CodPeriferica = 7;
        gMappe[m].Item[i].Settore = settore;
    }
    const qint16 collegamento = Item(m, 11, -1);
    RicollegaItemMappe();
    EXPECT_EQ(gMappe[m].Item[1].Key, uno);
    EXPECT_EQ(gMappe[m].Item[2].Key, due);
    EXPECT_EQ(gMappe[m].Item[3].Key, -1);
    // An item that leads to another map has no peripheral behind it, so it must not be given a
    // key.
    EXPECT_EQ(gMappe[m].Item[collegamento].Key, -1);
}

TEST_F(MappeTest, LaCopiaDiUnaMappaLasciaFuoriStatiEDescrizioni)
{
    const qint16 n = AddMappa(QStringLiteral("a.bmp"), 3);
    gMappe[n].NumEventiAttivi = 2;
    const qint16 i = Item(n, 9, 4, ChiaveZona(7), 320, 640);
    // A state and a description are set in the source so that their absence from the copy means
    // something. The map's own count of active events is copied, unlike the states of its items.
    gMappe[n].Item[i].Stato[2] = -1;
    gMappe[n].Item[i].Descrizione = QStringLiteral("Porta");
    RecMappa copia;
    CopiaMappa(copia, gMappe[n]);
    EXPECT_EQ(copia.Livello, 3);
    EXPECT_EQ(copia.NumEventiAttivi, 2);
    ASSERT_EQ(copia.NumItem, 1);
    EXPECT_EQ(copia.Item[1].Zona.Chiave, ChiaveZona(7));
    EXPECT_EQ(copia.Item[1].Key, 4);
    EXPECT_EQ(copia.Item[1].Left, 320);
    EXPECT_EQ(copia.Item[1].Stato[2], 0);
    EXPECT_TRUE(copia.Item[1].Descrizione.isEmpty());
}

TEST_F(MappeTest, TipiDegliItemDaiTestiDellaLingua)
{
    // The names come from the language texts, so the test checks how many there are and one
    // separator, not the wording.
    InitTipiItem();
    EXPECT_EQ(gNomiTipiItem.Conta(), 12);
    EXPECT_EQ(gNomiListeItem.Conta(), 2);
    EXPECT_TRUE(gNomiTipiItem[7].contains(QLatin1Char('/')));
}

} // namespace
} // namespace velkor::prova
