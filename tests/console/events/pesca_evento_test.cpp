#include "console/events/pesca_evento.h"
#include "console/shell/avvio.h"
#include "console/shell/conferma.h"
#include "console/events/chiamate_dispatcher.h"
#include "console/devices/albero_video.h"
#include "console/devices/video_tape.h"
#include "console/events/filtri.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stato_eventi.h"
#include "tests/console/events/prova_ricezione.h"
#include "console/base/stato_console.h"

namespace velkor {
namespace {

// Keys built as the console builds them, codes 1..124, and every outside
// step of the dispatcher replaced by a recorder of its calls.
class PescaEventoTest : public prova::ProvaRicezione {
protected:
    void SetUp() override
    {
        ProvaRicezione::SetUp();
        gMaxCodFiltro = kMaxCodFiltro;
        gFiltri = Filtri();
        gFiltriSospesi = 0;
        gNessunDialogoAperto = -1;
        gLoginAperto = 0;
        ResetChiamateDispatcher();
        ChiamateDispatcherSet& h = ChiamateDispatcher();
        h.AccodaAck = [this](const QString& r) { m_chiamate << "ack " + r.left(17); };
        h.PlaySuono = [this](qint16 s, qint16 t, bool rip) {
            m_chiamate << QStringLiteral("suono %1 %2 %3").arg(s).arg(t).arg(rip);
        };
        h.MostraMessaggio = [this](const QString& nome, const QString& testo, qint16 c) {
            m_chiamate << QStringLiteral("msg %1|%2|%3").arg(nome, testo).arg(c);
        };
        h.ApriStampanteEventi = [this] { return m_stampante; };
        h.AccodaStampa = [this](const QString& r) { m_chiamate << "stampa " + r.left(17); };
        h.AccodaTerminali = [this](const QString& r) { m_chiamate << "terminali " + r.left(17); };
        h.NumNodiAlbero = [](AlberoAttivazioni a) { return a == AlberoAttivazioni::Relay ? 1 : 0; };
        h.CercaAlbero = [this](AlberoAttivazioni, qint16 c, qint16 p, qint16 s, qint16 z, qint16 on) {
            m_chiamate << QStringLiteral("cerca %1 %2 %3 %4 %5").arg(c).arg(p).arg(s).arg(z).arg(on);
        };
        h.RicezioneVisibile = [this] { return m_ricezioneVisibile; };
        h.MostraRicezione = [this] {
            m_ricezioneVisibile = true;
            m_chiamate << "ricezione";
        };
        h.SchedaAperta = [this] { return m_keyScheda > 0; };
        h.KeyScheda = [this] { return m_keyScheda; };
        h.LivelloScheda = [this] { return m_livelloScheda; };
        h.AggiornaScheda = [this] { m_chiamate << "aggiorna scheda"; };
        h.ChiudiScheda = [this] {
            m_chiamate << "chiudi scheda";
            m_keyScheda = -1;
        };
        h.MostraScheda = [this](qint16 k, qint16 livello) {
            m_chiamate << QStringLiteral("scheda %1 %2").arg(k).arg(livello);
            m_keyScheda = k;
            m_livelloScheda = livello;
        };
        h.ComandiAperto = [this] { return m_comandiAperto; };
        h.KeyComando = [] { return qint16(1); };
        h.AggiornaComandi = [this] { m_chiamate << "aggiorna comandi"; };
    }
    void TearDown() override
    {
        ResetChiamateDispatcher();
        gFiltri = Filtri();
        gFiltriSospesi = 0;
        gNessunDialogoAperto = 0;
        gMostraRicezione = gMostraScheda = gMostraMappa = 0;
        ProvaRicezione::TearDown();
    }

    // A panel of the given type with sector 1 and three sensors (sensor 3
    // "Porta" at level 3, sensor 2 at level 2) on a LIR link; gives its key.
    static qint16 CentraleConSensori(qint16 tipo = 1, const QString& tipoLink = TipoLink::LIR)
    {
        const qint16 link = NuovoLink(tipoLink, 1);
        auto rec = Periferica(static_cast<qint16>(gNumKeys + 5), tipo, {1});
        rec->NumSensori = 3;
        rec->Sensori.Ridimensiona(3);
        rec->Sensori[3].Descrizione = QStringLiteral("Porta");
        rec->Sensori[3].Livello = 3;
        rec->Sensori[2].Livello = 2;
        Lega(*rec, link, 1);
        return gNumKeys;
    }
    static void Filtro(qint16 c, qint16 attiva, bool beep, bool mess, bool stampa)
    {
        gCodiciEvento[c].EventoinFiltro = -1;
        const auto i = static_cast<size_t>(c);
        gFiltri.AttivaEv[i] = attiva;
        gFiltri.BeepEv[i] = beep ? -1 : 0;
        gFiltri.MessEv[i] = mess ? -1 : 0;
        gFiltri.StampaEv[i] = stampa ? -1 : 0;
        gFiltri.SuonoEv[i] = 4;
        gFiltri.RipetiSuono[i] = -1;
    }
    // Handles every waiting record, one per call as the main tick does.
    void Pesca()
    {
        while (gCodaEventi.Conta() > 0)
            PescaEvento();
    }
    QStringList Chiamate(const QString& inizio = {})
    {
        QStringList out;
        for (const QString& c : m_chiamate)
            if (c.startsWith(inizio))
                out << c;
        m_chiamate.clear();
        return out;
    }

    QStringList m_chiamate;
    bool m_stampante = true;
    bool m_ricezioneVisibile = true;
    bool m_comandiAperto = false;
    qint16 m_keyScheda = -1;
    qint16 m_livelloScheda = 0;
};

TEST_F(PescaEventoTest, FiltroSenzaRicezioneDaSuonoEMessaggioMaNessunaVoce)
{
    const qint16 k = CentraleConSensori();
    Filtro(3, 0, true, true, true);
    AccodaEvento("10:11:1203042024", kRecordNuovo, k, 3, 0, 0);
    PescaEvento();
    EXPECT_EQ(Ricezione().Conta(), 0);
    // The printed line first: a window shown after it may find the display
    // gone and end the program there.
    EXPECT_EQ(Chiamate(), QStringList({"stampa N0030010000000000", "suono 4 4 1",
                                       "msg " + gKeys[k].NomeKey + "|10:11:12 " + GetDescrEvento(3) + "|3"}));
}

// At the end, the records no tick will take have their printed lines queued,
// and only those: nothing else of theirs is done, and the queue is empty.
TEST_F(PescaEventoTest, AllaFineIRecordRimastiInCodaHannoLaLoroRigaStampata)
{
    const qint16 k = CentraleConSensori();
    Filtro(3, 0, true, true, true);
    AccodaEvento("10:11:1203042024", kRecordNuovo, k, 3, 0, 0);
    AccodaEvento("10:11:1303042024", kRecordRipristino, k, 3, 0, 0);
    AccodaEvento("10:11:1403042024", kRecordNuovo, k, 5, 0, 0); // a code the filter does not print
    AccodaEvento("10:11:1503042024", kRecordNuovo, k, 3, 0, 0);
    AccodaStampaEventiRimasti();
    EXPECT_EQ(Chiamate(), QStringList({"stampa N0030010000000000", "stampa N0030010000000000"}));
    EXPECT_EQ(gCodaEventi.Conta(), 0);
    EXPECT_EQ(Ricezione().Conta(), 0);
}

TEST_F(PescaEventoTest, PrimaDelLoginSoloLaStampa)
{
    const qint16 k = CentraleConSensori();
    Filtro(3, 0, true, true, true);
    gFiltriSospesi = -1;
    AccodaEvento("", kRecordNuovo, k, 3, 0, 0);
    PescaEvento();
    EXPECT_EQ(Chiamate(), QStringList({"stampa N0030010000000000"}));

    // No printer that can be opened: the line is not queued.
    m_stampante = false;
    AccodaEvento("", kRecordNuovo, k, 3, 0, 0);
    PescaEvento();
    EXPECT_TRUE(Chiamate().isEmpty());
}

TEST_F(PescaEventoTest, VociDiRicezioneDaNuoviRipristiniEAggiornamenti)
{
    const qint16 k = CentraleConSensori();
    for (qint16 c : {3, 4})
        gCodiciEvento[c].EventoinRicezione = -1;
    gCodiciEvento[3].EventodiZona = -1;
    AccodaEvento("10:00:0001012024", kRecordNuovo, k, 3, 2, 0);
    AccodaEvento("10:00:0101012024", kRecordNuovo, k, 3, 3, 0);
    AccodaEvento("10:00:0201012024", kRecordNuovo, k, 4, 0, 0);
    Pesca();
    ASSERT_EQ(Ricezione().Conta(), 3);

    // An update moves the zone-2 entry to the top with its new time.
    AccodaAggiornamento("10:05:0001012024", k, 3, 2);
    PescaEvento();
    ASSERT_EQ(Ricezione().Conta(), 3);
    EXPECT_EQ(Ricezione().Voce(0).DataOra, "10:05:0001012024");
    EXPECT_EQ(Ricezione().Voce(0).NumZona(), 2);

    // A restore of one zone removes that entry; one without zone every entry
    // of the code; code 0 every entry of the key, with no activation.
    AccodaEvento("", kRecordRipristino, k, 3, 2, 0);
    PescaEvento();
    EXPECT_EQ(Ricezione().Conta(), 2);
    gCodiciEvento[4].EventoinAttivazione = -1;
    Chiamate();
    AccodaEvento("", kRecordRipristino, k, 0, 0, 0);
    PescaEvento();
    EXPECT_EQ(Ricezione().Conta(), 0);
    EXPECT_TRUE(Chiamate("cerca").isEmpty());
}

TEST_F(PescaEventoTest, Codice39DiUnaCentraleBriskoSiRipristinaSubito)
{
    const qint16 k = CentraleConSensori(11);
    gCodiciEvento[39].EventoinRicezione = -1;
    AttivaEvento("", k, 39);
    PescaEvento(); // the "N": listed, and 39 restored at once
    EXPECT_EQ(Ricezione().Conta(), 1);
    EXPECT_FALSE(EventoAttivo(k, 39));
    PescaEvento(); // the "R" of that restore
    EXPECT_EQ(Ricezione().Conta(), 0);

    gCodiciEvento[39].EventoinRicezione = 0;
    AttivaEvento("", k, 39);
    Pesca();
    EXPECT_TRUE(EventoAttivo(k, 39));
}

TEST_F(PescaEventoTest, AttivazioniAutomatiche)
{
    const qint16 k = CentraleConSensori();
    const qint16 p = gKeys[k].CodPeriferica;
    gCodiciEvento[3].EventoinAttivazione = -1;
    gCodiciEvento[3].EventodiZona = -1;
    gCodiciEvento[12].EventoinAttivazione = -1;
    gCodiciEvento[13].EventoinAttivazione = -1;

    AccodaEvento("", kRecordNuovo, k, 3, 2, 0);
    AccodaEvento("", kRecordRipristino, k, 3, 2, 0);
    AccodaEvento("", kRecordAggiornamento, k, 3, 2, 0); // updates activate nothing
    Pesca();
    const QString s = QString::number(gKeys[k].Settore);
    const QString ps = QString::number(p) + " " + s;
    EXPECT_EQ(Chiamate("cerca"), QStringList({"cerca 3 " + ps + " 2 -1", "cerca 3 " + ps + " 0 -1", "cerca 3 0 0 0 -1",
                                              "cerca 3 " + ps + " 2 0", "cerca 3 " + ps + " -2 0", "cerca 3 " + ps + " 0 0",
                                              "cerca 3 0 0 0 0"}));

    // Silencing resets the activations of 12 (53 and 54 are not marked here).
    AccodaEvento("", kRecordNuovo, k, 13, 0, 0);
    Pesca();
    EXPECT_EQ(Chiamate("cerca"), QStringList({"cerca 13 " + ps + " 0 -1", "cerca 13 0 0 0 -1", "cerca 12 " + ps + " 0 0",
                                              "cerca 12 0 0 0 0"}));

    // A key of another server activates nothing here.
    gKeys[k].ServId = 9;
    AccodaEvento("", kRecordNuovo, k, 3, 0, 0);
    Pesca();
    EXPECT_TRUE(Chiamate("cerca").isEmpty());
}

// A tape whose controller's port cannot be opened: the failure is logged with
// the port, and the event is still listed and printed.
TEST_F(PescaEventoTest, UnTapeSuUnaPortaCheNonSiApreNonFermaLEvento)
{
    const qint16 k = CentraleConSensori();
    Filtro(3, -1, false, false, true);
    gCodiciEvento[3].EventoinRicezione = -1;
    gCodiciEvento[3].EventoinAttivazione = -1;
    // The real search of the trees.
    ChiamateDispatcher().NumNodiAlbero = NumNodiAlbero;
    ChiamateDispatcher().CercaAlbero = CercaAlbero;
    ScriviFile("porte.ini", "4=/dev/velkor-nessuna-porta\n");
    TControlloTape c;
    c.idTape = 1;
    c.Tipo = 1;
    c.NumTape = TapeDelTipo(1);
    c.Porta = 4;
    c.Baude = "9600";
    c.Parita = "N";
    c.DataBit = "8";
    c.StopBit = "1";
    InitVideoTapes(c);
    c.Tapes[1].abilitato = -1;
    c.Tapes[1].Comando = "ST";
    c.Tapes[1].NumAuto = static_cast<qint16>(c.Tapes[1].Auto.Aggiungi({3, 0, 0, 0, 0}));
    gNumControlliTape = static_cast<qint16>(gControlliTape.Aggiungi(c));
    CreaTreeVideoTape();

    AccodaEvento("", kRecordNuovo, k, 3, 0, 0);
    PescaEvento();
    ResetVideoTape();

    EXPECT_EQ(Ricezione().Conta(), 1);
    EXPECT_EQ(Chiamate("stampa"), QStringList({"stampa N0030010000000000"}));
    EXPECT_TRUE(LogContiene({"\t25\t", " COM 4"}));
}

TEST_F(PescaEventoTest, InoltroAiTerminali)
{
    struct Caso {
        qint16 ruolo;
        QString link;
        qint16 haTerminali;
        bool inoltrato;
    };
    const Caso casi[] = {
        {RuoloWKS::Server, TipoLink::LIR, -1, true},
        {RuoloWKS::SlaveServer, TipoLink::LIR, -1, true},
        {RuoloWKS::SlaveServer, TipoLink::MON, -1, false},
        {RuoloWKS::Server, TipoLink::MON, -1, true},
        {RuoloWKS::Server, TipoLink::TER, -1, false},
        {RuoloWKS::Server, TipoLink::LIR, 0, false},
        {RuoloWKS::StandAlone, TipoLink::LIR, -1, false},
    };
    const qint16 k = CentraleConSensori();
    gCodiciEvento[3].EventoaiTerminali = -1;
    for (const Caso& caso : casi) {
        gPostazione.tipoWKS = caso.ruolo;
        gHaTerminali = caso.haTerminali;
        gCollegamenti[gKeys[k].Link].tipo = caso.link;
        AccodaEvento("", kRecordNuovo, k, 3, 0, 0);
        AccodaEvento("", kRecordAggiornamento, k, 3, 0, 0);
        Pesca();
        EXPECT_EQ(Chiamate("terminali").size(), caso.inoltrato ? 1 : 0) << caso.ruolo << " " << caso.link.toStdString();
    }
    gHaTerminali = 0;
}

TEST_F(PescaEventoTest, MessaggioDiUnRiconoscimentoDiZona)
{
    const qint16 k = CentraleConSensori();
    Filtro(38, 0, false, true, false);
    gCodiciEvento[38].EventodiZona = -1;
    AccodaEvento("09:00:0501012024", kRecordNuovo, k, 38, 3, 3);
    PescaEvento();
    EXPECT_EQ(Chiamate(), QStringList({"msg " + gKeys[k].NomeKey + "|09:00:05 " + GetDescrEvento(38) + " " + GetDescrEvento(3)
                                       + "  Porta|38"}));
}

TEST_F(PescaEventoTest, SensoreCheChiedeIlRiconoscimento)
{
    const qint16 k = CentraleConSensori();
    gCodiciEvento[3].EventodiZona = -1;
    gCodiciEvento[3].EventodiGruppo = 111;
    PerifericaKey(k).Sensori[3].RichiestoAck = -1;
    AccodaEvento("", kRecordNuovo, k, 3, 3, 0);
    AccodaEvento("", kRecordNuovo, k, 3, 2, 0); // sensor 2 needs none
    AccodaEvento("", kRecordNuovo, k, 3, 9, 0); // beyond the sensors
    Pesca();
    EXPECT_EQ(Chiamate("ack"), QStringList({"ack N0030010900003000"}));
}

TEST_F(PescaEventoTest, UnPassoCheFallisceNonFermaIlResto)
{
    const qint16 k = CentraleConSensori();
    Filtro(3, 0, true, false, true);
    ChiamateDispatcher().PlaySuono = [](qint16, qint16, bool) { throw Errore(NumErrore::Generico, "no sound"); };
    AccodaEvento("", kRecordNuovo, k, 3, 0, 0);
    PescaEvento();
    EXPECT_EQ(Chiamate(), QStringList({"stampa N0030010000000000"}));
    const QStringList log = RigheLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().endsWith("5\tPescaEvento")) << log.join('\n').toStdString();
}

// ---- the window update -----------------------------------------------------------------

TEST_F(PescaEventoTest, LaSchedaSiApreDopoLaRicezioneESecondoIlLivello)
{
    const qint16 k1 = CentraleConSensori();
    const qint16 k2 = CentraleConSensori();
    Filtro(3, 2, false, false, false);
    gCodiciEvento[3].EventodiZona = -1;
    m_ricezioneVisibile = false;

    AccodaEvento("", kRecordNuovo, k1, 3, 3, 0); // sensor 3: level 3
    PescaEvento();
    EXPECT_EQ(Chiamate(), QStringList({"ricezione", "scheda 1 3"}));

    // Level 2 leaves the level-3 card; level 3 replaces it.
    AccodaEvento("", kRecordNuovo, k2, 3, 2, 0);
    PescaEvento();
    EXPECT_TRUE(Chiamate("scheda").isEmpty());
    AccodaEvento("", kRecordNuovo, k2, 3, 3, 0);
    PescaEvento();
    EXPECT_EQ(Chiamate(), QStringList({"chiudi scheda", QStringLiteral("scheda %1 3").arg(k2)}));

    // A restore has no window action but still refreshes the card.
    AccodaEvento("", kRecordRipristino, k2, 3, 3, 0);
    PescaEvento();
    EXPECT_EQ(Chiamate(), QStringList({"aggiorna scheda"}));
}

// An open site card keeps the screen from an event's card of a lower level and
// from an event's map of its own level or lower: a card takes a card's place
// at the same level, a map only from a card of a lower level.
TEST_F(PescaEventoTest, SchedaEMappaSecondoIlLivelloDellaSchedaAperta)
{
    struct Caso {
        qint16 azione;        // 2 card, 3 map
        qint16 livelloScheda; // of the open card
        qint16 sensore;       // sensor 3 is at level 3, sensor 2 at level 2
        QStringList attese;
    };
    const qint16 k1 = CentraleConSensori();
    const qint16 k2 = CentraleConSensori();
    ChiamateDispatcherSet& h = ChiamateDispatcher();
    h.CercaMappaEvento = [](qint16, const QString&) { return qint16(4); };
    h.AccodaMappa = [this](qint16 m) { m_chiamate << QStringLiteral("accoda %1").arg(m); };
    h.MappaVisualizzata = [] { return qint16(-1); };
    h.PrioritaMappaCorrente = [] { return qint16(0); };
    h.MappaFinestraAperta = [] { return false; };
    h.MappaLegacyAperta = [] { return false; };
    h.ChiudiClickMappa = [] {};
    h.VisualizzaMappa = [this](qint16 m) { m_chiamate << QStringLiteral("mappa %1").arg(m); };
    const QString scheda = QStringLiteral("scheda %1 ").arg(k2);
    const Caso casi[] = {
        {2, 3, 3, {"chiudi scheda", scheda + "3"}},
        {2, 3, 2, {}},
        {2, 2, 3, {"chiudi scheda", scheda + "3"}},
        {3, 3, 3, {"accoda 4"}},
        {3, 2, 3, {"accoda 4", "mappa 4"}},
        {3, 3, 2, {"accoda 4"}},
    };
    gCodiciEvento[3].EventodiZona = -1;
    for (const Caso& c : casi) {
        Filtro(3, c.azione, false, false, false);
        m_keyScheda = k1;
        m_livelloScheda = c.livelloScheda;
        Chiamate();
        AccodaEvento("", kRecordNuovo, k2, 3, c.sensore, 0);
        PescaEvento();
        QStringList finestre = Chiamate();
        finestre.removeAll(QStringLiteral("aggiorna scheda"));
        EXPECT_EQ(finestre, c.attese) << c.azione << " " << c.livelloScheda << " " << c.sensore;
    }
}

TEST_F(PescaEventoTest, ConLaFinestraComandiApertaNessunaSchedaMaIlRefresh)
{
    const qint16 k = CentraleConSensori();
    ASSERT_EQ(k, 1);
    Filtro(3, 2, false, false, false);
    m_comandiAperto = true;
    AccodaEvento("", kRecordNuovo, k, 3, 0, 0);
    PescaEvento();
    EXPECT_EQ(Chiamate(), QStringList({"aggiorna comandi"}));

    // A dialog open: the reception window is not raised either.
    m_comandiAperto = false;
    m_ricezioneVisibile = false;
    gNessunDialogoAperto = 0;
    AccodaEvento("", kRecordNuovo, k, 3, 0, 0);
    PescaEvento();
    EXPECT_TRUE(Chiamate().isEmpty());
}

// An alarm that arrives while the operator logs in does not raise the
// reception window over the login; once he has logged in, it comes up.
TEST_F(PescaEventoTest, LaRicezioneChiestaDuranteIlLoginVieneDopoIlLogin)
{
    const qint16 k = CentraleConSensori();
    Filtro(3, 1, false, false, false);
    MostraRicezioneRimandata();
    Chiamate();
    m_ricezioneVisibile = false;
    gNessunDialogoAperto = 0;
    gLoginAperto = -1;
    AccodaEvento("", kRecordNuovo, k, 3, 0, 0);
    PescaEvento();
    EXPECT_TRUE(Chiamate("ricezione").isEmpty());
    gNessunDialogoAperto = -1;
    gLoginAperto = 0;
    MostraRicezioneRimandata();
    EXPECT_EQ(Chiamate("ricezione"), QStringList({"ricezione"}));
    // Once only, and not over a reception already shown.
    MostraRicezioneRimandata();
    EXPECT_TRUE(Chiamate("ricezione").isEmpty());
}

// Any other dialog (the exit question, a password, a command window, a link
// window) holds the reception back only while it is open: a later login,
// however late, does not pop it up.
TEST_F(PescaEventoTest, SoloIlLoginRimandaLaRicezioneADopo)
{
    const qint16 k = CentraleConSensori();
    Filtro(3, 1, false, false, false);
    MostraRicezioneRimandata();
    Chiamate();
    m_ricezioneVisibile = false;
    gNessunDialogoAperto = 0;
    AccodaEvento("", kRecordNuovo, k, 3, 0, 0);
    PescaEvento();
    EXPECT_TRUE(Chiamate("ricezione").isEmpty());
    gNessunDialogoAperto = -1;
    MostraRicezioneRimandata();
    EXPECT_TRUE(Chiamate("ricezione").isEmpty()) << "a dialog other than the login held the reception back";
}

TEST_F(PescaEventoTest, ImpostaMostraSecondoIlFiltro)
{
    struct Caso {
        qint16 codice;
        qint16 attiva;
        qint16 ricezione, scheda, mappa;
    };
    for (const Caso& c : {Caso{3, 1, -1, 0, 0}, Caso{3, 2, 0, -1, 0}, Caso{3, 3, 0, 0, -1}, Caso{3, 0, 0, 0, 0},
                          Caso{0, 1, 0, 0, 0}, Caso{123, 1, 0, 0, 0}}) {
        if (c.codice >= 1 && c.codice <= kMaxCodFiltro)
            gFiltri.AttivaEv[static_cast<size_t>(c.codice)] = c.attiva;
        ImpostaMostra(c.codice);
        EXPECT_EQ(gMostraRicezione, c.ricezione) << c.codice << " " << c.attiva;
        EXPECT_EQ(gMostraScheda, c.scheda) << c.codice << " " << c.attiva;
        EXPECT_EQ(gMostraMappa, c.mappa) << c.codice << " " << c.attiva;
    }
}

} // namespace
} // namespace velkor
