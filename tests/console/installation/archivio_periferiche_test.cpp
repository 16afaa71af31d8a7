/*
 * Checks how peripheral records are stored in one database per server and read back. Some tests
 * build a record in memory, save it, load it into a fresh one and compare the two whole; others
 * write rows with SQL, to show how loading treats odd values and older table layouts. The
 * modification stamp is kept apart, in Modifica.mdb, under server and peripheral number. Child
 * items such as sensors, zones and outputs must be given room in the record before they are filled
 * in.
 */
#include "console/installation/archivio_periferiche.h"
#include "common/testo_acceleratore.h"

#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "console/installation/archivio_sensori.h"
#include "console/installation/modifica_periferica.h"
#include "tests/console/installation/prova_installazione.h"

#include <QFileInfo>
#include <memory>

namespace velkor {
namespace {

using ArchivioPeriferiche = prova::CartellaInstallazione;

// The two digits are the server number: server 1 uses this file, server 2 uses DBKord02.mdb.
const QString kDB01 = QStringLiteral("DBKord01.mdb");

// Builds a record in the state a load would give it, so that whole-record comparisons hold: the
// slot count follows from the type, and sector 0 is active (-1) just for types without sectors.
std::unique_ptr<TPeriferica> Nuova(qint16 ServId, qint16 codice, qint16 tipo)
{
    auto rec = std::make_unique<TPeriferica>();
    clearperiferica(ServId, codice, *rec);
    rec->Tipo = tipo;
    rec->NumSlot = NumSlotTipo(tipo);
    rec->Settori[0].Attivo = TipoConSettori(tipo) ? 0 : -1;
    return rec;
}

// Loads into a newly made record, so a field that loading fails to set cannot keep the value that
// was saved.
std::unique_ptr<TPeriferica> Letta(qint16 ServId, qint16 codice)
{
    auto rec = std::make_unique<TPeriferica>();
    LoadPeriferica(ServId, codice, *rec);
    return rec;
}

// Giving a type is what makes the sensor a defined one: free inputs have NTipo -1, while 0 is a
// valid type.
void ImpostaSensore(TSensore& s, const QString& descrizione, qint16 tipo)
{
    s.Descrizione = descrizione;
    s.NTipo = tipo;
}

TEST_F(ArchivioPeriferiche, LaPrimaLetturaDiUnServerCreaIlSuoDatabaseDalModello)
{
    ASSERT_FALSE(QFileInfo::exists(Percorso("DBKord02.mdb")));
    const auto rec = Letta(2, 5);
    EXPECT_TRUE(QFileInfo::exists(Percorso("DBKord02.mdb")));
    EXPECT_TRUE(Apri("DBKord02.mdb").EsisteTabella("Sensori"));
    EXPECT_EQ(rec->ServId, 2);
    EXPECT_EQ(rec->CodPeriferica, 5);
    // A peripheral with no row still loads: its description is built from language text 90 and the
    // numbers, ending in " 2-5", and its stamp is a fixed default.
    EXPECT_EQ(rec->Descrizione, SenzaAcceleratore(TestiLingua::Istanza().Testo(90)) + " 2-5");
    EXPECT_EQ(rec->UltimaModifica, "11:11:1100000000");
}

TEST_F(ArchivioPeriferiche, SalvataggioNuovoPoiAggiornamento)
{
    auto rec = Nuova(1, 12, 0);
    rec->Descrizione = QStringLiteral("Banca");
    // The result tells a new row from an updated one, so the false from the second save is not a
    // failure.
    EXPECT_TRUE(SavePeriferica(*rec));
    rec->Descrizione = QStringLiteral("Banca centrale");
    EXPECT_FALSE(SavePeriferica(*rec));
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Periferiche"), 1);
    EXPECT_EQ(Letta(1, 12)->Descrizione, "Banca centrale");
}

TEST_F(ArchivioPeriferiche, PerifericaConSettoriSensoriEUsciteFaIlGiroCompleto)
{
    auto rec = Nuova(1, 7, 1);
    rec->Breve = QStringLiteral("Sede");
    rec->Locazione = QStringLiteral("Via Roma 1");
    rec->Note = QStringLiteral("chiavi in portineria");
    rec->CodiceUso = QStringLiteral("1010");
    rec->AbilitaReleCentrale = -1;
    rec->AbilitaReleCentrale2 = -1;
    rec->Telecomandi = -1;
    rec->IngressiAusiliari = -1;
    rec->Ausiliari[2] = {0, 4, -1, -1};
    rec->MappaTop = 250;
    rec->Settori[3].Descrizione = QStringLiteral("Magazzino");
    rec->Settori[3].Attivo = -1;
    rec->Settori[8].NoteSett = QStringLiteral("ultimo");
    // Makes room for sensors 1 to 6 before any is written. Sensors 1, 3, 4 and 5 stay free and
    // must come back free for the comparison to hold.
    NewSensore(6, *rec);
    ImpostaSensore(rec->Sensori[2], "porta", 3);
    rec->Sensori[2].Settore = 3;
    rec->Sensori[2].Mappa[1] = QStringLiteral("piano.bmp");
    rec->Sensori[2].MappaTop[1] = 40;
    rec->Sensori[2].TIDE[4] = QStringLiteral("1010");
    rec->Sensori[2].RichiestoAck = -1;
    rec->Sensori[2].Azione1 = QStringLiteral("chiamare");
    ImpostaSensore(rec->Sensori[6], "finestra", 0);
    rec->ListaTelecomandi[2].abilitato = -1;
    rec->ListaTelecomandi[2].Auto.Aggiungi({12, 7, 3, 2, 0});
    // The count is a field of its own beside the list, set by hand here; loading must arrive at
    // the same number or the records differ. NumMappe below works the same way.
    rec->ListaTelecomandi[2].NumAuto = 1;
    rec->Rele[99].Descrizione = QStringLiteral("sirena");
    rec->Rele[99].Polarita = -1;
    rec->Rele[5].Mappe.Aggiungi({QStringLiteral("piano.bmp"), 10, 20});
    rec->Rele[5].NumMappe = 1;
    // A stamp is hh:mm:ss directly followed by ddMMyyyy, 16 characters in all: this one is
    // 10:20:30 on 1 February 2024.
    rec->UltimaModifica = QStringLiteral("10:20:3001022024");
    ASSERT_TRUE(SavePeriferica(*rec));

    const auto letta = Letta(1, 7);
    EXPECT_EQ(*letta, *rec);
    // Changing one deeply nested string must break equality; otherwise the match above would prove
    // little about the nested arrays.
    letta->Sensori[2].TIDE[4] = QStringLiteral("0000");
    EXPECT_NE(*letta, *rec);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(ArchivioPeriferiche, Tipo3ConSetteSchedeELineeFaIlGiroCompleto)
{
    auto rec = Nuova(1, 3, 3);
    ImpostaSensore(rec->Slot[1].Ingressi[5], "contatto", 2);
    // A reference into the record, so what is written through it is part of what gets saved.
    TSlot& analogica = rec->Slot[2];
    analogica.Tipo = 1;
    analogica.Descrizione = QStringLiteral("Analogica");
    analogica.Canale[2] = QStringLiteral("B");
    analogica.Linee[1].Descrizione = QStringLiteral("Piano terra");
    analogica.Linee[2].attiva = 0;
    analogica.Linee[1].NumZone = QStringLiteral("3");
    // Three zone names are sized but the second stays empty. Just two rows are stored, and the
    // count of 3 is recovered from the highest zone number.
    analogica.Linee[1].NomiZone.Ridimensiona(3);
    analogica.Linee[1].NomiZone[1] = QStringLiteral("Ingresso");
    analogica.Linee[1].NomiZone[3] = QStringLiteral("Corridoio");
    NewSensoreAna(104, 2, 1, 2, *rec);
    ImpostaSensore(analogica.Linee[1].Moduli[2].Sensori[4], "rivelatore", 5);
    analogica.Linee[1].Moduli[2].Sensori[4].Zona = 3;
    ASSERT_TRUE(SavePeriferica(*rec));

    // All seven cards get a row, even the untouched ones, while the two line rows both come from
    // the analogue card in slot 2.
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Slot WHERE CodPeriferica = 3"), 7);
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Linee WHERE codperiferica = 3"), 2);
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Zone WHERE codperiferica = 3"), 2);
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Sensori WHERE Slot = 2 AND Linea = 1 AND Modulo = 2 AND NumSensore = 4"), 1);
    const auto letta = Letta(1, 3);
    EXPECT_EQ(*letta, *rec);

    // A zone name cleared in the editor keeps its stored row.
    rec->Slot[2].Linee[1].NomiZone[3].clear();
    // The empty name neither deletes nor blanks the row, so the next load finds the old text
    // again.
    SavePeriferica(*rec);
    EXPECT_EQ(Letta(1, 3)->Slot[2].Linee[1].NomiZone[3], "Corridoio");
    // A type read back sets the slot count: stored as type 4, no slot cards.
    rec->Tipo = 4;
    SavePeriferica(*rec);
    EXPECT_EQ(Letta(1, 3)->NumSlot, 0);
}

TEST_F(ArchivioPeriferiche, ElementoDiZonaTipo11SiSalvaConSlotMenoIlPosto)
{
    auto rec = Nuova(1, 20, 11);
    NewZona(3, *rec);
    for (int z = 1; z <= 3; ++z) {
        // Codes 501 to 503 differ from positions 1 to 3, which shows that the element's Slot
        // column below uses the position (-3) and not the code.
        rec->ZoneBrisko[z].Codice = static_cast<qint16>(500 + z);
        rec->ZoneBrisko[z].Descrizione = QStringLiteral("zona %1").arg(z);
    }
    // Zone 3 gets room for two elements. Element 1 is left free, and the stored row is that of
    // element 2.
    NewElementoZona(3, 2, *rec);
    ImpostaSensore(rec->ZoneBrisko[3].Elementi[2], "barriera", 1);
    NewElementiAttuazioni(2, 3, *rec);
    rec->Attuazioni[2].Codice = 77;
    // Libero 0 marks the element as defined; elements 1 and 2 of the group are left free.
    rec->Attuazioni[2].Elementi[3].Libero = 0;
    rec->Attuazioni[2].Elementi[3].Descrizione = QStringLiteral("apertura");
    rec->Attuazioni[2].Elementi[3].Auto.Aggiungi({5, 0, 0, 0, 0});
    rec->Attuazioni[2].Elementi[3].NumAuto = 1;
    rec->TrasmDevice[4].abilitato = -1;
    ASSERT_TRUE(SavePeriferica(*rec));

    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Sensori WHERE CodPeriferica = 20 AND Slot = -3 AND NumSensore = 2"), 1);
    // Zones of this type belong to no line and are stored with line number 0.
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Zone WHERE codperiferica = 20 AND numlinea = 0"), 3);
    const auto letta = Letta(1, 20);
    // Elements 1 and 2 of group 2 were never defined: the group comes back
    // with its defined element only as the last one it holds.
    EXPECT_EQ(*letta, *rec);
}

TEST_F(ArchivioPeriferiche, ZonaTipo11CancellataPortaViaIlSuoRigoEISuoiElementi)
{
    auto rec = Nuova(1, 21, 11);
    NewZona(2, *rec);
    rec->ZoneBrisko[1].Codice = 11;
    rec->ZoneBrisko[2].Codice = 12;
    NewElementoZona(1, 1, *rec);
    ImpostaSensore(rec->ZoneBrisko[1].Elementi[1], "a", 1);
    SavePeriferica(*rec);
    // Numero -1 marks the zone as deleted. With its element count at 0, the next save removes the
    // zone's row and the row of the element it held, and leaves zone 2 alone.
    rec->ZoneBrisko[1].Numero = -1;
    rec->ZoneBrisko[1].NumElementi = 0;
    SavePeriferica(*rec);
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Zone WHERE codperiferica = 21"), 1);
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Sensori WHERE codperiferica = 21"), 0);
}

TEST_F(ArchivioPeriferiche, SensoreCancellatoVieneTolto)
{
    auto rec = Nuova(1, 4, 0);
    // Room for five sensors, but four are filled in: the free fifth gets no row, hence the count
    // of 4.
    NewSensore(5, *rec);
    for (int n = 1; n <= 4; ++n)
        ImpostaSensore(rec->Sensori[n], QStringLiteral("s%1").arg(n), 1);
    SavePeriferica(*rec);
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Sensori WHERE CodPeriferica = 4"), 4);
    clearsensore(4, rec->Sensori[4]);
    // The mark that makes the save delete the row. It is set after clearsensore, which is given
    // the number 4; a free sensor otherwise keeps its own number.
    rec->Sensori[4].NumSensore = -1;
    SavePeriferica(*rec);
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Sensori WHERE CodPeriferica = 4"), 3);
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Sensori WHERE CodPeriferica = 4 AND NumSensore = 4"), 0);

    // An input of a conventional card set free keeps its row.
    auto tavelo = Nuova(1, 5, 6);
    ImpostaSensore(tavelo->Slot[1].Ingressi[2], "x", 1);
    SavePeriferica(*tavelo);
    clearsensore(2, tavelo->Slot[1].Ingressi[2]);
    SavePeriferica(*tavelo);
    EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Sensori WHERE CodPeriferica = 5 AND Slot = 1"), 1);
}

// Rows written straight into a server database, to read them back.
class RigheDirette : public ArchivioPeriferiche {
protected:
    // The database is made up front because these tests insert rows before any load, which would
    // otherwise create it. The base set-up comes first, as it provides the folder.
    void SetUp() override
    {
        ArchivioPeriferiche::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), kDB01, QStringLiteral("datatres"));
    }

    void Esegui(const QString& sql, const QVariantList& parametri = {})
    {
        Apri(kDB01).Execute(sql, parametri);
    }

    // The type is a QVariant so that a test can store NULL by passing an empty one.
    void Periferica(int codice, const QVariant& tipo)
    {
        Esegui("INSERT INTO Periferiche (codPeriferica, descrizione, tipo) VALUES (?, ?, ?)",
               {codice, QStringLiteral("P%1").arg(codice), tipo});
    }

    // colonne must begin with a comma and name as many columns as altri has values. With {12, 5}
    // and ", Settore, Zona" the statement binds seven values: the five numbers and those two.
    // Ntipo is fixed at 1, so each row describes a defined sensor.
    void Sensore(int codice, int slot, int linea, int modulo, int numero, const QVariantList& altri = {},
                 const QString& colonne = {})
    {
        Esegui("INSERT INTO Sensori (CodPeriferica, Slot, Linea, Modulo, NumSensore, Ntipo" + colonne
                   + ") VALUES (?, ?, ?, ?, ?, 1" + QString(", ?").repeated(static_cast<int>(altri.size())) + ")",
               QVariantList{codice, slot, linea, modulo, numero} + altri);
    }
};

TEST_F(RigheDirette, RegoleDiLetturaDelleRighe)
{
    Periferica(1, 1);
    Periferica(2, 3);
    // Sector 33 is beyond the last one, 32, and must not upset the reading of sector 2.
    Esegui("INSERT INTO Settori (CodPeriferica, NumSettore, Descrizione) VALUES (1, 33, 'oltre'), (1, 2, 'due')");
    Sensore(1, 0, 0, 0, 1, {12, 5}, ", Settore, Zona");
    // A sector or zone out of range reads as 1: here 40 and 100, in the next row 0 and 0. The 12
    // and 5 above are kept.
    Sensore(1, 0, 0, 0, 2, {40, 100}, ", Settore, Zona");
    Sensore(1, 0, 0, 0, 3, {0, 0}, ", Settore, Zona");
    // Maps are read up to the first empty one. Sensor 5 has no first map and so loses its second;
    // sensor 6 keeps the first and loses the third, which follows a gap.
    Sensore(1, 0, 0, 0, 5, {QVariant(), QStringLiteral("m2.bmp")}, ", Mappa1, Mappa2");
    Sensore(1, 0, 0, 0, 6, {QStringLiteral("m1.bmp"), 7, QVariant(), QStringLiteral("m3.bmp")},
            ", Mappa1, MappaTop1, Mappa2, Mappa3");
    Sensore(1, -2, 0, 0, 1);
    Esegui("INSERT INTO Slot (CodPeriferica, NumSlot, descrizione) VALUES (2, 8, 'otto'), (2, 1, ' uno ')");
    // Of these three rows only slot 3, input 8 is taken: input 9 exceeds the eight of a card, and
    // slot 9 the seven cards.
    Sensore(2, 2, 0, 0, 9);
    Sensore(2, 9, 0, 0, 1);
    Sensore(2, 3, 0, 0, 8);
    // Only the last row names a valid slot and line. Its zone number 4 becomes the line's zone
    // count, and its name is trimmed.
    Esegui("INSERT INTO Zone (codperiferica, numslot, numlinea, numzona, descrizione) VALUES "
           "(2, 0, 0, 1, 'a'), (2, 1, 3, 1, 'b'), (2, 1, 1, 4, ' quattro ')");

    const auto p1 = Letta(1, 1);
    EXPECT_EQ(p1->Settori[2].Descrizione, "due");
    // The highest stored number sets the count. Number 4 has no row, so it comes back free but
    // still numbered 4.
    EXPECT_EQ(p1->NumSensori, 6);
    EXPECT_EQ(p1->Sensori[1].Settore, 12);
    EXPECT_EQ(p1->Sensori[1].Zona, 5);
    EXPECT_EQ(p1->Sensori[2].Settore, 1);
    EXPECT_EQ(p1->Sensori[2].Zona, 1);
    EXPECT_EQ(p1->Sensori[3].Settore, 1);
    EXPECT_EQ(p1->Sensori[3].Zona, 1);
    EXPECT_TRUE(p1->Sensori[4].Libero());
    EXPECT_EQ(p1->Sensori[4].NumSensore, 4);
    EXPECT_TRUE(p1->Sensori[5].Mappa[2].isEmpty());
    EXPECT_EQ(p1->Sensori[6].Mappa[1], "m1.bmp");
    EXPECT_EQ(p1->Sensori[6].MappaTop[1], 7);
    EXPECT_TRUE(p1->Sensori[6].Mappa[3].isEmpty());

    const auto p2 = Letta(1, 2);
    EXPECT_EQ(p2->Slot[1].Descrizione, "uno");
    EXPECT_EQ(p2->Slot[3].Ingressi[8].NTipo, 1);
    for (int s = 1; s <= 7; ++s)
        for (int j = 1; j <= 8; ++j)
            EXPECT_EQ(p2->Slot[s].Ingressi[j].NTipo, s == 3 && j == 8 ? 1 : -1) << s << "/" << j;
    EXPECT_EQ(p2->Slot[1].Linee[1].NumZone, "4");
    EXPECT_EQ(p2->Slot[1].Linee[1].NomiZone[4], "quattro");
    EXPECT_EQ(p2->NumZoneBrisko, 0);
}

TEST_F(RigheDirette, TipoNullLeggeTipoZeroConSettoreZeroAttivo)
{
    Esegui("INSERT INTO Periferiche (codPeriferica, descrizione, tipo, Ausiliare1) VALUES (8, 'x', NULL, '1')");
    const auto rec = Letta(1, 8);
    EXPECT_EQ(rec->Tipo, 0);
    EXPECT_EQ(rec->Settori[0].Attivo, -1);
    EXPECT_EQ(rec->NumSlot, 0);
    // The single character '1' sets the first field to -1 and leaves the others at 0. It does not
    // switch on the auxiliary inputs as a whole.
    EXPECT_EQ(rec->Ausiliari[1], (TAusiliare{-1, 0, 0, 0}));
    EXPECT_EQ(rec->IngressiAusiliari, 0);
}

// In the older layout the sectors were numbered columns of Periferiche. The first load creates the
// Settori table and copies them over.
TEST_F(RigheDirette, SenzaTabellaSettoriLaCreaERiversaIVecchiSettori)
{
    Esegui("DROP TABLE Settori");
    for (int n = 1; n <= 8; ++n) {
        Esegui(QStringLiteral("ALTER TABLE Periferiche ADD COLUMN Settore%1 TEXT").arg(n));
        Esegui(QStringLiteral("ALTER TABLE Periferiche ADD COLUMN coduso%1 TEXT").arg(n));
        Esegui(QStringLiteral("ALTER TABLE Periferiche ADD COLUMN Attivo%1 BIT").arg(n));
        Esegui(QStringLiteral("ALTER TABLE Periferiche ADD COLUMN Note%1 TEXT").arg(n));
        // The first sector has no numbered map columns: its position comes from the plain
        // MappaTop, checked below with the value 11.
        if (n > 1) {
            Esegui(QStringLiteral("ALTER TABLE Periferiche ADD COLUMN MappaTop%1 REAL").arg(n));
            Esegui(QStringLiteral("ALTER TABLE Periferiche ADD COLUMN MappaLeft%1 REAL").arg(n));
        }
    }
    struct Caso { int codice; QVariant tipo; int righe; };
    // The expected row count depends on the type: 8 for types 1, 2 and 9, 4 for type 10, 32 for
    // types 7 and 8, and none for types 0, 3 and NULL.
    const Caso casi[] = {{1, 1, 8}, {2, 2, 8}, {3, 9, 8}, {4, 10, 4}, {5, 7, 32}, {6, 8, 32}, {7, 0, 0}, {8, 3, 0}, {9, QVariant(), 0}};
    for (const Caso& c : casi)
        Periferica(c.codice, c.tipo);
    Esegui("UPDATE Periferiche SET Settore2 = 'Uffici', coduso2 = '1010', Attivo2 = -1, Note2 = 'n2', "
           "MappaTop2 = 5, MappaLeft2 = 6, MappaTop = 11, Settore1 = 'Ingresso' WHERE codPeriferica = 1");

    // Reading one peripheral converts the whole database: the counts below hold for all nine,
    // though only number 1 has been loaded.
    const auto rec = Letta(1, 1);
    ASSERT_TRUE(Apri(kDB01).EsisteTabella("Settori"));
    for (const Caso& c : casi)
        EXPECT_EQ(Conta(kDB01, "SELECT COUNT(*) FROM Settori WHERE CodPeriferica = ?", {c.codice}), c.righe) << c.codice;
    EXPECT_EQ(rec->Settori[2].Descrizione, "Uffici");
    EXPECT_EQ(rec->Settori[2].CodiceUso, "1010");
    EXPECT_EQ(rec->Settori[2].Attivo, -1);
    EXPECT_EQ(rec->Settori[2].NoteSett, "n2");
    EXPECT_EQ(rec->Settori[2].MappaTop, 5);
    EXPECT_EQ(rec->Settori[2].MappaLeft, 6);
    EXPECT_EQ(rec->Settori[1].Descrizione, "Ingresso");
    EXPECT_EQ(rec->Settori[1].MappaTop, 11);
    // A sector whose old description was empty gets language text 132 and its number.
    EXPECT_EQ(rec->Settori[3].Descrizione, TestiLingua::Istanza().Testo(132) + " 3");
    // The old columns end at sector 8, so sector 20 of a 32-sector type can only have default
    // values.
    EXPECT_EQ(Letta(1, 5)->Settori[20].CodiceUso, "1111");
}

TEST_F(RigheDirette, SenzaColonneDeiReleLeAggiungeAllaPrimaLettura)
{
    for (const char* c : {"AbilitaReleCentrale", "AbilitaReleCentrale1", "AbilitaReleCentrale2"})
        Esegui(QStringLiteral("ALTER TABLE Periferiche DROP COLUMN %1").arg(QLatin1String(c)));
    Periferica(1, 0);
    Periferica(2, 1);
    Periferica(3, 0);
    // Loading the server's list also adds the three missing columns. The list is filled from index
    // 1.
    LoadPerifericheServer(1);
    EXPECT_EQ(gNumTotalePeriferiche, 3);
    const QStringList colonne = Apri(kDB01).Colonne("Periferiche");
    for (const char* c : {"AbilitaReleCentrale", "AbilitaReleCentrale1", "AbilitaReleCentrale2"})
        EXPECT_TRUE(colonne.contains(QLatin1String(c))) << c;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(gListaTotalePeriferiche[i].CodPeriferica, i);
    EXPECT_EQ(gListaTotalePeriferiche[2].Tipo, 1);
    // Writing to an added column and reading it back shows that it is really in use, not just
    // present.
    Esegui("UPDATE Periferiche SET AbilitaReleCentrale1 = -1 WHERE codPeriferica = 3");
    EXPECT_EQ(Letta(1, 3)->AbilitaReleCentrale1, -1);
}

TEST_F(ArchivioPeriferiche, StampDellaPeriferica)
{
    auto rec = Nuova(1, 9, 0);
    rec->UltimaModifica = QStringLiteral("08:15:0001022024");
    // With 0 the stamp is stored as the record has it; with -1, further down, a new one is made,
    // put in the record and stored. Peripheral 9 itself is never saved, so its stamp is found
    // without a row in the server database.
    SaveModificaPeriferica(*rec, 0);
    EXPECT_EQ(Letta(1, 9)->UltimaModifica, "08:15:0001022024");
    // The same number on another server does not share the stamp.
    EXPECT_EQ(Letta(2, 9)->UltimaModifica, "11:11:1100000000");
    Apri("Modifica.mdb").Execute("INSERT INTO Periferiche (ServId, codPeriferica, UltimaModifica) VALUES (1, 10, NULL)");
    EXPECT_EQ(Letta(1, 10)->UltimaModifica, "11:11:1100000000");

    SaveModificaPeriferica(*rec, -1);
    EXPECT_NE(rec->UltimaModifica, "08:15:0001022024");
    EXPECT_EQ(rec->UltimaModifica.size(), 16);
    EXPECT_EQ(Letta(1, 9)->UltimaModifica, rec->UltimaModifica);
    // The new stamp replaced the old row instead of adding a second one.
    EXPECT_EQ(Conta("Modifica.mdb", "SELECT COUNT(*) FROM Periferiche WHERE ServId = 1 AND codPeriferica = 9"), 1);
}

TEST_F(ArchivioPeriferiche, ColonnaStampTroppoStrettaSiAllargaTenendoGliStamp)
{
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("Modifica.mdb"));
    Database db = Apri("Modifica.mdb");
    db.Execute("DROP TABLE Periferiche");
    // Ten characters cannot hold a 16-character stamp, so saving has to widen the column and carry
    // the existing row over.
    db.Execute("CREATE TABLE Periferiche (ServId INTEGER, codPeriferica INTEGER, UltimaModifica TEXT(10))");
    db.Execute("INSERT INTO Periferiche VALUES (1, 1, '12:00:00')");
    // Closed before the save below, which has to change this same table.
    db.Chiudi();

    auto rec = Nuova(1, 2, 0);
    rec->UltimaModifica = QStringLiteral("09:30:0015032024");
    SaveModificaPeriferica(*rec, 0);
    EXPECT_EQ(Letta(1, 2)->UltimaModifica, "09:30:0015032024");
    EXPECT_EQ(Valore("Modifica.mdb", "SELECT UltimaModifica FROM Periferiche WHERE codPeriferica = 1").toString(), "12:00:00");
    EXPECT_FALSE(LogContiene({"SaveModificaPeriferica"}));
}

} // namespace
} // namespace velkor
