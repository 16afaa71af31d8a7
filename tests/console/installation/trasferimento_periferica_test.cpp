// A peripheral as the record stream between consoles: the header, the order
// of the records by type, and every type read back on the receiving side
// equal to the sender's record.
#include "tests/console/installation/prova_installazione.h"

#include "console/installation/periferica.h"
#include "console/installation/trasferimento_periferica.h"

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

class TrasferimentoPerifericaTest : public CartellaInstallazione {};

// A sensor whose every travelling field differs from a cleared one.
void RiempiSensore(TSensore& s, int n, int seme)
{
    clearsensore(static_cast<qint16>(n), s);
    s.Descrizione = QStringLiteral("punto %1/%2").arg(n).arg(seme);
    s.NTipo = static_cast<qint16>(1 + (n + seme) % 20);
    s.Settore = static_cast<qint16>(1 + seme % 8);
    s.Zona = static_cast<qint16>(1 + n % 99);
    s.Livello = static_cast<qint16>(n % 3);
    s.RichiestoAck = -1;
    s.Azione1 = QStringLiteral("A1-%1").arg(n);
    s.Azione2 = QStringLiteral("A2-%1").arg(seme);
    s.Mappa[2] = QStringLiteral("piano%1.bmp").arg(seme);
    s.MappaLeft[2] = 12.5F;
    s.MappaTop[3] = 240;
    s.TIDE[4] = QStringLiteral("1010");
}

// The server's record of type `tipo` with data in every field that travels.
TPeriferica Campione(qint16 tipo)
{
    TPeriferica p;
    clearperiferica(2, 5, p);
    p.Tipo = tipo;
    p.NumSlot = TipoTavelo(tipo) ? NumSlotTipo(tipo) : qint16(0);
    p.Descrizione = QStringLiteral("Filiale nord");
    p.Breve = QStringLiteral("FN");
    p.Locazione = QStringLiteral("Via Roma 1");
    p.CodiceUso = QStringLiteral("1234");
    p.Note = QStringLiteral("chiavi in portineria");
    p.UltimaModifica = QStringLiteral("10:11:1203042024");
    p.MappaTop = 33.25F;
    p.MappaLeft = 410;
    p.AbilitaReleCentrale = -1;
    p.AbilitaReleCentrale2 = -1;
    p.Telecomandi = 3;
    p.ListaTelecomandi[4].Descrizione = QStringLiteral("cancello");
    p.Rele[MaxReleCentrale(tipo)].Descrizione = QStringLiteral("sirena");
    p.Rele[1].abilitato = -1;
    for (int s = 1; s <= MaxSettori(tipo); ++s) {
        p.Settori[s].Descrizione = QStringLiteral("settore %1").arg(s);
        p.Settori[s].Attivo = -1;
        p.Settori[s].NoteSett = QStringLiteral("n%1").arg(s);
        p.Settori[s].MappaLeft = static_cast<float>(s) + 0.5F;
    }
    p.IngressiAusiliari = 2;
    p.Ausiliari[3].ComeZona = -1;
    p.Ausiliari[5].NumTelecomando = 2;
    if (TipoTavelo(tipo)) {
        for (int j = 1; j <= p.NumSlot; ++j) {
            TSlot& c = p.Slot[j];
            c.Descrizione = QStringLiteral("scheda %1").arg(j);
            c.Tipo = 1;
            c.Canale[2] = QStringLiteral("C2");
            RiempiSensore(c.Ingressi[static_cast<size_t>(j)], j, j);
            TLineaAna& l = c.Linee[2];
            l.attiva = -1;
            l.Testo = QStringLiteral("linea");
            l.NumZone = QStringLiteral("2");
            l.NomiZone.Ridimensiona(2);
            l.NomiZone[2] = QStringLiteral("magazzino");
        }
        NewSensoreAna(2, 1, 2, 1, p);
        RiempiSensore(p.Slot[1].Linee[2].Moduli[1].Sensori[2], 2, 9);
    } else if (TipoBrisko(tipo)) {
        NewElementoZona(2, 3, p);
        NewElementoZona(1, 1, p);
        RiempiSensore(p.ZoneBrisko[2].Elementi[3], 3, 2);
        RiempiSensore(p.ZoneBrisko[1].Elementi[1], 1, 1);
    } else {
        NewSensore(3, p);
        for (int n = 1; n <= 3; ++n)
            RiempiSensore(p.Sensori[n], n, tipo);
    }
    SpecchiaSettore0(p, p.Settori[0]);
    return p;
}

// What the terminal makes of the records: a cleared entry, every field
// record applied, then sector 0 mirrored as at the end of a transfer.
TPeriferica Ricevi(const QList<MessaggioPeriferica>& messaggi)
{
    TPeriferica r;
    clearperiferica(2, 5, r);
    // Everything a sender sends is taken or passed over: nothing is refused.
    for (const MessaggioPeriferica& m : messaggi)
        EXPECT_TRUE(ApplicaDatoPeriferica(m.Codice, m.Dati, r)) << m.Codice << ' ' << qPrintable(m.Dati);
    SpecchiaSettore0(r, r.Settori[0]);
    return r;
}

QList<qint16> Codici(const QList<MessaggioPeriferica>& messaggi)
{
    QList<qint16> c;
    for (const MessaggioPeriferica& m : messaggi)
        c.append(m.Codice);
    return c;
}

TEST_F(TrasferimentoPerifericaTest, HeaderCarriesSenderCodeAndPeripheral)
{
    gPostazione.ServId = 1;
    gPostazione.NumTerminale = 0;
    const TPeriferica p = Campione(0);
    QString intestazione = IntestazionePeriferica(p);
    intestazione.replace(5, 3, QStringLiteral("204"));
    EXPECT_EQ(intestazione + MessaggiPeriferica(p)[1].Dati, QStringLiteral("Q010020402005Filiale nord"));
}

TEST_F(TrasferimentoPerifericaTest, EveryTypeArrivesEqualToTheServersRecord)
{
    for (qint16 tipo = 0; tipo <= 11; ++tipo) {
        SCOPED_TRACE(tipo);
        const TPeriferica p = Campione(tipo);
        EXPECT_TRUE(Ricevi(MessaggiPeriferica(p)) == p);
    }
}

// The auxiliary inputs 1 and 5 treated as zones: the server holds own sensors
// up to 145, the ones between its type's last sensor and 141 free, and sends
// them all; the copy keeps 141 and 145 whatever the type's last sensor.
TEST_F(TrasferimentoPerifericaTest, AuxiliaryInputSensorsArriveAboveTheTypesLastSensor)
{
    for (const qint16 tipo : {qint16(0), qint16(1), qint16(2), qint16(10)}) {
        SCOPED_TRACE(tipo);
        TPeriferica p = Campione(tipo);
        p.IngressiAusiliari = -1;
        NewSensore(145, p);
        for (const int i : {1, 5}) {
            p.Ausiliari[static_cast<size_t>(i)].Risposta = 0;
            p.Ausiliari[static_cast<size_t>(i)].ComeZona = -1;
            RiempiSensore(p.Sensori[140 + i], 140 + i, i);
        }
        const TPeriferica r = Ricevi(MessaggiPeriferica(p));
        ASSERT_EQ(r.NumSensori, 145);
        EXPECT_EQ(r.Sensori[141].Descrizione, QStringLiteral("punto 141/1"));
        EXPECT_EQ(r.Sensori[145].Descrizione, QStringLiteral("punto 145/5"));
        EXPECT_EQ(r.Sensori[120].NTipo, -1);
        EXPECT_TRUE(r == p);
    }
}

TEST_F(TrasferimentoPerifericaTest, PlainPeripheralSendsSensorsFromTheLast)
{
    const QList<MessaggioPeriferica> m = MessaggiPeriferica(Campione(0));
    const QList<qint16> c = Codici(m);
    // 202, 13 single records, 5 remote controls, 99 relay pairs, 222 and 20
    // auxiliary records, 252, three sensors of 9 + 12 + 5 records, 203.
    ASSERT_EQ(c.size(), 1 + 13 + 5 + 2 * 99 + 1 + 20 + 1 + 3 * 26 + 1);
    EXPECT_EQ(c.count(216), 0);
    const int i252 = static_cast<int>(c.indexOf(252));
    EXPECT_EQ(m[i252].Dati, QStringLiteral("003"));
    EXPECT_EQ(m[i252 + 1].Dati, QStringLiteral("000003003"));
    EXPECT_EQ(m[i252 + 1 + 26].Dati, QStringLiteral("000002002"));
    EXPECT_EQ(c.last(), 203);
}

TEST_F(TrasferimentoPerifericaTest, TypeRulesShapeTheStream)
{
    const QList<qint16> c7 = Codici(MessaggiPeriferica(Campione(7)));
    EXPECT_EQ(c7.count(256), 256);
    EXPECT_EQ(c7.count(221), 32);
    QList<MessaggioPeriferica> m5 = MessaggiPeriferica(Campione(5));
    QStringList schede;
    for (const MessaggioPeriferica& m : m5)
        if (m.Codice == 227)
            schede.append(m.Dati.left(1));
    EXPECT_EQ(schede, QStringList({"0", "1", "2", "3"}));
}

TEST_F(TrasferimentoPerifericaTest, ZonesGoFromTheLastWithTheirElementsDescending)
{
    QStringList ordine;
    for (const MessaggioPeriferica& m : MessaggiPeriferica(Campione(11))) {
        if (m.Codice == 272)
            ordine.append(QStringLiteral("272:") + m.Dati);
        else if (m.Codice == 273)
            ordine.append(QStringLiteral("273:") + m.Dati);
        else if (m.Codice == 259)
            ordine.append(QStringLiteral("259:") + m.Dati);
    }
    EXPECT_EQ(ordine, QStringList({"272:0002", "273:0002003", "259:0000030002003", "259:0000020002002",
                                   "259:0000010002001", "273:0001001", "259:0000010001001"}));
}

TEST_F(TrasferimentoPerifericaTest, RecordsOutOfRangeChangeNothing)
{
    const TPeriferica p = Campione(11);
    TPeriferica r = p;
    struct Caso {
        qint16 codice;
        const char* dati;
        bool accettato; // false: a wrong record, for the transfer's log
    };
    const Caso casi[] = {
        {214, "9x", false},                       // remote control 9
        {216, "33fuori", false},                  // sector 33
        {223, "0-01", false},                     // auxiliary input 0
        {256, "257x", false},                     // relay 257
        {260, "0000050002nome", false},           // element 5 of zone 2 (3 announced)
        {260, "0000010009nome", false},           // zone 9 (2 announced)
        {227, "9scheda", false},                  // card 9
        {268, "0000030002" "1../x.bmp", false},   // a map name with a path
        {241, "00014603", false},                 // own sensor 146
        {215, "1x", true},                        // understood and ignored
        {280, "qualcosa", true},                  // no field
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ApplicaDatoPeriferica(c.codice, QString::fromLatin1(c.dati), r), c.accettato) << c.codice << ' ' << c.dati;
    EXPECT_TRUE(r == p);
}

} // namespace
} // namespace velkor::prova
