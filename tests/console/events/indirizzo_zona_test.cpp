/*
 * Tests the zone address of an event: how it is built from panel type, event code and number,
 * packed into a seven-digit key, read back and turned into text. CreaChiaveZona picks the kind
 * through the event code table, so its tests first fill that table with Codici and DiZona;
 * CreaChiaveZonaTipo is handed the kind directly. GetDescrZona then looks up names in a
 * peripheral, played here by PerifericaProva, and also leaves the sensor type in the address.
 * Language and event readers are shared state, so the text test sets both before it asks for any
 * description.
 */
#include "console/events/dati_periferica_zona.h"
#include "console/events/indirizzo_zona.h"
#include "common/errore.h"
#include "common/testi_lingua.h"
#include "tests/console/events/prova_eventi.h"

#include <map>

namespace velkor {
namespace {

using IndirizzoZonaTest = prova::ProvaEventi;

// One case for the builder. The round-trip test uses only the first three fields and fills the
// other two with "" and 0, which it doesn't read.
struct Atteso {
    qint16 tipoPeriferica;
    qint16 codice;
    qint16 numero;
    const char* chiave;
    qint16 tipo;
};

// The kind of address by panel family and code; the key always carries the
// number as received.
TEST_F(IndirizzoZonaTest, CreaChiaveZonaPerFamigliaECodice)
{
    // The table has to end below 131 for the last case to fall outside it, while code 4 stays
    // inside but is left out of DiZona. The two refusals are therefore reached for different
    // reasons.
    Codici(130);
    DiZona({3, 24, 25, 27, 28, 62, 70, 98, 121});
    // A key is two digits of kind and five of number: 1203 with code 98 on type 11 gives 01 and
    // 01203. Neither type nor code decides alone: code 28 gives an Ausiliario on type 2 and a
    // Sensore on type 8. For slot cards the number decides too, as 12305 has a line digit and 2005
    // has none.
    const Atteso casi[] = {
        {11, 98, 1203, "0101203", TipoIndirizzo::ElementoAttuazione},
        {11, 121, 1203, "0101203", TipoIndirizzo::ElementoAttuazione},
        {11, 70, 1203, "0401203", TipoIndirizzo::ReleCentesimi},
        {11, 62, 1203, "0301203", TipoIndirizzo::Dispositivo},
        {11, 3, 1203, "0201203", TipoIndirizzo::ElementoZona},
        {11, 3, 1200, "0000000", -1}, // element 0: no address
        {5, 3, 12305, "0712305", TipoIndirizzo::SensoreSlot},
        {3, 3, 2005, "0802005", TipoIndirizzo::IngressoSlot},
        {8, 24, 17, "0500017", TipoIndirizzo::Rele},
        {8, 28, 17, "0900017", TipoIndirizzo::Sensore},
        {8, 3, 17, "0900017", TipoIndirizzo::Sensore},
        {2, 28, 143, "0600143", TipoIndirizzo::Ausiliario},
        {0, 25, 4, "0500004", TipoIndirizzo::Rele},
        {4, 3, 17, "0900017", TipoIndirizzo::Sensore},
        {-1, 3, 17, "0900017", TipoIndirizzo::Sensore}, // no peripheral
        {8, 4, 17, "0000000", -1},   // not a zone event
        {8, 3, 0, "0000000", -1},    // no zone
        {8, 3, -5, "0000000", -1},
        {8, 131, 17, "0000000", -1}, // outside the table
    };
    for (const Atteso& c : casi) {
        IndirizzoZona a;
        // A value unlike the expected results, set beforehand so that a builder that reset the
        // field would be noticed.
        a.TipoSensore = 7;
        CreaChiaveZona(a, c.tipoPeriferica, c.codice, c.numero);
        EXPECT_EQ(a.Chiave, c.chiave) << c.tipoPeriferica << "/" << c.codice << "/" << c.numero;
        EXPECT_EQ(a.Tipo, c.tipo) << c.tipoPeriferica << "/" << c.codice << "/" << c.numero;
        // The number is kept even when no address results, as with 0, -5 or 1200 on type 11.
        EXPECT_EQ(a.Zona, c.numero);
        EXPECT_EQ(a.TipoSensore, 7); // not touched by the builder
    }
}

TEST_F(IndirizzoZonaTest, PartiDellIndirizzo)
{
    Codici(130);
    DiZona({3, 70, 98, 28});
    IndirizzoZona a;
    CreaChiaveZona(a, 11, 98, 1203);
    // 1203 splits by hundreds: 1203 / 100 = 12 is the group and the remainder 3 is the element.
    EXPECT_EQ(a.Attuazione, 12);
    EXPECT_EQ(a.ElementoAttuazione, 3);
    CreaChiaveZona(a, 11, 70, 1203);
    EXPECT_EQ(a.Rele, 12);
    CreaChiaveZona(a, 6, 3, 12305);
    EXPECT_EQ(a.Linea, 1);
    EXPECT_EQ(a.Slot, 2);
    EXPECT_EQ(a.Modulo, 4);
    EXPECT_EQ(a.Sensore, 5);
    CreaChiaveZona(a, 6, 3, 2005);
    EXPECT_EQ(a.Linea, 0);
    EXPECT_EQ(a.Slot, 2);
    EXPECT_EQ(a.Modulo, 0);
    EXPECT_EQ(a.Sensore, 5);
    // Without a slot the hundreds are not split off, so the sensor stays 105 rather than 5.
    CreaChiaveZona(a, 6, 3, 105);
    EXPECT_EQ(a.Tipo, TipoIndirizzo::IngressoSlot);
    EXPECT_EQ(a.Sensore, 105);
    // The auxiliary part is 3, yet Sensore still holds the whole 143.
    CreaChiaveZona(a, 1, 28, 143);
    EXPECT_EQ(a.Ausiliario, 3);
    EXPECT_EQ(a.Sensore, 143);
}

// Reading a key back gives the address it was built from, with the one
// asymmetry of a slot-card number without slot: its sensor reads back as 0.
TEST_F(IndirizzoZonaTest, LeggiChiaveZonaRestituisceLIndirizzo)
{
    Codici(130);
    DiZona({3, 24, 28, 62, 70, 98});
    const Atteso casi[] = {
        {11, 98, 1203, "", 0}, {11, 70, 1203, "", 0}, {11, 62, 1203, "", 0}, {11, 3, 1203, "", 0},
        {6, 3, 12305, "", 0},  {6, 3, 2005, "", 0},   {8, 24, 1207, "", 0},  {8, 3, 1207, "", 0},
        {1, 28, 143, "", 0},
    };
    for (const Atteso& c : casi) {
        IndirizzoZona fatto;
        CreaChiaveZona(fatto, c.tipoPeriferica, c.codice, c.numero);
        // A fresh object, so whatever it holds after the read can only have come from the key.
        IndirizzoZona letto;
        LeggiChiaveZona(fatto.Chiave, letto);
        IndirizzoZona atteso;
        // Comparing with a copy instead of the original makes CopyZona part of the check: a field
        // it dropped would make the two differ.
        CopyZona(atteso, fatto);
        EXPECT_EQ(letto, atteso) << qPrintable(fatto.Chiave);
    }

    IndirizzoZona a;
    LeggiChiaveZona("0800105", a);
    EXPECT_EQ(a.Tipo, TipoIndirizzo::IngressoSlot);
    EXPECT_EQ(a.Zona, 105);
    EXPECT_EQ(a.Sensore, 0);
    // An address refused by the builder has Tipo -1, but reading the empty key gives Tipo 0, so
    // the two forms can't be told by one value. The read also has to clear the 8 and 105 left from
    // the previous key.
    LeggiChiaveZona(kChiaveNessunaZona, a);
    EXPECT_EQ(a.Tipo, 0);
    EXPECT_EQ(a.Zona, 0);
    EXPECT_EQ(a.Chiave, kChiaveNessunaZona);
}

TEST_F(IndirizzoZonaTest, CreaChiaveZonaTipoEClearZona)
{
    IndirizzoZona a;
    CreaChiaveZonaTipo(a, TipoIndirizzo::ElementoZona, 1200); // no mod-100 test here
    EXPECT_EQ(a.Chiave, "0201200");
    EXPECT_EQ(a.ZonaBrisko, 12);
    // The kind passed in wins over the shape of the number: CreaChiaveZona turns 2005 into an
    // IngressoSlot on a slot card.
    CreaChiaveZonaTipo(a, TipoIndirizzo::SensoreSlot, 2005);
    EXPECT_EQ(a.Tipo, TipoIndirizzo::SensoreSlot);
    EXPECT_EQ(a.Slot, 2);
    // A kind outside the known ones is refused like a missing zone, but the number 5 remains in
    // Zona.
    CreaChiaveZonaTipo(a, 10, 5);
    EXPECT_EQ(a.Tipo, -1);
    EXPECT_EQ(a.Chiave, kChiaveNessunaZona);
    EXPECT_EQ(a.Zona, 5);
    CreaChiaveZonaTipo(a, TipoIndirizzo::Sensore, 0);
    EXPECT_EQ(a.Chiave, kChiaveNessunaZona);

    a.TipoSensore = 4;
    CreaChiaveZonaTipo(a, TipoIndirizzo::Sensore, 17);
    // Clearing removes the kind and the parts only. The number and the sensor type survive, so a
    // cleared address still tells which zone was received.
    ClearZona(a);
    EXPECT_EQ(a.Tipo, -1);
    EXPECT_EQ(a.Sensore, 0);
    EXPECT_EQ(a.Zona, 17);
    EXPECT_EQ(a.TipoSensore, 4);
}

TEST(SplitIndirizzoZona, CifreDelNumero)
{
    struct {
        qint16 numero, slot, linea, tipo, resto;
    } const casi[] = {
        {13205, 3, 1, 3, 5}, {345, 0, 0, 3, 345}, {2345, 2, 0, 3, 45}, {12305, 2, 1, 4, 5}, {10205, 0, 1, 2, 205},
    };
    for (const auto& c : casi) {
        // Starting the outputs at -1 shows up any that the split fails to set, since 0 is a valid
        // result.
        qint16 n = c.numero, slot = -1, linea = -1, tipo = -1;
        SplitIndirizzoZona(n, slot, linea, tipo);
        EXPECT_EQ(slot, c.slot) << c.numero;
        EXPECT_EQ(linea, c.linea) << c.numero;
        EXPECT_EQ(tipo, c.tipo) << c.numero;
        EXPECT_EQ(n, c.resto) << c.numero;
    }
}

// A peripheral with a few named parts; anything else is out of range.
class PerifericaProva : public DatiPerifericaZona {
public:
    int NumAttuazioni() const override { return 2; }
    QString DescrAttuazione(int g) const override { return g == 1 ? "Porte" : ""; }
    // Group 2 has no name, so its code 2 * 100 + 7 = 207 appears in the text as " 207-1".
    int CodiceAttuazione(int g) const override { return g * 100 + 7; }
    int NumElementiAttuazione(int) const override { return 3; }
    QString DescrElementoAttuazione(int g, int e) const override { return g == 1 && e == 1 ? "Ingresso" : ""; }

    int NumZoneBrisko() const override { return 1; }
    QString DescrZonaBrisko(int) const override { return "Magazzino"; }
    int NumElementiZona(int) const override { return 2; }
    QString DescrElementoZona(int, int e) const override { return e == 2 ? "Finestra" : ""; }
    // The type is computed from the arguments, so a wrong element passed by the caller shows in
    // the result: element 2 must give 12.
    int TipoSensoreElementoZona(int, int e) const override { return 10 + e; }

    QString DescrDispositivo(int d) const override { return d == 1 ? "Combinatore" : ""; }
    QString DescrRele(int r) const override { return r == 2 ? "Sirena" : ""; }
    QString DescrTelecomando(int t) const override { return "Telecomando " + QString::number(t); }

    QString DescrSlot(int s) const override
    {
        // Slot 0 throws as well, so the text builder must stop before asking for the name of a
        // card when the number carries no slot.
        if (s != 2)
            throw Errore(NumErrore::IndiceFuoriIntervallo, "subscript out of range");
        return "Scheda B";
    }
    QString DescrLinea(int, int l) const override { return l == 1 ? "Linea nord" : ""; }
    // These names serve module 3: 12202 finds "Atrio", while 12209 is past the four names and
    // falls back to "Zone 9".
    int NumNomiZona(int, int) const override { return 4; }
    QString NomeZona(int, int, int n) const override { return n == 2 ? "Atrio" : ""; }
    int NumSensoriModulo(int, int, int) const override { return 6; }
    QString DescrSensoreModulo(int, int, int, int n) const override { return n == 5 ? "Vetro" : ""; }
    // Module and sensor are both visible in the value: 12103 is module 2, sensor 3, so 23.
    int TipoSensoreModulo(int, int, int m, int n) const override { return m * 10 + n; }
    QString DescrIngresso(int, int n) const override { return n == 5 ? "Porta" : ""; }
    int TipoSensoreIngresso(int, int n) const override { return 30 + n; }

    int NumSensori() const override { return 20; }
    QString DescrSensore(int n) const override { return n == 17 ? "Volumetrico" : ""; }
    // A type of -1 marks sensor 18 as deleted: its text is the bare number and the address gets
    // type 0, not -1.
    int TipoSensore(int n) const override { return n == 18 ? -1 : 3; }
};

// One case for the text. The last field is what GetDescrZona must leave in TipoSensore, 0 where
// the part has no sensor type.
struct Descrizione {
    qint16 tipo;
    qint16 numero;
    const char* testo;
    qint16 tipoSensore;
};

TEST_F(IndirizzoZonaTest, TestoDellaZona)
{
    // The fallback words, such as "Transmission device 3" and "Input 6", depend on the language,
    // so it is fixed before any text is built.
    TestiLingua::Istanza().SetLingua(2);
    // Sensor numbers from this range reach the reader less 600: 701 asks for 101. An empty answer,
    // as for 700, gives the "CRESTA9" fallback instead.
    LettureEventi().TestoCresta9 = [](qint16 n) { return n == 101 ? QStringLiteral("Uscita 1") : QString(); };
    const PerifericaProva p;
    const Descrizione casi[] = {
        {TipoIndirizzo::ElementoAttuazione, 101, " Porte Ingresso", 0},
        {TipoIndirizzo::ElementoAttuazione, 102, " Porte-2", 0},
        {TipoIndirizzo::ElementoAttuazione, 109, " Porte-9", 0},      // beyond the elements
        {TipoIndirizzo::ElementoAttuazione, 201, " 207-1", 0},        // no description: the code
        {TipoIndirizzo::ElementoAttuazione, 5, " 0-5", 0},
        {TipoIndirizzo::ElementoAttuazione, 301, " ", 0},             // beyond the groups
        {TipoIndirizzo::ElementoZona, 102, " Magazzino Finestra", 12},
        {TipoIndirizzo::ElementoZona, 109, " Magazzino-9", 0},
        {TipoIndirizzo::Dispositivo, 100, " Combinatore", 0},
        {TipoIndirizzo::Dispositivo, 300, " Transmission device 3", 0},
        {TipoIndirizzo::Rele, 2, " Sirena", 0},
        {TipoIndirizzo::Rele, 100, "", 0},
        {TipoIndirizzo::ReleCentesimi, 200, " Sirena", 0},
        {TipoIndirizzo::Ausiliario, 143, " Telecomando 3", 0},
        {TipoIndirizzo::Ausiliario, 147, " 7", 0},
        {TipoIndirizzo::SensoreSlot, 12005, " Scheda B Linea nord Vetro", 15},              // module 1
        {TipoIndirizzo::SensoreSlot, 12103, " Scheda B Linea nord Module 2 sensor 3", 23},
        {TipoIndirizzo::SensoreSlot, 12009, " Scheda B Linea nord 9", 0},                   // beyond the module
        {TipoIndirizzo::SensoreSlot, 12202, " Scheda B Linea nord Atrio", 0},               // zone names
        {TipoIndirizzo::SensoreSlot, 12209, " Scheda B Linea nord Zone 9", 0},
        {TipoIndirizzo::SensoreSlot, 22003, " Scheda B Input 2 Sensor 3", 13},
        {TipoIndirizzo::SensoreSlot, 10205, "", 0},                                         // no slot
        {TipoIndirizzo::IngressoSlot, 2005, " Scheda B Porta", 35},
        {TipoIndirizzo::IngressoSlot, 2006, " Scheda B Input 6", 36},
        {TipoIndirizzo::IngressoSlot, 2009, " Scheda B", 0},
        {TipoIndirizzo::IngressoSlot, 105, "", 0},                        // no slot
        {TipoIndirizzo::Sensore, 17, " Volumetrico", 3},
        {TipoIndirizzo::Sensore, 18, " 18", 0},                           // deleted entry
        {TipoIndirizzo::Sensore, 30, " 30", 0},                           // beyond the sensors
        {TipoIndirizzo::Sensore, 701, " Uscita 1", 0},
        {TipoIndirizzo::Sensore, 700, " CRESTA9: 700", 0},
        {TipoIndirizzo::Sensore, 550, "", 0},
    };
    for (const Descrizione& c : casi) {
        IndirizzoZona a;
        CreaChiaveZonaTipo(a, c.tipo, c.numero);
        EXPECT_EQ(GetDescrZona(p, a), c.testo) << c.tipo << "/" << c.numero;
        EXPECT_EQ(a.TipoSensore, c.tipoSensore) << c.tipo << "/" << c.numero;
    }
    // GetDescrZona logs the errors it catches, so an empty log proves that the out-of-range cases
    // were stopped by the counts and not by an exception.
    EXPECT_TRUE(RigheLog().isEmpty());
}

// An error inside the record ends the text where it happened and is logged.
TEST_F(IndirizzoZonaTest, ErroreNelTestoDellaZona)
{
    const PerifericaProva p;
    IndirizzoZona a;
    // The card name is the first part of the text, so the failure leaves nothing before it and the
    // result is empty.
    CreaChiaveZonaTipo(a, TipoIndirizzo::IngressoSlot, 3005); // slot 3 does not exist
    EXPECT_EQ(GetDescrZona(p, a), "");
    EXPECT_TRUE(LogContiene({"\t9\terror GetDescrZona"}));
}

TEST_F(IndirizzoZonaTest, TestoDellaZonaSoloPerEventiDiZona)
{
    // Code 4 is inside the table but not marked, and 11 is beyond its end. The address itself is
    // valid for all three calls, so the empty texts come from the code alone.
    Codici(10);
    DiZona({3});
    const PerifericaProva p;
    IndirizzoZona a;
    CreaChiaveZonaTipo(a, TipoIndirizzo::Sensore, 17);
    EXPECT_EQ(GetDescrEvZona(p, 3, a), " Volumetrico");
    EXPECT_EQ(GetDescrEvZona(p, 4, a), "");
    EXPECT_EQ(GetDescrEvZona(p, 11, a), "");
}

} // namespace
} // namespace velkor
