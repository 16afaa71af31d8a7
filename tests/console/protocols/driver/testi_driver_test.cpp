#include "console/protocols/driver/testi_driver.h"

#include "common/platform/schema.h"
#include "console/base/code_testi_console.h"
#include "console/installation/archivio_periferiche.h"
#include "tests/console/links/ricevuti_prova.h"

namespace velkor::prova {
namespace {

class TestiDriverTest : public RicevutiProva {
protected:
    void SetUp() override
    {
        RicevutiProva::SetUp();
        gCodaValoriAnalogici.Svuota();
    }

    void TearDown() override
    {
        gCodaValoriAnalogici.Svuota();
        RicevutiProva::TearDown();
    }

    // Link `tipo` whose slot 1 carries panel 7 of type `tipoPeriferica`.
    qint16 Link(const QString& tipo, qint16 tipoPeriferica, std::initializer_list<int> settori = {})
    {
        m_link = LinkConUnita(tipo, tipoPeriferica, settori);
        return m_link;
    }

    qint16 Key(int settore = 0) const { return gCollegamenti[m_link].Schedini[1].KeySettore[settore]; }
    QString K(int settore = 0) const { return QString::number(Key(settore)); }

    QStringList Ricevi(const QString& testo, bool atteso)
    {
        Metti(m_link, testo);
        EXPECT_EQ(Decodifica(m_link), atteso) << testo.toStdString();
        EXPECT_EQ(gStatoCollegamenti[m_link].ricevuti.Conta, 0);
        return Coda();
    }

    // The decoder of the link's type, as the dispatch picks it.
    static bool Decodifica(qint16 link)
    {
        const QString tipo = gCollegamenti[link].tipo;
        if (tipo == "TVL")
            return ArrivatoTVL(link);
        if (tipo == "TTV")
            return ArrivatoTTV(link);
        if (tipo == "BRK")
            return ArrivatoBRK(link);
        if (tipo == "TBK")
            return ArrivatoTBK(link);
        if (tipo == "OBX")
            return ArrivatoOBX(link);
        if (tipo == "TOB")
            return ArrivatoTOB(link);
        return ArrivatoDIR(link);
    }

    qint16 m_link = 0;
};

TEST_F(TestiDriverTest, UnTestoTaveloCompongeLaZonaDaiDueDigiti)
{
    Link("TVL", 3);
    EXPECT_EQ(Ricevi("T00712E012034", true), QStringList{"N12@12034#" + K()});
}

// A zone number that would not fit an event's 16-bit zone keeps the text's
// three-digit zone, for events and analogue values alike.
TEST_F(TestiDriverTest, UnaZonaTaveloTroppoGrandeTieneLaZonaATreCifre)
{
    Link("TVL", 3);
    EXPECT_EQ(Ricevi("T00732E012767", true), QStringList{"N12@32767#" + K()});
    EXPECT_EQ(Ricevi("T00732E012768", true), QStringList{"N12@768#" + K()});
    EXPECT_EQ(Ricevi("T00799E012999", true), QStringList{"N12@999#" + K()});
    EXPECT_TRUE(Ricevi("T00799V000105" "1.5", false).isEmpty());
    ASSERT_EQ(gCodaValoriAnalogici.Conta(), 1);
    EXPECT_EQ(gCodaValoriAnalogici.Preleva().left(8), Format(Key(), "000") + "00105");
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(TestiDriverTest, UnTestoTaveloDiValoriVaInCodaENonAlzaNulla)
{
    Link("TVL", 3);
    EXPECT_TRUE(Ricevi("T00700V000105" "12.5;13.0", false).isEmpty());
    ASSERT_EQ(gCodaValoriAnalogici.Conta(), 1);
    const QString voce = gCodaValoriAnalogici.Preleva();
    EXPECT_EQ(voce.left(8), Format(Key(), "000") + "00105");
    EXPECT_EQ(voce.mid(8, 16).size(), 16);
    EXPECT_EQ(voce.mid(24), "12.5;13.0");
}

TEST_F(TestiDriverTest, UnTestoTTVPrendeOraDalloStampEIndirizzoDalloSlot)
{
    Link("TTV", 3);
    Metti(m_link, "T00100E012005" "143012122026");
    ASSERT_TRUE(ArrivatoTTV(m_link));
    RecordEvento e = LeggiRecordEvento(gCodaEventi.Preleva());
    EXPECT_EQ(e.Key, Key());
    EXPECT_EQ(e.Ora.toString("hh:mm"), "14:30");
    EXPECT_EQ(e.Data, QDate(2026, 12, 12));
    // Another slot's address: no key.
    EXPECT_TRUE(Ricevi("T00200E012005" "143012122026", false).isEmpty());
}

TEST_F(TestiDriverTest, TestiBrisko)
{
    struct Caso {
        QString testo;
        bool applicato;
        qint16 zona;
    };
    const QList<Caso> casi{
        {"B007E0010000007", true, 0},    // zone 0, element 7, not a zone code
        {"B007E0120000007", true, 700},  // zone code not of class 1: the zone is the line
        {"B007E0120003150", false, 0},   // element 150: nothing applied
        {"B007E1250003001", false, 0},   // code outside the table: nothing applied
        {"B007E0129999000", false, 0},   // a line that no zone number can carry
    };
    gCodiciEvento[1].EventoinArchivio = -1;
    gCodiciEvento[12].EventoinArchivio = -1;
    Link("BRK", 11);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        const qsizetype prima = Righe().size();
        Ricevi(c.testo, true);
        const QList<RigaArchiviata> righe = Righe();
        if (c.applicato) {
            ASSERT_EQ(righe.size(), prima + 1);
            EXPECT_EQ(righe.last().zona, c.zona);
        } else {
            EXPECT_EQ(righe.size(), prima);
        }
    }
    // A panel this console does not know: not decoded.
    EXPECT_TRUE(Ricevi("B008E0120003001", false).isEmpty());
}

TEST_F(TestiDriverTest, UnTestoTBKCercaLaZonaTraLeZoneDellaCentrale)
{
    Link("TBK", 11);
    TPeriferica& rec = PerifericaKey(Key());
    NewZona(2, rec);
    rec.NumZoneBrisko = 2;
    rec.ZoneBrisko[1].Codice = 40;
    rec.ZoneBrisko[2].Codice = 41;
    EXPECT_EQ(Ricevi("B007E0120041003" "101512122026", true), QStringList{"N12@2003#" + K()});
    EXPECT_EQ(Ricevi("B007E0120099003" "101512122026", true), QStringList{"N12@3#" + K()});
}

TEST_F(TestiDriverTest, TestiOrbex)
{
    gMaxCodFiltro = 122;
    Link("OBX", 7, {1, 2});
    TPeriferica& rec = PerifericaKey(Key(1));
    NewSensore(4, rec);
    rec.NumSensori = 4;
    rec.Sensori[4].Settore = 2;
    // Code 123 lies beyond the filterable codes: dropped.
    EXPECT_TRUE(Ricevi("O007E12399004", false).isEmpty());
    // Sector 99 and a zone event: the key of the sensor's sector.
    EXPECT_TRUE(Ricevi("O007E01299004", true).filter("N12").join(' ').contains("#" + K(2)));
    // A sector above 32 is the whole panel.
    EXPECT_TRUE(Ricevi("O007E00545000", true).filter("N5@").join(' ').contains("#" + K(1)));
}

TEST_F(TestiDriverTest, UnTestoTOBPrendeSettoreEStamp)
{
    Link("TOB", 7, {1, 2});
    Metti(m_link, "O007E01202004" "081512122026");
    ASSERT_TRUE(ArrivatoTOB(m_link));
    QList<RecordEvento> eventi;
    while (gCodaEventi.Conta() > 0)
        eventi << LeggiRecordEvento(gCodaEventi.Preleva());
    const auto it = std::find_if(eventi.begin(), eventi.end(), [](const RecordEvento& e) { return e.CodEvento == 12; });
    ASSERT_NE(it, eventi.end());
    EXPECT_EQ(it->Key, Key(2));
    EXPECT_EQ(it->Ora.toString("hh:mm"), "08:15");
}

TEST_F(TestiDriverTest, UnTestoDirettoVieneApplicato)
{
    Link("DIR", 0);
    EXPECT_EQ(Ricevi("P0100700E012007" "07:45" "01022026", true), QStringList{"N12@7#" + K()});
    EXPECT_TRUE(Ricevi("P0100800E012007" "07:45" "01022026", false).isEmpty());
}

// A keypad-bus panel reports its ready state again each time a zone opens
// and closes: with the event table of a new installation that state adds no
// archive row, while the panel's alarms are archived.
TEST_F(TestiDriverTest, LoStatoProntoDelBusTastiereNonVaInArchivio)
{
    CreaDatabaseDaSchema(gPathDati, QStringLiteral("codevent.mdb"));
    LoadCodEventi();
    Link("DIR", 0);
    for (int i = 0; i < 3; ++i) {
        for (const char* testo : {"P0100700E001000" "07:45" "01022026", "P0100700R001000" "07:46" "01022026"}) {
            Metti(m_link, QString::fromLatin1(testo));
            Decodifica(m_link);
            Coda();
        }
    }
    EXPECT_TRUE(Righe().isEmpty());
    Ricevi("P0100700E012007" "07:47" "01022026", true);
    EXPECT_EQ(Righe().size(), 1);
}

// A Tavelo panel with one conventional slot card and one analogue card.
TEST_F(TestiDriverTest, IlNomeDiUnaZonaVieneImparatoUnaVoltaERestaDopoUnRiavvio)
{
    Link("TVL", 3);
    TPeriferica& rec = PerifericaKey(Key());
    rec.NumSlot = 2;
    clearslot(1, rec.Slot[1]);
    clearslot(2, rec.Slot[2]);
    rec.Slot[2].Tipo = 1;
    rec.Slot[1].Ingressi[5].Descrizione.clear();
    SavePeriferica(rec);
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("Modifica.mdb"));
    const QString stampPrima = rec.UltimaModifica;

    // Input 5 of slot 1 (zone 1005), sensor 3 of module 2 of line 1 of slot 2 (zone 12103).
    Ricevi("T00701E012005Ingresso cinque", true);
    Ricevi("T00712E012103Sensore tre", true);
    Ricevi("T00701E012005Altro nome", true);
    // No point: slot 0, a line with a third module, slot 9 and line 3
    // (beyond the panel's tables), input 0 and input 9 of a card.
    for (const char* testo : {"T00700E012005Nessuno", "T00712E012203Nessuno", "T00709E012005Nessuno",
                              "T00732E012003Nessuno", "T00701E012000Nessuno", "T00701E012009Nessuno"})
        Ricevi(testo, true);
    EXPECT_TRUE(RigheLog().filter("ImparaNomeZona").isEmpty()) << RigheLog().join('\n').toStdString();

    EXPECT_EQ(rec.Slot[1].Ingressi[5].Descrizione, "Ingresso cinque");
    EXPECT_NE(rec.UltimaModifica, stampPrima);
    auto letto = std::make_unique<TPeriferica>();
    LoadPeriferica(1, 7, *letto);
    EXPECT_EQ(letto->Slot[1].Ingressi[5].Descrizione, "Ingresso cinque");
    ASSERT_GE(letto->Slot[2].Linee[1].Moduli[2].Num, 3);
    EXPECT_EQ(letto->Slot[2].Linee[1].Moduli[2].Sensori[3].Descrizione, "Sensore tre");
    EXPECT_NE(letto->Slot[2].Linee[1].Moduli[2].Sensori[3].NTipo, -1);
    EXPECT_EQ(letto->UltimaModifica, rec.UltimaModifica);
}

} // namespace
} // namespace velkor::prova
