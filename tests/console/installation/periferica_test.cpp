/*
 * Tests the in-memory peripheral record: how it is cleared, how its tables grow, how it is copied,
 * and what limits its type sets. Most cases start from clearperiferica, change a few fields, then
 * call a New... function or CopyPeriferica and read the result back. Tables count from 1, and
 * several keep their number of valid entries in a separate field, so a count can be 0 while the
 * array still holds old entries. Flags are stored as -1 for set and 0 for clear. The last tests
 * check that relays, devices, sectors, cards and remote controls are held only once used, yet read
 * as cleared before that.
 */
#include "console/installation/periferica.h"
#include "common/testo_acceleratore.h"

#include "common/errore.h"
#include "common/testi_lingua.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

// Looks the text up at each call, so expected strings follow whatever language is set at that
// moment instead of being fixed in the tests.
QString Testo(int n)
{
    return TestiLingua::Istanza().Testo(static_cast<qint16>(n));
}

TEST(PerifericaAzzerata, HaIValoriDiUnaPerifericaNuova)
{
    TPeriferica rec;
    clearperiferica(3, 12, rec);
    EXPECT_EQ(rec.ServId, 3);
    EXPECT_EQ(rec.CodPeriferica, 12);
    // The description ends with server and code joined by a dash, here 3-12. Text 90 goes through
    // SenzaAcceleratore first, unlike the other labels in this test.
    EXPECT_EQ(rec.Descrizione, SenzaAcceleratore(Testo(90)) + " 3-12");
    EXPECT_EQ(rec.CodiceUso, "1111");
    EXPECT_EQ(rec.Tipo, 0);
    EXPECT_EQ(rec.NumSlot, 0);
    EXPECT_EQ(rec.NumSensori, 0);
    // Sector 0 starts active while sectors 1 to kMaxSettori start inactive, which suits a cleared
    // record: its type is 0, a type without sectors.
    EXPECT_EQ(rec.Settori[0].Attivo, -1);
    for (int n = 1; n <= kMaxSettori; ++n) {
        EXPECT_EQ(rec.Settori[n].Attivo, 0) << n;
        EXPECT_EQ(rec.Settori[n].Descrizione, Testo(132) + " " + QString::number(n));
        EXPECT_EQ(rec.Settori[n].CodiceUso, "1111");
    }
    EXPECT_EQ(rec.MappaTop, 100);
    EXPECT_EQ(rec.MappaLeft, 100);
    EXPECT_EQ(rec.UltimaModifica, "00:00:0000000000");
    // Each remote control has a text of its own, numbered 145 plus its index: 146 for the first,
    // 150 for the fifth. Relays and devices share one label followed by their number.
    EXPECT_EQ(rec.ListaTelecomandi[1].Descrizione, Testo(146));
    EXPECT_EQ(rec.ListaTelecomandi[5].Descrizione, Testo(150));
    EXPECT_EQ(rec.Rele[2].Descrizione, Testo(575) + " 2");
    EXPECT_EQ(rec.Rele[256].Libero, -1);
    EXPECT_EQ(rec.TrasmDevice[7].Descrizione, Testo(633) + " 7");
    for (int i = 1; i <= kNumAusiliari; ++i) {
        EXPECT_EQ(rec.Ausiliari[i].Risposta, -1);
        EXPECT_EQ(rec.Ausiliari[i].NumTelecomando, i);
    }
    // The last letter of the code advances with the slot number: slot 1 gets "iaa", slot 2 gets
    // "iab".
    EXPECT_EQ(rec.Slot[1].CodEprom, "iaa");
    EXPECT_EQ(rec.Slot[2].CodEprom, "iab");
    EXPECT_EQ(rec.Slot[2].Descrizione, Testo(486) + " 2");
    EXPECT_EQ(rec.Slot[3].NumIngressi, 8);
    // Inputs are numbered within their own slot, so input 8 of slot 3 is sensor 8 and does not
    // continue from the slots before it.
    EXPECT_EQ(rec.Slot[3].Ingressi[8].NumSensore, 8);
    EXPECT_EQ(rec.Slot[3].Linee[2].NumZone, "0");
    EXPECT_EQ(rec.Slot[3].Linee[2].attiva, -1);
}

// Clearing resets the counts but does not shrink the sensor array: four entries stay behind a
// count of 0. Code that walks the sensors must therefore stop at NumSensori, not at Conta().
TEST(PerifericaAzzerata, LasciaLeTabelleConContaZero)
{
    TPeriferica rec;
    NewSensore(4, rec);
    NewZona(2, rec);
    clearperiferica(1, 1, rec);
    EXPECT_EQ(rec.NumSensori, 0);
    EXPECT_EQ(rec.Sensori.Conta(), 4);
    EXPECT_EQ(rec.NumZoneBrisko, 0);
}

// The stored text has five digits: the four fields of the auxiliary in order, then the
// IngressiAusiliari flag of the record. A flag of -1 is written as 1, so {0, 2, -1, -1} with the
// flag set gives "02111".
TEST(Ausiliari, TestoMemorizzatoERilettura)
{
    struct Caso {
        TAusiliare ingresso;
        qint16 ingressiAusiliari;
        const char* testo;
    };
    const Caso casi[] = {
        {{-1, 3, 0, 0}, -1, "13001"},
        {{0, 2, -1, -1}, -1, "02111"},
        {{0, 0, 0, 0}, 0, "00000"},
        {{-1, 5, -1, 0}, 0, "15100"},
    };
    for (const Caso& c : casi) {
        TPeriferica rec;
        rec.Ausiliari[2] = c.ingresso;
        rec.IngressiAusiliari = c.ingressiAusiliari;
        EXPECT_EQ(GetAusiliare(rec, 2), c.testo);
        TPeriferica letto;
        // Reading back turns each 1 in a flag position into -1 again. The comparison covers the
        // four fields of the auxiliary, since the fifth digit belongs to the record.
        SetAusiliare(letto, 2, QString::fromLatin1(c.testo));
        EXPECT_EQ(letto.Ausiliari[2], c.ingresso) << c.testo;
    }
}

// Digits missing from the text read as 0. After "1" the old 4, -1, -1 are overwritten, so nothing
// of the earlier setting survives a short text.
TEST(Ausiliari, UnTestoCortoImpostaComunqueTuttiICampi)
{
    TPeriferica rec;
    rec.Ausiliari[1] = {0, 4, -1, -1};
    SetAusiliare(rec, 1, QStringLiteral("1"));
    EXPECT_EQ(rec.Ausiliari[1], (TAusiliare{-1, 0, 0, 0}));
}

// Pins the rules by type in one table. The types with slots are those for which TipoTavelo holds
// (3, 5 and 6, with 7, 3 and 1 slots). Types outside the known range, such as 12 and -1, get the
// defaults: no sectors, no slots, 99 relays and 99 sensors. A new type needs a row here.
TEST(TipiPeriferica, RegoleDiOgniTipo)
{
    struct Caso {
        qint16 tipo;
        bool tavelo, orbex, brisko, settori;
        qint16 maxSettori, maxRele, maxSensori, slot;
    };
    const Caso casi[] = {
        {0, false, false, false, false, 0, 99, 99, 0},
        {1, false, false, false, true, 8, 99, 99, 0},
        {2, false, false, false, true, 8, 99, 128, 0},
        {3, true, false, false, false, 0, 99, 99, 7},
        {4, false, false, false, false, 0, 99, 99, 0},
        {5, true, false, false, false, 0, 99, 99, 3},
        {6, true, false, false, false, 0, 99, 99, 1},
        {7, false, true, false, true, 32, 256, 512, 0},
        {8, false, true, false, true, 32, 256, 504, 0},
        {9, false, true, false, true, 8, 68, 128, 0},
        {10, false, true, false, true, 4, 30, 60, 0},
        {11, false, false, true, false, 0, 99, 99, 0},
        {12, false, false, false, false, 0, 99, 99, 0},
        {-1, false, false, false, false, 0, 99, 99, 0},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(TipoTavelo(c.tipo), c.tavelo) << c.tipo;
        EXPECT_EQ(TipoOrbex(c.tipo), c.orbex) << c.tipo;
        EXPECT_EQ(TipoBrisko(c.tipo), c.brisko) << c.tipo;
        EXPECT_EQ(TipoConSettori(c.tipo), c.settori) << c.tipo;
        EXPECT_EQ(MaxSettori(c.tipo), c.maxSettori) << c.tipo;
        EXPECT_EQ(MaxReleCentrale(c.tipo), c.maxRele) << c.tipo;
        EXPECT_EQ(MaxSensori(c.tipo), c.maxSensori) << c.tipo;
        EXPECT_EQ(NumSlotTipo(c.tipo), c.slot) << c.tipo;
    }
}

// NewSensore takes the wanted total, not an amount to add: going from 3 to 5 makes entries 4 and 5
// and leaves sensor 2 as it was edited.
TEST(Crescita, SensoriPropriCresconoSoltanto)
{
    TPeriferica rec;
    clearperiferica(1, 1, rec);
    NewSensore(3, rec);
    rec.Sensori[2].Descrizione = QStringLiteral("porta");
    rec.Sensori[2].NTipo = 4;
    NewSensore(5, rec);
    ASSERT_EQ(rec.NumSensori, 5);
    EXPECT_EQ(rec.Sensori[2].Descrizione, "porta");
    for (int n : {4, 5}) {
        EXPECT_EQ(rec.Sensori[n].NumSensore, n);
        EXPECT_TRUE(rec.Sensori[n].Libero());
    }
    // A total below the present count is ignored, so a caller may ask for any sensor number
    // without first checking how many exist.
    NewSensore(2, rec);
    EXPECT_EQ(rec.NumSensori, 5);
    EXPECT_EQ(rec.Sensori.Conta(), 5);

    // A count set back to 0 (a new load) grows again over the old entries:
    // every entry after the count is made new.
    rec.NumSensori = 0;
    NewSensore(3, rec);
    EXPECT_EQ(rec.NumSensori, 3);
    EXPECT_EQ(rec.Sensori.Conta(), 5);
    // Entry 2 was still "porta" with type 4 in the array when the count went to 0. Reading it as
    // free shows it was remade, while entries 4 and 5 merely stay beyond the count.
    EXPECT_TRUE(rec.Sensori[2].Libero());
}

// The module keeps the sensor number modulo 100: 105 becomes 5, and the module's sensor table
// grows to five entries so that index 5 exists.
TEST(Crescita, ModuloAnalogicoTieneIlNumeroModulo100)
{
    TPeriferica rec;
    clearperiferica(1, 1, rec);
    NewSensoreAna(105, 2, 1, 2, rec);
    const TModuloLinea& m = rec.Slot[2].Linee[1].Moduli[2];
    EXPECT_EQ(m.Num, 5);
    EXPECT_EQ(m.Sensori.Conta(), 5);
    EXPECT_EQ(m.Sensori[5].NumSensore, 5);
}

// Asking for element 2 of zone 3 on an empty record also makes zones 1 to 3, each numbered by its
// index. Only zone 3 receives elements; the zones filled in on the way stay at 0.
TEST(Crescita, ElementoDiUnaZonaCreaLaZona)
{
    TPeriferica rec;
    clearperiferica(1, 1, rec);
    NewElementoZona(3, 2, rec);
    ASSERT_EQ(rec.NumZoneBrisko, 3);
    EXPECT_EQ(rec.ZoneBrisko[1].Numero, 1);
    EXPECT_EQ(rec.ZoneBrisko[3].Numero, 3);
    EXPECT_EQ(rec.ZoneBrisko[3].Codice, 0);
    EXPECT_EQ(rec.ZoneBrisko[3].NumElementi, 2);
    EXPECT_EQ(rec.ZoneBrisko[3].Elementi[2].NumSensore, 2);
    EXPECT_EQ(rec.ZoneBrisko[1].NumElementi, 0);
}

// Elements of a group start as cleared relays, free and with the same label (text 575) as the main
// relay table. Their numbers restart in each group, hence the 3 for the third element of group 2.
TEST(Crescita, ElementiDiUnGruppoSonoReleNuovi)
{
    TPeriferica rec;
    clearperiferica(1, 1, rec);
    NewElementiAttuazioni(2, 3, rec);
    ASSERT_EQ(rec.NumAttuazioni, 2);
    EXPECT_EQ(rec.Attuazioni[2].Numero, 2);
    ASSERT_EQ(rec.Attuazioni[2].NumElementi, 3);
    EXPECT_EQ(rec.Attuazioni[2].Elementi[3].Libero, -1);
    EXPECT_EQ(rec.Attuazioni[2].Elementi[3].Descrizione, Testo(575) + " 3");
}

// Auxiliaries are addressed as 140 plus their number, so 143 is auxiliary 3, the only one flagged.
// The bare number 3 is not accepted in its place, and 140, one below the first auxiliary, is
// answered with false.
TEST(Crescita, AusiliareComeZona)
{
    TPeriferica rec;
    clearperiferica(1, 1, rec);
    rec.Ausiliari[3].ComeZona = -1;
    EXPECT_TRUE(AusiliareComeZona(143, rec));
    EXPECT_FALSE(AusiliareComeZona(141, rec));
    EXPECT_FALSE(AusiliareComeZona(140, rec));
    EXPECT_FALSE(AusiliareComeZona(146, rec));
    EXPECT_FALSE(AusiliareComeZona(3, rec));
}

// A cleared sensor belongs to sector 1 and zone 1, not 0, while its type is -1. It counts as free
// but not as deleted: the two states are distinct.
TEST(Sensore, AzzeratoEDaCopiare)
{
    TSensore s;
    clearsensore(7, s);
    EXPECT_EQ(s.NumSensore, 7);
    EXPECT_EQ(s.NTipo, -1);
    EXPECT_EQ(s.Settore, 1);
    EXPECT_EQ(s.Zona, 1);
    EXPECT_EQ(s.Livello, 0);
    EXPECT_EQ(s.RichiestoAck, 0);
    EXPECT_TRUE(s.Descrizione.isEmpty() && s.Azione1.isEmpty() && s.Azione2.isEmpty());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(s.Mappa[i].isEmpty());
        EXPECT_EQ(s.MappaLeft[i], 100);
        EXPECT_EQ(s.MappaTop[i], 100);
    }
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(s.TIDE[i], "0000");
    EXPECT_TRUE(s.Libero());
    EXPECT_FALSE(s.Cancellato());
}

// A type-11 peripheral with zones, elements, groups and an automatic entry.
TPeriferica PerifericaTipo11()
{
    TPeriferica rec;
    clearperiferica(2, 40, rec);
    rec.Tipo = 11;
    for (int z = 1; z <= 3; ++z) {
        NewElementoZona(static_cast<qint16>(z), 2, rec);
        rec.ZoneBrisko[z].Codice = static_cast<qint16>(100 + z);
        rec.ZoneBrisko[z].Elementi[2].Descrizione = QStringLiteral("el %1").arg(z);
    }
    for (int g = 1; g <= 5; ++g)
        NewElementiAttuazioni(static_cast<qint16>(g), 1, rec);
    // NumAuto is a field apart from the list itself, so it is set by hand after the entry is
    // appended.
    rec.Attuazioni[4].Elementi[1].Auto.Aggiungi(TAutoAttivazione{12, 7, 2, 15, 0});
    rec.Attuazioni[4].Elementi[1].NumAuto = 1;
    return rec;
}

TEST(Copia, CopiaTipo11ConZoneEGruppi)
{
    const TPeriferica src = PerifericaTipo11();
    TPeriferica dst;
    CopyPeriferica(src, dst);
    EXPECT_EQ(dst.NumZoneBrisko, 3);
    EXPECT_EQ(dst.NumAttuazioni, 5);
    EXPECT_EQ(dst.ZoneBrisko[3].Codice, 103);
    EXPECT_EQ(dst.ZoneBrisko[2].Elementi[2].Descrizione, "el 2");
    EXPECT_EQ(dst.Attuazioni[4].Elementi[1].Auto[1], (TAutoAttivazione{12, 7, 2, 15, 0}));
}

// Both changes to the source are made after the copy and lie inside nested tables, a relay's list
// and a zone's element. Copying only the outer level would let them show through in the
// destination.
TEST(Copia, LaCopiaNonCondivideNullaConLOrigine)
{
    TPeriferica src = PerifericaTipo11();
    src.Rele[3].Auto.Aggiungi(TAutoAttivazione{5, 0, 0, 0, 0});
    src.Rele[3].NumAuto = 1;
    TPeriferica dst;
    CopyPeriferica(src, dst);
    src.Rele[3].Auto[1].TipoEvento = 9;
    src.ZoneBrisko[1].Elementi[2].Descrizione = QStringLiteral("cambiato");
    EXPECT_EQ(dst.Rele[3].Auto[1].TipoEvento, 5);
    EXPECT_EQ(dst.ZoneBrisko[1].Elementi[2].Descrizione, "el 1");
}

// Copying a source without sensors sets the destination count to 0 but leaves its four old entries
// in the array, the same rule that clearing follows.
TEST(Copia, SensoriConContaZeroLascianoIlVecchioArray)
{
    TPeriferica dst;
    clearperiferica(1, 1, dst);
    NewSensore(4, dst);
    TPeriferica src;
    clearperiferica(1, 2, src);
    CopyPeriferica(src, dst);
    EXPECT_EQ(dst.NumSensori, 0);
    EXPECT_EQ(dst.Sensori.Conta(), 4);
}

// The copy rebuilds sector 0 from the peripheral's own fields, so "altro" in the source is lost to
// "Banca". Attivo is derived from the type as well: the source holds -1 in every case, yet types 1
// and 7, which have sectors, come out as 0.
TEST(Copia, IlSettoreZeroRispecchiaLaPeriferica)
{
    struct Caso { qint16 tipo; qint16 attivo; };
    for (const Caso c : {Caso{0, -1}, Caso{1, 0}, Caso{7, 0}, Caso{3, -1}}) {
        TPeriferica src;
        clearperiferica(1, 5, src);
        src.Tipo = c.tipo;
        src.Descrizione = QStringLiteral("Banca");
        src.Note = QStringLiteral("note");
        src.CodiceUso = QStringLiteral("1010");
        src.MappaTop = 7;
        src.Settori[0].Descrizione = QStringLiteral("altro");
        TPeriferica dst;
        CopyPeriferica(src, dst);
        EXPECT_EQ(dst.Settori[0].Descrizione, "Banca");
        EXPECT_EQ(dst.Settori[0].NoteSett, "note");
        EXPECT_EQ(dst.Settori[0].CodiceUso, "1010");
        EXPECT_EQ(dst.Settori[0].MappaTop, 7);
        EXPECT_EQ(dst.Settori[0].Attivo, c.attivo) << c.tipo;
    }
}

// Type 9 allows 68 relays and 8 sectors, so entry 68 is copied and 69 is not. The destination is
// deliberately not cleared first: a cleared one would show the default label where an empty
// description is expected.
TEST(Copia, ReleESettoriFinoAiLimitiDelTipo)
{
    TPeriferica src;
    clearperiferica(1, 5, src);
    src.Tipo = 9;
    src.Rele[68].Descrizione = QStringLiteral("ultimo");
    src.Rele[69].Descrizione = QStringLiteral("oltre");
    src.Settori[8].Descrizione = QStringLiteral("otto");
    src.Settori[9].Descrizione = QStringLiteral("nove");
    TPeriferica dst;
    CopyPeriferica(src, dst);
    EXPECT_EQ(dst.Rele[68].Descrizione, "ultimo");
    EXPECT_TRUE(dst.Rele[69].Descrizione.isEmpty());
    EXPECT_EQ(dst.Settori[8].Descrizione, "otto");
    EXPECT_TRUE(dst.Settori[9].Descrizione.isEmpty());
}

TEST(Copia, SchedaConLineeEModuli)
{
    TPeriferica src;
    clearperiferica(1, 5, src);
    src.Tipo = 3;
    src.NumSlot = 7;
    TSlot& s = src.Slot[2];
    s.Tipo = 1;
    s.Linee[1].NumZone = QStringLiteral("3");
    // The names table must be sized before entry 3 is written. NumZone is a text and is set
    // separately from that size.
    s.Linee[1].NomiZone.Ridimensiona(3);
    s.Linee[1].NomiZone[3] = QStringLiteral("Ingresso");
    s.Linee[1].Testo = QStringLiteral("solo in memoria");
    NewSensoreAna(104, 2, 1, 2, src);
    src.Slot[2].Linee[1].Moduli[2].Sensori[4].Descrizione = QStringLiteral("rivelatore");
    TPeriferica dst;
    clearperiferica(1, 5, dst);
    CopyPeriferica(src, dst);
    EXPECT_EQ(dst.Slot[2], src.Slot[2]);
}

} // namespace
} // namespace velkor

namespace velkor {
namespace {

// A cleared peripheral holds no relay, device, sector or slot card until one
// is used; each reads as cleared all the same, and a copy holds no more than
// its source.
TEST(VociInUso, PerifericaAzzerataTieneSoloLeVociUsate)
{
    TPeriferica rec;
    clearperiferica(1, 5, rec);
    EXPECT_EQ(rec.Rele.Tenute(), 0);
    EXPECT_EQ(rec.TrasmDevice.Tenute(), 0);
    EXPECT_EQ(rec.Slot.Tenute(), 0);
    EXPECT_EQ(rec.Settori.Tenute(), 1); // sector 0 is the peripheral itself
    rec.Rele[3].Descrizione = QStringLiteral("sirena");
    EXPECT_EQ(rec.Rele[50].Descrizione, Testo(575) + " 50");
    // Two are held after a single write, because merely looking at relay 50 above holds it as
    // well.
    EXPECT_EQ(rec.Rele.Tenute(), 2);

    TPeriferica copia;
    clearperiferica(1, 5, copia);
    CopyPeriferica(rec, copia);
    // The number held is checked before any relay of the copy is read, since a read can raise it.
    EXPECT_EQ(copia.Rele.Tenute(), 2);
    EXPECT_EQ(copia.Rele[3].Descrizione, "sirena");
    EXPECT_EQ(copia.Rele[4].Descrizione, Testo(575) + " 4");
    EXPECT_EQ(copia.TrasmDevice.Tenute(), 0);
    EXPECT_EQ(copia.TrasmDevice[99].Descrizione, Testo(633) + " 99");
    // Equality goes by content, not by which entries are held: the copy has meanwhile looked at
    // relay 4, which the source never touched.
    EXPECT_TRUE(copia.Rele == rec.Rele);
    EXPECT_THROW((void)copia.Rele[kMaxRele + 1], Errore);
}

// The remote controls too: a cleared peripheral holds none, each reads as
// cleared, and a copy holds those its source holds.
TEST(VociInUso, TelecomandiTenutiSoloSeUsati)
{
    TPeriferica rec;
    clearperiferica(1, 5, rec);
    EXPECT_EQ(rec.ListaTelecomandi.Tenute(), 0);
    rec.ListaTelecomandi[2].abilitato = -1;
    EXPECT_EQ(rec.ListaTelecomandi.Tenute(), 1);

    TPeriferica copia;
    clearperiferica(2, 6, copia);
    copia.ListaTelecomandi[4].Descrizione = QStringLiteral("cancello");
    CopyPeriferica(rec, copia);
    EXPECT_EQ(copia.ListaTelecomandi[2].abilitato, -1);
    // The source does not hold remote control 4, so the copy drops "cancello" and the entry reads
    // as cleared again, with text 149 (145 + 4).
    EXPECT_EQ(copia.ListaTelecomandi[4].Descrizione, Testo(149));
    EXPECT_TRUE(copia.ListaTelecomandi == rec.ListaTelecomandi);
    // Index 0 can be read but gives a plain empty record without a label, whereas an index past
    // the last one throws.
    EXPECT_EQ(copia.ListaTelecomandi[0], TTelecomando());
    EXPECT_THROW((void)copia.ListaTelecomandi[kNumTelecomandi + 1], Errore);
}

// The description of a cleared sector is made once per number, and made
// again in the language chosen later.
TEST(VociInUso, SettoreAzzeratoNellaLinguaDelMomento)
{
    TestiLingua& testi = TestiLingua::Istanza();
    qint16 lingua = 1;
    testi.Lingua(lingua);
    testi.SetLingua(2);
    const QString inglese = Testo(132);
    testi.SetLingua(1);
    // If both languages gave the same text, the loop below would pass without proving anything.
    ASSERT_NE(Testo(132), inglese);
    // Returning to language 1 after 2 catches a description kept from the wrong language. Numbers
    // 0 and kMaxSettori + 1 lie outside the ordinary sectors and must still get the label.
    for (const qint16 l : {qint16(1), qint16(2), qint16(1)}) {
        testi.SetLingua(l);
        for (const qint16 n : {qint16(0), qint16(3), qint16(kMaxSettori), qint16(kMaxSettori + 1)}) {
            TSettore settore;
            clearsettore(n, settore);
            EXPECT_EQ(settore.Descrizione, Testo(132) + " " + QString::number(n)) << l << " " << n;
        }
    }
    // The texts are shared by the whole process, so the language found at the start is put back
    // for the tests that follow.
    testi.SetLingua(lingua);
}

} // namespace
} // namespace velkor
