#include "tests/console/links/ricevuti_prova.h"

#include "common/registro_errori.h"
#include "console/events/pesca_evento.h"
#include "console/base/stato_console.h"

#include <QFile>

namespace velkor::prova {
namespace {

// The status of one sector as the unit reports it.
struct Stato {
    qint16 P = 0;
    qint16 B1 = 0x08; // B1.4 set: no event 18
    qint16 B2 = 0;
    qint16 K = 0;
    qint16 N = 0;
};

qint16 InBCD(int n)
{
    return static_cast<qint16>((n / 10) * 16 + n % 10);
}

QString EsaByte(int byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// One received record from its raw bytes, in the console's framing.
QString Grezzo(int indirizzo, int p, int settore, int b1, int b2, int b3, int b4)
{
    if (gModoHex != 0)
        return "{" + EsaByte(indirizzo) + EsaByte(p) + QChar(settore) + EsaByte(b1) + EsaByte(b2) + EsaByte(b3) + EsaByte(b4) + "}";
    QString r;
    for (int b : {254, indirizzo, p, settore, b1, b2, b3, b4, 255})
        r += QChar(b);
    return r;
}

QString Record(int settore, const Stato& s, int indirizzo = 1)
{
    return Grezzo(InBCD(indirizzo), s.P, settore, s.B1, s.B2, s.K, InBCD(s.N));
}

// The local record of a missing answer of the unit at address 1.
QString NonRisponde()
{
    return Grezzo(InBCD(1), 0, 124, 0, 0, 0, 0);
}

class StatoOSPTest : public RicevutiProva {
protected:
    void SetUp() override
    {
        RicevutiProva::SetUp();
        PassiLink().RichiediZoneAperte = [this](qint16 key) { m_richiesteZone << key; };
    }

    // Puts the record `volte` times, one dispatch each, as the protocol does.
    void Invia(qint16 link, const QString& record, int volte = 1)
    {
        for (int i = 0; i < volte; ++i) {
            Metti(link, record);
            ElaboraRicevuti(link);
        }
    }

    // The number of the record (1..massimo) after which the event is up on
    // the key; 0 when it never is.
    int RaccoltoA(qint16 link, const QString& record, qint16 key, qint16 codice, int massimo)
    {
        for (int i = 1; i <= massimo; ++i) {
            Invia(link, record);
            if (EventoAttivo(key, codice))
                return i;
        }
        return 0;
    }

    // Hands every queued record to the dispatcher, one at a time as the
    // main tick does; gives them as Coda gives them.
    static QStringList Pesca()
    {
        QStringList testi;
        while (gCodaEventi.Conta() > 0)
            testi << gCodaEventi.Preleva();
        for (const QString& t : testi)
            gCodaEventi.Accoda(t);
        const QStringList letti = Coda();
        for (const QString& t : testi)
            gCodaEventi.Accoda(t);
        while (gCodaEventi.Conta() > 0)
            PescaEvento();
        return letti;
    }

    QList<qint16> m_richiesteZone;
};

// ---- reading records ------------------------------------------------------------------

TEST_F(StatoOSPTest, LetturaDeiRecordNelleDueTrame)
{
    struct Caso {
        int indirizzo, p, settore, b1, b2, b3, b4;
        bool valido;
        RecordOSP atteso;
    };
    const QList<Caso> casi{
        {0x12, 0x40, 3, 0x10, 0, 0x21, 0x27, true, {12, 0x40, 3, 0x10, 0, 1, 27, 227, {}}},
        {0x64, 0, 1, 0, 0, 0, 0xF1, true, {64, 0, 1, 0, 0, 0, 151, 151, {}}},     // 151 is kept
        {0x01, 0, 1, 0x01, 0, 0, 0xF0, true, {1, 0, 1, 1, 0, 0, 0, 0, {}}},     // 150 becomes 0
        {0x01, 0, 124, 0, 0, 0, 0, true, {1, 0, 124, 0, 0, 0, 99, 0, {}}},     // missing answer
        {0x05, 0, 210, 0, 0, 0, 0, true, {5, 0, 210, 0, 0, 0, 99, 0, {}}},
        {0x01, 0, 2, 0, 0, 0, 0, false, {}},                               // nothing set
        {0x00, 0, 1, 0, 0, 1, 0, false, {}},                               // address 0
        {0x65, 0, 1, 0, 0, 1, 0, false, {}},                               // address 65
    };
    for (bool hex : {false, true}) {
        ImpostaCodiciTrama(hex);
        const qint16 lir = LinkConUnita("LIR", 0);
        for (const Caso& c : casi) {
            Metti(lir, Grezzo(c.indirizzo, c.p, c.settore, c.b1, c.b2, c.b3, c.b4));
            RecordOSP r;
            const bool valido = hex ? LeggiRecordOSPHex(lir, r) : LeggiRecordOSP(lir, r);
            SCOPED_TRACE(testing::Message() << (hex ? "hex " : "bin ") << c.indirizzo << "/" << c.settore);
            EXPECT_EQ(valido, c.valido);
            EXPECT_EQ(gStatoCollegamenti[lir].ricevuti.Conta, 0);
            if (!c.valido)
                continue;
            EXPECT_EQ(r.Indirizzo, c.atteso.Indirizzo);
            EXPECT_EQ(r.P, c.atteso.P);
            EXPECT_EQ(r.Settore, c.atteso.Settore);
            EXPECT_EQ(r.B1, c.atteso.B1);
            EXPECT_EQ(r.K, c.atteso.K);
            EXPECT_EQ(r.Numero, c.atteso.Numero);
            EXPECT_EQ(r.NumeroEsteso, c.atteso.NumeroEsteso);
            EXPECT_EQ(r.DataOra.size(), 16);
        }
        // Sector 9 of a binary record stands for the whole unit.
        Metti(lir, Grezzo(1, 0, 9, 1, 0, 0, 0));
        RecordOSP r;
        ASSERT_TRUE(hex ? LeggiRecordOSPHex(lir, r) : LeggiRecordOSP(lir, r));
        EXPECT_EQ(r.Settore, hex ? 9 : 99);
        // A truncated record is taken and logged; an empty ring gives nothing.
        Metti(lir, "{0102");
        EXPECT_FALSE(hex ? LeggiRecordOSPHex(lir, r) : LeggiRecordOSP(lir, r));
        EXPECT_FALSE(hex ? LeggiRecordOSPHex(lir, r) : LeggiRecordOSP(lir, r));
    }
    EXPECT_EQ(RigheLog().filter("error LeggiRecordOSP").size(), 2);
}

// A hexadecimal record with a value that is not two hexadecimal digits is
// garbled: taken, logged and dropped, never applied with a value made up from
// part of a pair. The address reads as the binary record reads its byte.
TEST_F(StatoOSPTest, RecordEsadecimaleIlleggibileScartatoEIndirizzoComeInBinario)
{
    ImpostaCodiciTrama(true);
    const qint16 lir = LinkConUnita("LIR", 0);
    const QString uno(QChar(1));
    const QString guasti[] = {
        "{0100" + uno + "0800001G}", // the number
        "{0100" + uno + "0G000000}", // B1
        "{0 00" + uno + "08000000}", // the address
        "{01+0" + uno + "08000000}", // P
        "{0100" + uno + "08-10000}", // B2
    };
    RecordOSP r;
    for (const QString& t : guasti) {
        Metti(lir, t);
        EXPECT_FALSE(LeggiRecordOSPHex(lir, r)) << t.toStdString();
        EXPECT_EQ(gStatoCollegamenti[lir].ricevuti.Conta, 0);
    }
    EXPECT_EQ(RigheLog().filter("error LeggiRecordOSP: unreadable record on link").size(), 5);

    for (bool hex : {false, true}) {
        ImpostaCodiciTrama(hex);
        Metti(lir, Grezzo(0x1A, 0, 1, 0x08, 0, 0, 0));
        ASSERT_TRUE(hex ? LeggiRecordOSPHex(lir, r) : LeggiRecordOSP(lir, r));
        EXPECT_EQ(r.Indirizzo, 20) << hex;
    }
}

// A noisy line, as a receiver at the wrong speed gives it: for a minute, a
// hundred garbled records a second, each with bytes of its own. What the
// error log gets of them stays within the bytes of one far end, with one
// line counting the rest named by the link, and an error of the console's
// own in the middle of them is written at its time.
TEST_F(StatoOSPTest, LineaRumorosaEntroIByteDelSuoLinkSenzaNascondereAltriErrori)
{
    QDateTime adesso(QDate(2026, 3, 1), QTime(10, 0, 0));
    RegistroErrori::Istanza().ImpostaOrologio([&adesso] { return adesso; });
    ImpostaCodiciTrama(true);
    const qint16 lir = LinkConUnita("LIR", 0);
    const QString uno(QChar(1));
    RecordOSP r;
    for (int s = 0; s < 59; ++s) {
        for (int i = 0; i < 100; ++i) {
            const int n = s * 100 + i;
            QString garbato = "{0100" + uno + "0";
            for (int k = n; garbato.size() < 10; k /= 96)
                garbato += QChar(0xA0 + k % 96);
            Metti(lir, garbato + "0000}");
            EXPECT_FALSE(LeggiRecordOSPHex(lir, r));
        }
        if (s == 30)
            LogErrore(0, 0, 3051, QStringLiteral("error ScriviRigaEventi: database is locked"));
        adesso = adesso.addSecs(1);
    }
    adesso = adesso.addSecs(2);
    RegistroErrori::Istanza().Tick();
    EXPECT_TRUE(LogContiene({"\t3051\terror ScriviRigaEventi: database is locked"}));
    EXPECT_LT(QFile(Percorso(QStringLiteral("errori.log"))).size(), 24 * 1024);
    const QStringList conteggi = RigheLog().filter(QStringLiteral("held back since the last line"));
    ASSERT_EQ(conteggi.size(), 1);
    EXPECT_TRUE(conteggi[0].contains(QStringLiteral("lines from link %1 held back").arg(lir))) << conteggi[0].toStdString();
}

// A record without key is taken and dropped. The link's protocol finds its
// state as it left it after the record was read, also without an open port.
TEST_F(StatoOSPTest, RecordSenzaChiaveEStatoDelLinkDopoLaLettura)
{
    const qint16 lir = LinkConUnita("LIR", 1, {2});
    for (bool attivo : {true, false}) {
        gStatoCollegamenti[lir].Attivo = attivo;
        Metti(lir, Record(2, Stato{0x02}));
        EXPECT_TRUE(ArrivatoOSP(lir));
        Metti(lir, Record(3, Stato{0x02}));    // no key for sector 3
        Metti(lir, Record(2, Stato{0x02}, 9)); // nor for address 9
        EXPECT_FALSE(ArrivatoOSP(lir));
        EXPECT_FALSE(ArrivatoOSP(lir));
        EXPECT_FALSE(ArrivatoOSP(lir)); // empty ring
        EXPECT_EQ(gStatoCollegamenti[lir].Attivo, attivo);
    }
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

// Type-2 panels number their zones beyond 99 with the high bits of B3.
TEST_F(StatoOSPTest, NumeroEstesoSuiPannelliDiTipo2)
{
    for (qint16 tipo : {1, 2}) {
        const qint16 lir = LinkConUnita("LIR", tipo, {1});
        Metti(lir, Grezzo(InBCD(1), 0, 1, 0x08, 0x02, 0x14, InBCD(23)));
        ElaboraRicevuti(lir);
        EXPECT_EQ(Coda(), QStringList({QStringLiteral("N11@%1#%2").arg(tipo == 2 ? 123 : 23).arg(gNumKeys)}));
    }
}

// ---- communication --------------------------------------------------------------------

TEST_F(StatoOSPTest, MancateRisposteAlzanoIl21DopoLaSogliaELaRispostaLoRipristina)
{
    for (int soglia : {0, 3}) {
        SCOPED_TRACE(soglia);
        gParametri[4] = soglia;
        const qint16 lir = LinkConUnita("LIR", 0);
        const qint16 key = gNumKeys;
        const int attese = soglia == 0 ? 15 : soglia;
        Invia(lir, NonRisponde(), attese - 1);
        EXPECT_FALSE(EventoAttivo(key, 21));
        EXPECT_EQ(gKeys[key].NonRisponde, attese - 1);
        EXPECT_EQ(gStatoCollegamenti[lir].NumSilenti, 1); // the unit counts once
        Invia(lir, NonRisponde());
        EXPECT_TRUE(EventoAttivo(key, 21));
        Invia(lir, NonRisponde(), 2);
        EXPECT_EQ(Coda(), QStringList({QStringLiteral("N21@0#%1").arg(key)}));

        Invia(lir, Record(1, Stato{}));
        EXPECT_FALSE(EventoAttivo(key, 21));
        EXPECT_EQ(gKeys[key].NonRisponde, 0);
        EXPECT_EQ(gStatoCollegamenti[lir].NumSilenti, 0);
        EXPECT_EQ(Coda(), QStringList({QStringLiteral("R21@0#%1").arg(key)}));
    }
}

// Network links report a lost connection once: event 21 at the first record.
TEST_F(StatoOSPTest, SuUnLinkDiReteIl21SubitoAllaPrimaMancanza)
{
    for (const char* tipo : {"MON", "TCP", "TTV", "TBK", "TOB"}) {
        LinkConUnita(tipo, 0);
        RecordOSP r;
        r.Settore = kSettoreNonRisponde;
        r.Numero = 99;
        ApplicaStatoOSP("", gNumKeys, r);
        EXPECT_TRUE(EventoAttivo(gNumKeys, 21)) << tipo;
    }
}

// ---- one archived event, in both framings ----------------------------------------------

TEST_F(StatoOSPTest, UnBitDiStatoDaUnaRigaInArchivioEUnRecordInCodaUnaVolta)
{
    gCodiciEvento[11].EventoinArchivio = -1;
    for (bool hex : {false, true}) {
        SCOPED_TRACE(hex ? "hex" : "bin");
        ImpostaCodiciTrama(hex);
        ResetDBEventi();
        QFile::remove(Percorso("evtres.mdb"));
        CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
        InitDBEventi();
        const qint16 lir = LinkConUnita("LIR", 1, {2});
        const qint16 key = gNumKeys;
        // Sector 2 reports zone 7 in state 4 with B2.2: event 11 at zone 7.
        const QString record = Record(2, Stato{0, 0x08, 0x02, 4, 7});
        Invia(lir, record);
        EXPECT_TRUE(EventoAttivo(key, 11));
        EXPECT_EQ(Coda(), QStringList({QStringLiteral("N11@7#%1").arg(key)}));
        QList<RigaArchiviata> righe = Righe();
        ASSERT_EQ(righe.size(), 1);
        EXPECT_EQ(righe[0].servId, 1);
        EXPECT_EQ(righe[0].codPeriferica, gKeys[key].CodPeriferica);
        EXPECT_EQ(righe[0].settore, 2);
        EXPECT_EQ(righe[0].tipoEvento, 11);
        EXPECT_EQ(righe[0].zona, 7);
        EXPECT_EQ(righe[0].stato, 1);

        Invia(lir, record, 3);
        EXPECT_EQ(Righe().size(), 1);
        EXPECT_TRUE(Coda().isEmpty());
    }
}

// ---- arming -----------------------------------------------------------------------------

TEST_F(StatoOSPTest, StatoDiArmamentoConfermatoOVeloce)
{
    struct Caso {
        int soglia, k, atteso;
    };
    // State 5 (B2.8) confirmed by B2.3 and B2.4; K 2, 3 and 5 are fast.
    for (const Caso& c : QList<Caso>{{3, 0, 3}, {3, 2, 1}, {3, 5, 1}, {0, 0, 1}, {2, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.soglia << "/" << c.k);
        gParametri[10] = c.soglia;
        const qint16 lir = LinkConUnita("LIR", 0);
        const QString record = Record(1, Stato{0, 0x08, 0x8C, static_cast<qint16>(c.k), 0});
        EXPECT_EQ(RaccoltoA(lir, record, gNumKeys, 5, 5), c.atteso);
    }
}

// ---- repeat thresholds of events 9 and 18 ---------------------------------------------

TEST_F(StatoOSPTest, SoglieDiRipetizioneDegliEventi9E18)
{
    // B1.4 clear counts towards 18; with threshold 3, the fourth record.
    gUsaVaeViene = 3;
    qint16 lir = LinkConUnita("LIR", 0);
    EXPECT_EQ(RaccoltoA(lir, Record(1, Stato{0, 0, 0x01, 0, 0}), gNumKeys, 18, 6), 4);
    Invia(lir, Record(1, Stato{0, 0x08, 0x01, 0, 0}));
    EXPECT_TRUE(EventoAttivo(gNumKeys, 18)); // not restored by the bit

    gUsaVaeViene = 0;
    lir = LinkConUnita("LIR", 0);
    EXPECT_EQ(RaccoltoA(lir, Record(1, Stato{0, 0, 0x01, 0, 0}), gNumKeys, 18, 6), 1);
    Invia(lir, Record(1, Stato{0, 0x08, 0x01, 0, 0}));
    EXPECT_FALSE(EventoAttivo(gNumKeys, 18));

    // B2.7 counts towards 9; the limit of 20 comes before a threshold of 50.
    gUsaVaeViene = 50;
    lir = LinkConUnita("LIR", 0);
    EXPECT_EQ(RaccoltoA(lir, Record(1, Stato{0, 0x08, 0x40, 0, 0}), gNumKeys, 9, 30), 21);
}

// While the reception list shows event 9 of the key, the unit's records do
// not raise it again, and with a repeat threshold they refresh its line.
TEST_F(StatoOSPTest, EventoGiaInRicezioneNonSiRialza)
{
    const qint16 lir = LinkConUnita("LIR", 0);
    VoceRicezione v;
    v.TE = Str(9);
    v.ChiaveZona = "0000000";
    v.Key = gNumKeys;
    Ricezione().InserisciInCima(v);
    Invia(lir, Record(1, Stato{0, 0x08, 0x40, 0, 0}));
    EXPECT_FALSE(EventoAttivo(gNumKeys, 9));

    struct Caso {
        qint16 codice, zona;
        bool atteso;
    };
    const qint16 k = gNumKeys;
    for (const auto& [codice, chiave] : QList<std::pair<int, QString>>{{32, "0900007"}, {3, "0900004"}, {11, "0900008"}})
        Ricezione().InserisciInCima(VoceRicezione{QString(), Str(codice), chiave, QString(), k});
    for (const Caso& c : QList<Caso>{{12, 7, false}, {14, 7, false}, {12, 8, true}, {3, 4, false}, {3, 5, true},
                                      {9, 1, false}, {18, 1, true}, {11, 8, false}, {11, 7, true}, {11, 0, false},
                                      {15, 146, false}, {15, 145, true}}) {
        EXPECT_EQ(NonInRicezione("", k, c.codice, c.zona), c.atteso) << c.codice << "@" << c.zona;
    }
    EXPECT_TRUE(NonInRicezione("", 99, 12, 7)); // the lines of another key
    // The shown line of code 3 is refreshed.
    EXPECT_EQ(Coda(), QStringList({QStringLiteral("U3@4#%1").arg(k)}));
    gUsaVaeViene = 2;
    EXPECT_FALSE(NonInRicezione("", k, 9, 1));
    EXPECT_EQ(Coda(), QStringList({QStringLiteral("U9@0#%1").arg(k)}));
}

// The zone text the decoder looks for is the one the dispatcher gives the
// entries it lists: a zone alarm shown is not raised again, and an event 3
// shown is refreshed.
TEST_F(StatoOSPTest, LeVociDelDispatcherFermanoIlRialzo)
{
    for (qint16 c : {3, 12})
        gCodiciEvento[c].EventoinRicezione = -1;
    const qint16 lir = LinkConUnita("LIR", 1, {1});
    const qint16 key = gNumKeys;
    // B1.2 in state 7: event 12 at zone 5.
    Invia(lir, Record(1, Stato{0, 0x0A, 0, 7, 5}));
    EXPECT_EQ(Pesca(), QStringList({QStringLiteral("N12@5#%1").arg(key)}));
    ASSERT_EQ(Ricezione().Conta(), 1);
    Invia(lir, Record(1, Stato{0x02, 0x0A, 0, 7, 5})); // changed, zone 5 still listed
    EXPECT_TRUE(Pesca().filter("N12").isEmpty());

    // Event 3 at zone 4: listed, the next alarm of that zone refreshes it.
    Invia(lir, Record(1, Stato{0, 0x08, 0, 0, 4}));
    EXPECT_EQ(Pesca().filter("N3"), QStringList({QStringLiteral("N3@4#%1").arg(key)}));
    ASSERT_EQ(Ricezione().Conta(), 2);
    Invia(lir, Record(1, Stato{0x02, 0x08, 0, 0, 4}));
    const QStringList coda = Pesca();
    EXPECT_TRUE(coda.filter("N3").isEmpty()) << coda.join(' ').toStdString();
    EXPECT_EQ(coda.filter("U3"), QStringList({QStringLiteral("U3@4#%1").arg(key)}));
    EXPECT_EQ(Ricezione().Conta(), 2);
}

// ---- event 17 ----------------------------------------------------------------------------

TEST_F(StatoOSPTest, Evento17ContatoEFermaLaDecodifica)
{
    const qint16 lir = LinkConUnita("LIR", 0);
    const qint16 key = gNumKeys;
    // B1.7 with P.2: while 17 is counting, the change stops before event 22.
    const QString manomesso = Record(1, Stato{0x02, 0x48, 0, 6, 0});
    EXPECT_EQ(RaccoltoA(lir, manomesso, key, 17, 5), 3);
    EXPECT_FALSE(EventoAttivo(key, 22));
    // As many records without it restore it; then the rest is decoded.
    const QString normale = Record(1, Stato{0x02, 0x08, 0, 6, 0});
    Invia(lir, normale, 2);
    EXPECT_TRUE(EventoAttivo(key, 17));
    Invia(lir, Record(1, Stato{0x02, 0x08, 0, 6, 1}));
    EXPECT_FALSE(EventoAttivo(key, 17));
    EXPECT_TRUE(EventoAttivo(key, 22));

    // A single record with B1.7 that never raised 17 does not stop the key
    // for good.
    const qint16 altro = LinkConUnita("LIR", 0);
    Invia(altro, Record(1, Stato{0, 0x48, 0, 6, 0}));
    Invia(altro, normale);
    EXPECT_TRUE(EventoAttivo(gNumKeys, 22));
    EXPECT_EQ(gKeys[gNumKeys].Contatore17, 0);
}

// ---- event 10 ----------------------------------------------------------------------------

TEST_F(StatoOSPTest, Evento10SenzaZonaSoloDopoUnSilenzioEChiedeLeZoneAperte)
{
    const qint16 lir = LinkConUnita("LIR", 0);
    const qint16 key = gNumKeys;
    gKeys[key].PrimaRisposta = 0;
    // B1.5 in state 6: nothing without a silence before.
    Invia(lir, Record(1, Stato{0, 0x18, 0, 6, 5}));
    EXPECT_FALSE(EventoAttivo(key, 10));

    Invia(lir, NonRisponde());
    Invia(lir, Record(1, Stato{0, 0x18, 0, 6, 5}));
    EXPECT_TRUE(EventoAttivo(key, 10));
    EXPECT_EQ(m_richiesteZone, QList<qint16>({key}));
    EXPECT_FALSE(gKeys[key].RichiestaZone);
    EXPECT_EQ(Coda().filter("N10").value(0), QStringLiteral("N10@0#%1").arg(key));

    // With a command waiting the request is left to the open-zone timer.
    RipristinaEvento(key, 10);
    AccodaBuffer(gStatoCollegamenti[lir].CodaComandi, "comando");
    Invia(lir, NonRisponde());
    Invia(lir, Record(1, Stato{0, 0x18, 0, 6, 5}));
    EXPECT_TRUE(EventoAttivo(key, 10));
    EXPECT_EQ(m_richiesteZone.size(), 1);
    EXPECT_TRUE(gKeys[key].RichiestaZone);

    // In state 1 it comes with its zone, as long as the list does not show it.
    Coda();
    const qint16 altro = LinkConUnita("LIR", 0);
    Invia(altro, Record(1, Stato{0, 0x18, 0, 1, 5}));
    EXPECT_EQ(Coda().filter("N10"), QStringList({QStringLiteral("N10@5#%1").arg(gNumKeys)}));
}

// ---- event 3 -----------------------------------------------------------------------------

// An unchanged status reaches the zone alarm only on every fiftieth repeat.
TEST_F(StatoOSPTest, Evento3SulleRipetizioniUnaVoltaOgniCinquanta)
{
    const qint16 lir = LinkConUnita("LIR", 0);
    const QString record = Record(1, Stato{0, 0x08, 0, 0, 4});
    Invia(lir, record);
    EXPECT_EQ(Coda(), QStringList({QStringLiteral("N3@4#%1").arg(gNumKeys)}));
    QList<int> ripetizioni;
    for (int i = 1; i <= 105; ++i) {
        Invia(lir, record);
        if (!Coda().filter("N3@4").isEmpty())
            ripetizioni << i;
    }
    EXPECT_EQ(ripetizioni, QList<int>({2, 52, 102}));
}

// While the unit reports B2.3 or B2.4, event 3 is dropped after three
// records: its flag cleared and only its restore record queued.
TEST_F(StatoOSPTest, Evento3LasciatoCadereConB23)
{
    const qint16 lir = LinkConUnita("LIR", 0);
    const qint16 key = gNumKeys;
    Invia(lir, Record(1, Stato{0, 0x08, 0, 0, 4}));
    ASSERT_TRUE(EventoAttivo(key, 3));
    Coda();
    Invia(lir, Record(1, Stato{0, 0x08, 0x04, 0, 4}), 2);
    EXPECT_TRUE(EventoAttivo(key, 3));
    Invia(lir, Record(1, Stato{0, 0x08, 0x04, 0, 4}));
    EXPECT_FALSE(EventoAttivo(key, 3));
    EXPECT_EQ(gKeys[key].Contatore3, 0);
    EXPECT_EQ(Coda(), QStringList({QStringLiteral("R3@0#%1").arg(key)}));
}

// ---- units of type 4 ------------------------------------------------------------------------

TEST_F(StatoOSPTest, UnitaDiTipo4SoloIlByteDellaCentrale)
{
    const qint16 lir = LinkConUnita("LIR", 4);
    const qint16 key = gNumKeys;
    // B1.6 in state 1 would raise 8, but only P counts; P.3 is ignored.
    Invia(lir, Record(1, Stato{0x07, 0x20, 0x00, 1, 5}));
    for (qint16 c : {19, 22, 1})
        EXPECT_TRUE(EventoAttivo(key, c)) << c;
    for (qint16 c : {8, 23, 10})
        EXPECT_FALSE(EventoAttivo(key, c)) << c;
    // The fixed bits make every record with the same panel byte a repeat.
    Invia(lir, Record(1, Stato{0x07, 0x00, 0x01, 3, 9}));
    EXPECT_EQ(gKeys[key].UltimoStato.left(5), QString(QChar(3)) + "0000");
    // P.1 clear restores 19 on such units.
    Invia(lir, Record(1, Stato{0x00, 0x00, 0x01, 0, 0}));
    EXPECT_FALSE(EventoAttivo(key, 19));
    EXPECT_FALSE(EventoAttivo(key, 22));
}

// ---- auxiliary inputs -----------------------------------------------------------------------

TEST_F(StatoOSPTest, IngressiAusiliariTelecomandoEAllarme)
{
    const qint16 lir = LinkConUnita("LIR", 0);
    const qint16 key = gNumKeys;
    TPeriferica& per = PerifericaKey(key);
    per.IngressiAusiliari = -1;
    for (TAusiliare& a : per.Ausiliari)
        a = TAusiliare();
    per.Ausiliari[1] = {-1, 3, 0, 0}; // answers remote control 3
    // P.4 (input 1) and P.5 (input 2) active.
    Invia(lir, Record(1, Stato{0x18, 0x08, 0, 0, 0}));
    EXPECT_TRUE(EventoAttivo(key, 24));
    EXPECT_TRUE(EventoAttivo(key, 28));
    EXPECT_EQ(Coda(), QStringList({QStringLiteral("N24@3#%1").arg(key), QStringLiteral("N28@142#%1").arg(key)}));

    // Both inactive: 24 restored and 25 raised on the remote control, 28
    // restored on its zone.
    Invia(lir, Record(1, Stato{0x00, 0x08, 0, 0, 0}));
    EXPECT_FALSE(EventoAttivo(key, 24));
    EXPECT_TRUE(EventoAttivo(key, 25));
    EXPECT_FALSE(EventoAttivo(key, 28));
    const QStringList coda = Coda();
    EXPECT_TRUE(coda.contains(QStringLiteral("R24@3#%1").arg(key))) << coda.join(' ').toStdString();
    EXPECT_TRUE(coda.contains(QStringLiteral("N25@3#%1").arg(key))) << coda.join(' ').toStdString();
    EXPECT_TRUE(coda.contains(QStringLiteral("R28@142#%1").arg(key))) << coda.join(' ').toStdString();

    // An input that follows the panel gives 27 while 115 is not up.
    per.Ausiliari[2].SegueCentrale = -1;
    Invia(lir, Record(1, Stato{0x10, 0x08, 0, 0, 0}));
    EXPECT_TRUE(EventoAttivo(key, 27));
    EXPECT_FALSE(EventoAttivo(key, 28));
}

} // namespace
} // namespace velkor::prova
