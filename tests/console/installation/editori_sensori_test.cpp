/*
 * Checks the functions behind the point editors without opening a window: proposed numbers, row
 * texts, accepted or refused input, and the growth of arrays. They work on the global
 * gPerifericaEdit and on the g...Edit indexes that say which sensor, zone, slot, line or module is
 * open, so each test sets the type first and then reads back both the return value and those
 * globals. An entry counts as used once its NTipo is 0 or more, which is why the tests write NTipo
 * after creating one. The last fixture adds a database, to save the working copy and load it
 * again.
 */
#include "console/installation/editori_sensori.h"

#include "common/testi_lingua.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/sensore.h"
#include "tests/console/installation/prova_registrazione.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace velkor {
namespace {

// The rules of the point editors, on the working copy of the peripheral editor.
class EditoriSensoriTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPerifericaEdit();
        ResetEditoriSensori();
        // Each test starts from a blank peripheral 1 of server 1 rather than from what the reset
        // leaves.
        clearperiferica(1, 1, gPerifericaEdit);
    }
    void TearDown() override
    {
        ResetPerifericaEdit();
        ResetEditoriSensori();
    }

    // Own sensors `numeri` of a peripheral of type `tipo`, described "S<n>".
    static void Sensori(qint16 tipo, std::initializer_list<int> numeri, qint16 settore = 1)
    {
        gPerifericaEdit.Tipo = tipo;
        for (int n : numeri) {
            NewSensore(static_cast<qint16>(n), gPerifericaEdit);
            // The reference is taken after NewSensore, which may enlarge the array to reach number
            // n.
            TSensore& s = gPerifericaEdit.Sensori[n];
            // Marks the entry as used; left free, it would be missing from the rows and its number
            // could be proposed again.
            s.NTipo = 0;
            s.Settore = settore;
            s.Descrizione = QStringLiteral("S%1").arg(n);
        }
    }

    // Gives the dato of the row that sorts last, or 0 when there are no rows. It sorts a copy, so
    // the caller's list keeps its order.
    static qint16 UltimoDato(const QList<RigaEditor>& righe)
    {
        // The peripheral editor's list sorts its rows by text.
        QList<RigaEditor> ordinate = righe;
        std::sort(ordinate.begin(), ordinate.end(), [](const RigaEditor& a, const RigaEditor& b) { return a.testo < b.testo; });
        return ordinate.isEmpty() ? 0 : ordinate.last().dato;
    }

    static QString Testo(qint16 n) { return TestiLingua::Istanza().Testo(n); }
};

TEST_F(EditoriSensoriTest, LaPropostaSegueLUltimaRigaOPrendeIlPrimoLibero)
{
    std::vector<int> tutti;
    for (int n = 1; n <= 99; ++n)
        tutti.push_back(n);
    struct Caso {
        std::vector<int> numeri;
        qint16 attesa;
    };
    // No rows give 0, so 1 is proposed; a last row of 7 gives 8. After 99 there is no next number,
    // so the first gap is taken, 3 in the third row, and 100 comes out when 1 to 99 are all used.
    const Caso casi[] = {
        {{}, 1},
        {{1, 2, 7}, 8},
        {{1, 2, 4, 99}, 3},
        {tutti, 100},
    };
    for (const Caso& c : casi) {
        clearperiferica(1, 1, gPerifericaEdit);
        gPerifericaEdit.Tipo = 0;
        for (int n : c.numeri)
            Sensori(0, {n});
        EXPECT_EQ(NuovoNumSensore(UltimoDato(RigheListaSensori(false))), c.attesa) << c.numeri.size();
        // The proposal is also stored as the number being edited, not just returned.
        EXPECT_EQ(gNumSensoreEdit, c.attesa);
    }
}

TEST_F(EditoriSensoriTest, LeRigheDeiSensoriSeguonoTipoESettore)
{
    struct Caso {
        qint16 tipo;
        qint16 settore;
        bool perSettore;
        const char* riga;
    };
    // Type 0 shows no sector. Types 8 and 9 write the sensor on three digits instead of two, and
    // type 8 also pads the sector to two; perSettore swaps the two numbers so that a sort by text
    // groups the sectors.
    const Caso casi[] = {
        {0, 1, false, " 07 S7"},
        {1, 3, false, " 07 - 3 S7"},
        {1, 3, true, " 3 - 07 S7"},
        {8, 5, false, " 007 - 05 S7"},
        {8, 12, true, " 12 - 007 S7"},
        {9, 5, false, " 007 - 5 S7"},
    };
    for (const Caso& c : casi) {
        clearperiferica(1, 1, gPerifericaEdit);
        Sensori(c.tipo, {7}, c.settore);
        const QList<RigaEditor> righe = RigheListaSensori(c.perSettore);
        ASSERT_EQ(righe.size(), 1) << c.tipo;
        EXPECT_EQ(righe[0].testo, QString::fromLatin1(c.riga)) << c.tipo;
        EXPECT_EQ(righe[0].dato, 7);
    }
}

TEST_F(EditoriSensoriTest, IlPromptAccettaSoloUnNumeroLiberoNelLimite)
{
    Sensori(7, {4});
    struct Caso {
        qint16 numero;
        bool accettato;
    };
    // On type 7 the number 512 is the last accepted; 0, 513 and 600 are out of range and 4 is
    // taken. The accepted number comes last because the checks after the loop read the state it
    // leaves.
    for (const Caso c : {Caso{0, false}, Caso{513, false}, Caso{4, false}, Caso{600, false}, Caso{512, true}}) {
        // Set to a value other than 0 before each call, so that the 0 found after the loop can
        // only come from the accepted number.
        gZonaEdit = 3;
        EXPECT_EQ(AccettaNumeroSensore(c.numero), c.accettato) << c.numero;
    }
    EXPECT_EQ(gNumSensoreEdit, 512);
    EXPECT_EQ(gZonaEdit, 0);
    // The array grew to the number, every new entry free.
    EXPECT_EQ(gPerifericaEdit.NumSensori, 512);
    EXPECT_TRUE(gPerifericaEdit.Sensori[512].Libero());
    // Growing to 512 adds no rows: only sensor 4 is in use, and free entries are not listed.
    EXPECT_EQ(RigheListaSensori(false).size(), 1);
}

TEST_F(EditoriSensoriTest, IlSettoreRestaNeiLimitiDelTipo)
{
    struct Caso {
        qint16 tipo;
        qint16 settore;
        qint16 atteso;
        int cifre;
    };
    // A sector out of range becomes 1 and is not cut to the limit: on type 1 the value 8 stays,
    // while 9 gives 1. The digits follow the type, two for types 7 and 8 and one for types 1 and
    // 10.
    const Caso casi[] = {
        {1, 9, 1, 1}, {1, 8, 8, 1}, {7, 32, 32, 2}, {8, 33, 1, 2}, {7, 0, 1, 2}, {10, 5, 1, 1},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(SettoreAmmesso(c.settore, c.tipo), c.atteso) << c.tipo << " " << c.settore;
        EXPECT_EQ(CifreSettore(c.tipo), c.cifre) << c.tipo;
    }
}

TEST_F(EditoriSensoriTest, IlPromptDelleZoneRifiutaCodiciDoppiEOltre654)
{
    gPerifericaEdit.Tipo = 11;
    ASSERT_EQ(RegistraZonaBrisko(5, QStringLiteral("Ingresso"), true), EsitoPrompt::Accettato);
    // Code 12 takes position 2 and becomes the open zone, the one a later call with nuova false
    // will change.
    ASSERT_EQ(RegistraZonaBrisko(12, QStringLiteral("Cortile"), true), EsitoPrompt::Accettato);
    struct Caso {
        qint16 codice;
        bool nuova;
        EsitoPrompt esito;
    };
    // A code already present is refused for a new zone, while 0 and 9999 are ignored, a different
    // result. The last row edits the open zone, so meeting its own code 12 is not a duplicate.
    const Caso casi[] = {
        {12, true, EsitoPrompt::Rifiutato},
        {0, true, EsitoPrompt::Ignorato},
        {9999, true, EsitoPrompt::Ignorato},
        {12, false, EsitoPrompt::Accettato},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RegistraZonaBrisko(c.codice, QStringLiteral("Retro"), c.nuova), c.esito) << c.codice;
    // The open zone kept its code and position, with its new description.
    EXPECT_EQ(gPerifericaEdit.NumZoneBrisko, 2);
    EXPECT_EQ(gZonaEdit, 2);
    EXPECT_EQ(gPerifericaEdit.ZoneBrisko[2].Codice, 12);
    EXPECT_EQ(gPerifericaEdit.ZoneBrisko[2].Descrizione, QStringLiteral("Retro"));

    // Codes from 100 up cannot meet 5 or 12, so each call adds one zone until the table is full.
    for (qint16 c = 100; gPerifericaEdit.NumZoneBrisko < kMaxZoneBrisko; ++c)
        ASSERT_EQ(RegistraZonaBrisko(c, QString(), true), EsitoPrompt::Accettato);
    // The code itself is not the reason for the refusal, since AccettaElemento takes 9000 just
    // below; the full table is.
    EXPECT_EQ(RegistraZonaBrisko(9000, QString(), true), EsitoPrompt::Rifiutato);
    EXPECT_EQ(gPerifericaEdit.NumZoneBrisko, kMaxZoneBrisko);
    // An element of a new zone code creates the zone entry anyway.
    EXPECT_TRUE(AccettaElemento(1, 9000));
    EXPECT_EQ(gPerifericaEdit.NumZoneBrisko, kMaxZoneBrisko + 1);
}

TEST_F(EditoriSensoriTest, LElementoDiUnaZonaNuovaCreaLaZona)
{
    gPerifericaEdit.Tipo = 11;
    ASSERT_EQ(RegistraZonaBrisko(7, QStringLiteral("Sala"), true), EsitoPrompt::Accettato);
    // The arguments are the element and the zone code. Code 30 is unknown, so a zone without a
    // description is added at position 2 and both it and element 3 become the open ones.
    EXPECT_TRUE(AccettaElemento(3, 30));
    EXPECT_EQ(gPerifericaEdit.NumZoneBrisko, 2);
    EXPECT_EQ(gPerifericaEdit.ZoneBrisko[2].Codice, 30);
    EXPECT_TRUE(gPerifericaEdit.ZoneBrisko[2].Descrizione.isEmpty());
    EXPECT_EQ(gZonaEdit, 2);
    EXPECT_EQ(gNumSensoreEdit, 3);
    EXPECT_EQ(gPerifericaEdit.ZoneBrisko[2].Elementi[3].Descrizione, Testo(696));

    // Out of range or an element in use is refused.
    gPerifericaEdit.ZoneBrisko[2].Elementi[3].NTipo = 0;
    // In order: an element in use, the element numbers 0 and 100 outside the range, and the zone
    // codes 0 and 9999.
    const std::pair<qint16, qint16> rifiutati[] = {{3, 30}, {0, 7}, {100, 7}, {1, 0}, {1, 9999}};
    for (const auto& [e, z] : rifiutati)
        EXPECT_FALSE(AccettaElemento(e, z)) << e << " " << z;

    // A zone deleted in this editing comes back with an element.
    gPerifericaEdit.ZoneBrisko[1].Numero = -1;
    EXPECT_TRUE(AccettaElemento(3, 7));
    EXPECT_EQ(gPerifericaEdit.ZoneBrisko[1].Numero, 1);
}

TEST_F(EditoriSensoriTest, LeRigheDiZoneElementiEAttuazioni)
{
    gPerifericaEdit.Tipo = 11;
    ASSERT_EQ(RegistraZonaBrisko(7, QStringLiteral("Sala"), true), EsitoPrompt::Accettato);
    ASSERT_TRUE(AccettaElemento(3, 7));
    gPerifericaEdit.ZoneBrisko[1].Elementi[3].NTipo = 2;
    gPerifericaEdit.ZoneBrisko[1].Elementi[3].Descrizione = QStringLiteral("Porta");
    ASSERT_TRUE(AccettaAttuazione(3, 7));
    EXPECT_EQ(gPerifericaEdit.Attuazioni[1].Elementi[3].Descrizione, Testo(696) + QStringLiteral(" 3"));
    // Actuations mark their use with Libero at 0, where elements and sensors use NTipo.
    gPerifericaEdit.Attuazioni[1].Elementi[3].Libero = 0;
    gPerifericaEdit.Attuazioni[1].Elementi[3].Descrizione = QStringLiteral("Sirena");

    EXPECT_EQ(RigheListaZoneBrisko().value(0).testo, QStringLiteral("0007 Sala"));
    EXPECT_EQ(RigheListaElementi().value(0).testo, QStringLiteral("0007 - 003 Porta"));
    // The row's dato is the position of the zone, not the element, so the element number has to
    // come from the text.
    EXPECT_EQ(RigheListaElementi().value(0).dato, 1);
    EXPECT_EQ(RigheListaAttuazioni().value(0).testo, QStringLiteral("0007 - 03 Sirena"));
    // The element's number is read back from characters 8..10 of its row.
    EXPECT_EQ(RigheListaElementi().value(0).testo.mid(7, 3), QStringLiteral("003"));

    // A deleted zone leaves the lists with its elements.
    gPerifericaEdit.ZoneBrisko[1].Numero = -1;
    EXPECT_TRUE(RigheListaZoneBrisko().isEmpty());
    EXPECT_TRUE(RigheListaElementi().isEmpty());
}

TEST_F(EditoriSensoriTest, IlCodiceDellaSchedaEDueMinuscoleOCifre)
{
    const std::pair<const char*, bool> casi[] = {
        {"b2", true}, {"a0", true}, {"zz", true}, {"B2", false}, {"b", false}, {"b.", false}, {"b23", false}, {"", false},
    };
    for (const auto& [codice, valido] : casi)
        EXPECT_EQ(CodEpromValido(QString::fromLatin1(codice)), valido) << codice;
    // The slot letter goes before the two-character code to form the board's name; type 4 has no
    // letter and gives an empty string.
    EXPECT_EQ(LetteraTipoSlot(3) + QStringLiteral("b2"), QStringLiteral("lb2"));
    EXPECT_EQ(LetteraTipoSlot(0), QStringLiteral("i"));
    EXPECT_TRUE(LetteraTipoSlot(4).isEmpty());
}

TEST_F(EditoriSensoriTest, IModuliElencanoPerNumeroOPerZona)
{
    gPerifericaEdit.Tipo = 3;
    gPerifericaEdit.NumSlot = 1;
    clearslot(1, gPerifericaEdit.Slot[1]);
    gSlotEdit = 1;
    gLineaEdit = 2;
    for (qint16 n : {1, 2, 7}) {
        NewSensoreAna(n, 1, 2, 1, gPerifericaEdit);
        TSensore& s = ModuloEdit(1)->Sensori[n];
        s.NTipo = 0;
        // Point 7 has the highest number and the highest zone, so it is the third row in both
        // orders.
        s.Zona = n == 7 ? 3 : 1;
        s.Descrizione = QStringLiteral("P%1").arg(n);
    }
    EXPECT_EQ(RigheModulo(*ModuloEdit(1), false).value(2).testo, QStringLiteral("07 - 03 P7"));
    EXPECT_EQ(RigheModulo(*ModuloEdit(1), true).value(2).testo, QStringLiteral("03 - 07 P7"));
    EXPECT_EQ(NuovoNumSensoreModulo(*ModuloEdit(1), 7), 8);
    EXPECT_EQ(NuovoNumSensoreModulo(*ModuloEdit(1), 0), 1);
    // A module with no points starts from 1, whatever module 1 holds.
    EXPECT_EQ(NuovoNumSensoreModulo(*ModuloEdit(2), 0), 1);

    // The number prompt on a module grows that module.
    gModuloEdit = 1;
    EXPECT_FALSE(AccettaNumeroSensore(7));
    EXPECT_TRUE(AccettaNumeroSensore(20));
    EXPECT_EQ(ModuloEdit(1)->Num, 20);
    EXPECT_EQ(gPerifericaEdit.NumSensori, 0);

    // Past 99: the first free number, or 100 when every number is used.
    for (qint16 n = 1; n <= 99; ++n) {
        NewSensoreAna(n, 1, 2, 1, gPerifericaEdit);
        // Only 40 is left free, so the search after 99 has a single possible answer.
        ModuloEdit(1)->Sensori[n].NTipo = n == 40 ? -1 : 0;
    }
    EXPECT_EQ(NuovoNumSensoreModulo(*ModuloEdit(1), 99), 40);
    ModuloEdit(1)->Sensori[40].NTipo = 0;
    EXPECT_EQ(NuovoNumSensoreModulo(*ModuloEdit(1), 99), 100);

    // Zone names: zone 12 of a line with names for 1..3.
    TLineaAna& linea = gPerifericaEdit.Slot[1].Linee[2];
    // The count of zones is kept as text, so it goes from "3" to "12" when zone 12 is named; the
    // names added between them, such as 7, stay empty.
    linea.NumZone = QStringLiteral("3");
    linea.NomiZone.Ridimensiona(3);
    EXPECT_TRUE(NominaZonaLinea(12, QStringLiteral("Magazzino")));
    EXPECT_EQ(linea.NumZone, QStringLiteral("12"));
    EXPECT_EQ(linea.NomiZone[12], QStringLiteral("Magazzino"));
    EXPECT_TRUE(linea.NomiZone[7].isEmpty());
}

// The working copy saved and read back.
class ZoneSalvateTest : public prova::ProvaRegistrazione {};

// Saves three zones, deletes the first, saves again and reloads. The record must lose zone 5, and
// a further save and reload must leave the two others as they are.
TEST_F(ZoneSalvateTest, UnaZonaCancellataNonTornaAllaRilettura)
{
    NuovaPerifericaEdit(1);
    gPerifericaEdit.Tipo = 11;
    gPerifericaEdit.Descrizione = QStringLiteral("Magazzino");
    for (qint16 codice : {5, 7, 9}) {
        ASSERT_EQ(RegistraZonaBrisko(codice, QStringLiteral("Z%1").arg(codice), true), EsitoPrompt::Accettato);
        ASSERT_TRUE(AccettaElemento(1, codice));
        // gZonaEdit still points to the zone just registered; the type makes its element used, so
        // that it counts among the listed ones.
        gPerifericaEdit.ZoneBrisko[gZonaEdit].Elementi[1].NTipo = 0;
    }
    ASSERT_TRUE(RegistraPerifericaEdit());

    // The lower zone deleted, as the peripheral editor's delete button does.
    gPerifericaEdit.ZoneBrisko[1].Numero = -1;
    gPerifericaEdit.ZoneBrisko[1].NumElementi = 0;
    ASSERT_TRUE(RegistraPerifericaEdit());

    // Loaded into a separate object and then copied over the working copy, so the rows below come
    // from the database and not from what was being edited.
    TPeriferica letta;
    LoadPeriferica(1, 1, letta);
    gPerifericaEdit = letta;
    QStringList zone;
    for (const RigaEditor& r : RigheListaZoneBrisko())
        zone << r.testo;
    EXPECT_EQ(zone, (QStringList{"0007 Z7", "0009 Z9"}));
    // One element for each of the zones 7 and 9; the element of the deleted zone has gone with it.
    EXPECT_EQ(RigheListaElementi().size(), 2);

    // Saved again and read again, still two zones.
    ASSERT_TRUE(RegistraPerifericaEdit());
    TPeriferica ancora;
    LoadPeriferica(1, 1, ancora);
    gPerifericaEdit = ancora;
    EXPECT_EQ(RigheListaZoneBrisko().size(), 2);
}

} // namespace
} // namespace velkor
