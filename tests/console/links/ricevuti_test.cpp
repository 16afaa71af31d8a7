#include "tests/console/links/ricevuti_prova.h"

#include "common/errore.h"
#include "console/base/stato_console.h"

#include <QFile>

namespace velkor::prova {
namespace {

class RicevutiTest : public RicevutiProva {
protected:
    // Every decoder replaced by one that takes the oldest record and notes
    // "decoder:record".
    void Registra()
    {
        DecodificatoriRicevuti& d = Decodificatori();
        auto registratore = [this](const char* nome) {
            return [this, nome](qint16 link) {
                m_note << QStringLiteral("%1:%2").arg(QLatin1String(nome), PrelevaBuffer(gStatoCollegamenti[link].ricevuti));
                return true;
            };
        };
        d.ArrivatoOSP = registratore("OSP");
        d.ArrivatoPAD = registratore("PAD");
        d.ArrivatoMON = registratore("MON");
        d.ArrivatoTVL = registratore("TVL");
        d.ArrivatoBRK = registratore("BRK");
        d.ArrivatoOBX = registratore("OBX");
        d.ArrivatoDIR = registratore("DIR");
        d.ArrivatoTTV = registratore("TTV");
        d.ArrivatoTOB = registratore("TOB");
        d.ArrivatoTBK = registratore("TBK");
    }

    qint16 Link(const QString& tipo)
    {
        const qint16 link = NuovoLink(tipo);
        InitStatoLink();
        return link;
    }

    QStringList m_note;
};

TEST_F(RicevutiTest, OgniTipoDiLinkHaIlSuoDecodificatore)
{
    Registra();
    const QList<std::pair<QString, QString>> casi{
        {"LIR", "OSP"}, {"SCH", "OSP"}, {" lir", "OSP"}, {"PAD", "PAD"}, {"TCP", "PAD"}, {"MON", "MON"},
        {"TVL", "TVL"}, {"BRK", "BRK"}, {"OBX", "OBX"}, {"DIR", "DIR"}, {"TTV", "TTV"}, {"TOB", "TOB"},
        {"TBK", "TBK"}};
    for (const auto& [tipo, decodificatore] : casi) {
        const qint16 link = Link(tipo);
        Metti(link, "a");
        Metti(link, "b");
        m_note.clear();
        ElaboraRicevuti(link);
        EXPECT_EQ(m_note, QStringList({decodificatore + ":a", decodificatore + ":b"})) << tipo.toStdString();
        EXPECT_EQ(gStatoCollegamenti[link].ricevuti.Conta, 0);
    }
}

// A family whose decoder does not exist yet leaves its record on the ring:
// the dispatch takes it off and logs it, so the ring never stays blocked; a
// busy link logs its first dropped record and then one line a hundred.
TEST_F(RicevutiTest, UnRecordCheNessunDecodificatorePrendeVieneTolto)
{
    const qint16 pad = Link("PAD");
    // A family without its decoder.
    Decodificatori().ArrivatoPAD = nullptr;
    for (int n = 0; n < 150; ++n)
        Metti(pad, QStringLiteral("0010E%1").arg(n, 3, 10, QLatin1Char('0')));
    ElaboraRicevuti(pad);
    EXPECT_EQ(gStatoCollegamenti[pad].ricevuti.Conta, 0);
    const QStringList righe = RigheLog().filter("not decoded, dropped");
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe[0].contains("(1 so far)"));
    EXPECT_TRUE(righe[1].contains("(100 so far)"));
}

// An error before the decoder took its record must not spin on the
// user-interface thread: the record is logged and dropped, and the records
// behind it are decoded in order.
TEST_F(RicevutiTest, UnErrorePrimaDellaPresaNonBloccaIlDispatch)
{
    const qint16 lir = Link("LIR");
    for (const char* r : {"guasto", "b", "c"})
        Metti(lir, r);
    Decodificatori().ArrivatoOSP = [this](qint16 link) {
        BufferCircolare& ring = gStatoCollegamenti[link].ricevuti;
        if (ring.Voci[ring.Testa] == "guasto")
            throw Errore(13, "type mismatch");
        m_note << PrelevaBuffer(ring);
        return true;
    };
    ElaboraRicevuti(lir);
    EXPECT_EQ(m_note, QStringList({"b", "c"}));
    EXPECT_EQ(gStatoCollegamenti[lir].ricevuti.Conta, 0);
    EXPECT_TRUE(LogContiene({"AllarmeArrivato", "13"}));
    EXPECT_TRUE(LogContiene({"AllarmeArrivato", "not decoded, dropped"}));

    // An error after the decoder took its record drops nothing else.
    Metti(lir, "d");
    Metti(lir, "e");
    Decodificatori().ArrivatoOSP = [this](qint16 link) -> bool {
        m_note << PrelevaBuffer(gStatoCollegamenti[link].ricevuti);
        throw Errore(5, "invalid call");
    };
    ElaboraRicevuti(lir);
    EXPECT_EQ(m_note, QStringList({"b", "c", "d", "e"}));
}

// Records that arrive while the dispatch runs wait for the next one.
TEST_F(RicevutiTest, IlDispatchTrattaSoloIRecordInAttesaAllInizio)
{
    const qint16 lir = Link("LIR");
    Metti(lir, "1");
    Metti(lir, "2");
    int chiamate = 0;
    Decodificatori().ArrivatoOSP = [&](qint16 link) {
        ++chiamate;
        BufferCircolare& ring = gStatoCollegamenti[link].ricevuti;
        PrelevaBuffer(ring);
        AccodaBuffer(ring, "nuovo");
        return true;
    };
    ElaboraRicevuti(lir);
    EXPECT_EQ(chiamate, 2);
    EXPECT_EQ(gStatoCollegamenti[lir].ricevuti.Conta, 2);
}

TEST_F(RicevutiTest, IRecordAspettanoLaStampaEGliArchivi)
{
    Registra();
    const qint16 lir = Link("LIR");
    for (qint16* flag : {&gStampaInCorso, &gArchiviazioneRichiesta, &gCreaStoricoRichiesto, &gTravasaRichiesto}) {
        m_note.clear();
        Metti(lir, "x");
        Metti(lir, "y");
        *flag = -1;
        ElaboraRicevuti(lir);
        EXPECT_TRUE(m_note.isEmpty());
        EXPECT_EQ(gStatoCollegamenti[lir].ricevuti.Conta, 2);
        *flag = 0;
        ElaboraRicevuti(lir);
        EXPECT_EQ(m_note, QStringList({"OSP:x", "OSP:y"}));
    }
}

// One dispatch at a time for the whole console: a dispatch asked for from
// inside a decoder returns at once, and the guard is free afterwards.
TEST_F(RicevutiTest, IlDispatchNonRientra)
{
    Registra();
    const qint16 primo = Link("LIR");
    const qint16 secondo = Link("LIR");
    Metti(primo, "p");
    Metti(secondo, "s");
    Decodificatori().ArrivatoOSP = [&](qint16 link) {
        m_note << PrelevaBuffer(gStatoCollegamenti[link].ricevuti);
        ElaboraRicevuti(secondo);
        return true;
    };
    ElaboraRicevuti(primo);
    EXPECT_EQ(m_note, QStringList({"p"}));
    EXPECT_EQ(gStatoCollegamenti[secondo].ricevuti.Conta, 1);
    ElaboraRicevuti(secondo);
    EXPECT_EQ(m_note, QStringList({"p", "s"}));
    // A link outside the table is no error.
    ElaboraRicevuti(99);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

// ---- AlzaEvento ----------------------------------------------------------------------

TEST_F(RicevutiTest, AlzaEventoFiltraIlCodiceSollevaEArchivia)
{
    LinkConUnita("LIR", 1, {2});
    gCodiciEvento[40].EventodiCentrale = 0;
    for (qint16 c : {28, 30})
        gCodiciEvento[c].EventoinArchivio = -1;

    // Out of range or not a panel event: nothing at all.
    for (qint16 c : {0, -3, 125, 40})
        AlzaEvento("", 1, c, 0);
    EXPECT_TRUE(Coda().isEmpty());
    EXPECT_TRUE(Righe().isEmpty());

    // A zone event without zone is a plain event; each zone set queues its
    // own record; an archived code is archived even when already active.
    AlzaEvento("", 1, 28, 0);
    AlzaEvento("", 1, 28, 5);
    AlzaEvento("", 1, 30, 9); // not a zone code: raised without zone, archived with it
    AlzaEvento("", 1, 31, 0); // not archived
    EXPECT_EQ(Coda(), QStringList({"N28@0#1", "N28@5#1", "N30@0#1", "N31@0#1"}));
    const QList<RigaArchiviata> righe = Righe();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[1].tipoEvento, 28);
    EXPECT_EQ(righe[1].zona, 5);
    EXPECT_EQ(righe[2].tipoEvento, 30);
    EXPECT_EQ(righe[2].zona, 9);
    EXPECT_EQ(righe[2].settore, 2);
    EXPECT_EQ(righe[2].codPeriferica, 7);
    EXPECT_EQ(righe[2].stato, 1);
}

// Events of a server's panels are archived by that server.
TEST_F(RicevutiTest, UnEventoDaUnLinkMonSiAlzaMaNonSiArchivia)
{
    LinkConUnita("MON", 0);
    gCodiciEvento[28].EventoinArchivio = -1;
    AlzaEvento("", 1, 28, 0);
    EXPECT_TRUE(EventoAttivo(1, 28));
    EXPECT_EQ(Coda(), QStringList({"N28@0#1"}));
    EXPECT_TRUE(Righe().isEmpty());
}

// A row that cannot be written leaves the event raised and is logged.
TEST_F(RicevutiTest, UnaRigaNonScrittaNonFermaLEvento)
{
    LinkConUnita("LIR", 0);
    gCodiciEvento[28].EventoinArchivio = -1;
    ResetDBEventi();
    QFile::remove(Percorso("evtres.mdb"));
    AlzaEvento("", 1, 28, 0);
    EXPECT_TRUE(EventoAttivo(1, 28));
    EXPECT_TRUE(LogContiene({"error ArchiviaEvento"}));
}

TEST_F(RicevutiTest, AbbassaEventoRipristinaSoloICodiciDiCentrale)
{
    LinkConUnita("LIR", 0);
    gCodiciEvento[40].EventodiCentrale = 0;
    AttivaEvento("", 1, 40);
    AttivaEvento("", 1, 22);
    Coda();
    AbbassaEvento("", 1, 40, 0);
    AbbassaEvento("", 1, 22, 0);
    EXPECT_TRUE(EventoAttivo(1, 40));
    EXPECT_FALSE(EventoAttivo(1, 22));
    EXPECT_EQ(Coda(), QStringList({"R22@0#1"}));
    EXPECT_TRUE(Righe().isEmpty());
}

// ---- tests and counters on keys -----------------------------------------------------

TEST_F(RicevutiTest, BitDiStato)
{
    const QList<std::tuple<qint16, qint16, qint16>> casi{{6, 2, 1}, {6, 1, 0}, {6, 3, 1}, {6, 4, 0}, {128, 8, 1},
                                                         {-1, 16, 1}, {255, 0, 0}, {255, 17, 0}};
    for (const auto& [valore, n, atteso] : casi)
        EXPECT_EQ(BitDiStato(valore, n), atteso) << valore << " " << n;
}

TEST_F(RicevutiTest, ChiaveInAttesaDiRisposta)
{
    LinkConUnita("LIR", 0);
    EXPECT_FALSE(HaAttesaKey(1));
    const QList<std::function<void(KeyPeriferica&)>> attese{
        [](KeyPeriferica& k) { k.Conferma4 = 1; }, [](KeyPeriferica& k) { k.Conferma5 = 2; },
        [](KeyPeriferica& k) { k.Conferma6 = 1; }, [](KeyPeriferica& k) { k.Conferma7 = 1; },
        [](KeyPeriferica& k) { k.Conferma20 = 1; }, [](KeyPeriferica& k) { k.StatoEventi[13] = -1; },
        [](KeyPeriferica& k) { k.AttesaTacitazione = true; }};
    for (const auto& imposta : attese) {
        ResetKey(1);
        imposta(gKeys[1]);
        EXPECT_TRUE(HaAttesaKey(1));
    }
    ResetKey(1);
    gKeys[1].Contatore3 = 4; // not a confirmation
    EXPECT_FALSE(HaAttesaKey(1));
    EXPECT_FALSE(HaAttesaKey(-1));
}

// A panel with sectors counts on every sector key once, whichever sector
// key the record named; sectors without a key are skipped.
TEST_F(RicevutiTest, ContatoriDellaPerifericaSuOgniSettore)
{
    LinkConUnita("LIR", 1, {1, 2, 5}); // sectors 3, 4, 6..8 have no key
    ASSERT_EQ(gNumKeys, 3);
    IncrementaContatorePeriferica(2, 18);
    IncrementaContatorePeriferica(2, 9);
    IncrementaContatorePeriferica(2, 4); // no counter for 4
    for (qint16 k = 1; k <= 3; ++k) {
        EXPECT_EQ(gKeys[k].Contatore18, 1) << k;
        EXPECT_EQ(gKeys[k].Contatore9, 1) << k;
    }
    // Without sectors: the key alone.
    NuovoLink("LIR", 1);
    Lega(*Periferica(8, 0), 2, 1);
    IncrementaContatorePeriferica(4, 17);
    IncrementaContatorePeriferica(4, 3);
    EXPECT_EQ(gKeys[4].Contatore17, 1);
    EXPECT_EQ(gKeys[4].Contatore3, 1);
    EXPECT_EQ(gKeys[1].Contatore17, 0);

    gKeys[4].Ritenta1 = gKeys[4].Ritenta2 = gKeys[4].Ritenta3 = gKeys[4].Ritenta4 = gKeys[4].Ritenta7 = 5;
    AzzeraContatoriComandi(4);
    EXPECT_EQ(gKeys[4].Ritenta1 + gKeys[4].Ritenta2 + gKeys[4].Ritenta3 + gKeys[4].Ritenta4 + gKeys[4].Ritenta7, 0);
}

TEST_F(RicevutiTest, FamigliaDellaCentraleEAttributiDellaChiave)
{
    const QList<std::tuple<qint16, bool, bool>> casi{{3, true, false}, {5, true, false}, {6, true, false},
                                                    {11, false, true}, {1, false, false}, {7, false, false}};
    for (const auto& [tipo, tavelo, brisko] : casi) {
        const qint16 link = NuovoLink("LIR", 1);
        Lega(*Periferica(static_cast<qint16>(20 + link), tipo, {1}), link, 1);
        EXPECT_EQ(IsCentraleTavelo(gNumKeys), tavelo) << tipo;
        EXPECT_EQ(IsCentraleBrisko(gNumKeys), brisko) << tipo;
    }

    gKeys[1].StatoEventi[28] = -1;
    EXPECT_EQ(IsKeyInAllarme(1), -1);
    EXPECT_EQ(IsKeyAperta(1), 0);
    gKeys[1].StatoEventi[27] = -1;
    EXPECT_EQ(IsKeyAperta(1), -1);
    EXPECT_EQ(IsKeyAperta(99), 0);

    gCodiciEvento[17].EventoTuttiSettori = -1;
    EXPECT_FALSE(IsEventoDiSettore(17));
    EXPECT_TRUE(IsEventoDiSettore(18));

    TPeriferica& per = PerifericaKey(1);
    per.Ausiliari[2] = {-1, 4, 0, 0};
    per.Ausiliari[3] = {0, 4, 0, 0};
    EXPECT_EQ(GetTelecomandoAusiliare(2, 1), 4);
    EXPECT_EQ(GetTelecomandoAusiliare(3, 1), 0);
    EXPECT_EQ(GetTelecomandoAusiliare(6, 1), 0);
}

TEST_F(RicevutiTest, RipristiniAccodatiDellaChiave)
{
    LinkConUnita("LIR", 0);
    RipristinaEventoKey(1, 3);
    RipristinaKey(1);
    EXPECT_EQ(Coda(), QStringList({"R3@0#1", "R0@0#1"}));
}

} // namespace
} // namespace velkor::prova
