// A panel configuration between two consoles in one process, over loopback:
// the terminal asks (201), the server sends the records (202 .. 203), the
// terminal stores the panel equal to the server's and goes on with its
// subscriptions; requests and records that do not belong are dropped.
#include "tests/console/installation/prova_installazione.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_console.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/network/servizio_rete.h"
#include "console/network/trasferimento_periferiche.h"
#include "tests/console/network/status_prova.h"
#include "tests/support/rete_prova.h"

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

const QString kChiave = QStringLiteral("K3y!r3te");
const QString kLocale = QStringLiteral("127.0.0.1");

// Link 1: the server's TER link, slot 1 the remote terminal (in session,
// listing panel 2-5). Link 2: the terminal's MON link to server 2, slot 1
// panel 2-5 not aligned. The server supervises 2-5 (on-line entry 1, key 1);
// the terminal holds a stale copy as entry 1 of its list of all peripherals.
class TrasferimentoPerifericheTest : public CartellaInstallazione {
protected:
    void SetUp() override
    {
        CartellaInstallazione::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        ResetTrasferimentoPeriferiche();
        gPostazione.ServId = 2;
        gPostazione.NumTerminale = 0;

        m_server = Pannello();
        gListaPerOnLine.Aggiungi(m_server);
        gNumPerOnLine = 1;
        gKeys.Ridimensiona(1);
        gNumKeys = 1;
        gKeys[1].Periferica = 1;
        gKeys[1].ServId = 2;
        gKeys[1].CodPeriferica = 5;
        gKeys[1].Settore = 99;

        TPeriferica vecchia;
        clearperiferica(2, 5, vecchia);
        vecchia.Descrizione = QStringLiteral("copia vecchia");
        gListaTotalePeriferiche.Aggiungi(vecchia);
        gNumTotalePeriferiche = 1;

        Collegamento ter;
        ter.IDseriale = 1;
        ter.tipo = TipoLink::TER;
        Schedino terminale;
        terminale.Remoto = -1;
        terminale.ServId = gPostazione.ServId;
        terminale.NumTerminale = gPostazione.NumTerminale;
        terminale.Connesso = true;
        terminale.OperatoreLoggato = true;
        terminale.ListaCentrali.Aggiungi({5, 2, 1, false});
        ter.Schedini.Aggiungi(terminale);
        gCollegamenti.Aggiungi(ter);

        Collegamento mon;
        mon.IDseriale = 2;
        mon.tipo = TipoLink::MON;
        mon.Remoto = -1;
        mon.ServIdPeer = 2;
        Schedino pannello;
        pannello.ServId = 2;
        pannello.CodPeriferica = 5;
        mon.Schedini.Aggiungi(pannello);
        gCollegamenti.Aggiungi(mon);

        const int portaServer = PortaLibera();
        const int portaTerminale = PortaLibera();
        auto o1 = std::make_shared<CollegamentoRete>();
        o1->Init(QStringLiteral("TER"), portaTerminale, portaServer, kLocale, 1, 3, 12, 1, 0, 0, kChiave);
        auto o2 = std::make_shared<CollegamentoRete>();
        o2->Init(QStringLiteral("MON"), portaServer, portaTerminale, kLocale, 2, 3, 0, 1, 0, 0, kChiave);
        gCollegamenti[1].Schedini[1].OggettoRete = o1;
        gCollegamenti[2].OggettoRete = o2;
        ASSERT_TRUE(QTest::qWaitFor([&] { return o1->Connesso() && o2->Connesso(); }, kAttesaRete));
    }
    void TearDown() override
    {
        gCollegamenti[1].Schedini[1].OggettoRete.reset();
        gCollegamenti[2].OggettoRete.reset();
        ResetTrasferimentoPeriferiche();
        gKeys.Svuota();
        gNumKeys = 0;
        ResetRete();
        CartellaInstallazione::TearDown();
    }

    // A type-11 panel of server 2 with zones, elements and named outputs.
    static TPeriferica Pannello()
    {
        TPeriferica p;
        clearperiferica(2, 5, p);
        p.Tipo = 11;
        p.Descrizione = QStringLiteral("Deposito est");
        p.UltimaModifica = QStringLiteral("08:30:0001022025");
        p.Rele[7].Descrizione = QStringLiteral("sirena");
        p.Ausiliari[2].ComeZona = -1;
        NewElementoZona(2, 2, p);
        p.ZoneBrisko[2].Elementi[2].Descrizione = QStringLiteral("porta carraia");
        p.ZoneBrisko[2].Elementi[2].NTipo = 4;
        p.ZoneBrisko[2].Elementi[2].Mappa[1] = QStringLiteral("piano.bmp");
        SpecchiaSettore0(p, p.Settori[0]);
        return p;
    }

    CollegamentoRete& Ter() { return *gCollegamenti[1].Schedini[1].OggettoRete; }
    CollegamentoRete& Mon() { return *gCollegamenti[2].OggettoRete; }

    // Texts reaching `o` until one with code `ultimo` (or nothing more comes).
    static QStringList Fino(CollegamentoRete& o, qint16 ultimo)
    {
        QStringList testi;
        auto finito = [&] { return !testi.isEmpty() && LeggiMsgServizio(testi.last()).codice == ultimo; };
        while (!finito() && AttendiConTick([&] { return o.DatiPresenti(); }))
            while (o.DatiPresenti() && !finito())
                testi << o.Ricevi();
        return testi;
    }
    // True when something reaches `o` within a short wait.
    static bool ArrivaQualcosa(CollegamentoRete& o)
    {
        return QTest::qWaitFor([&] {
            TickRete();
            return o.DatiPresenti();
        }, 300);
    }

    QString Msg(qint16 codice, qint16 xx, qint16 yyy, const QString& payload = QString()) const
    {
        return ComponiMsgServizio(codice, 2, 0, xx, yyy, payload);
    }

    TPeriferica m_server;
};

TEST_F(TrasferimentoPerifericheTest, RemoteTerminalStoresThePanelEqualToTheServersThenSubscribes)
{
    RichiediAllineamento(2);
    const QStringList richiesta = Fino(Ter(), 201);
    ASSERT_EQ(richiesta.size(), 1);
    RiceviDatiPeriferica(1, richiesta.first());

    const QStringList records = Fino(Mon(), 203);
    ASSERT_GT(records.size(), 100);
    EXPECT_EQ(LeggiMsgServizio(records.first()).codice, 202);
    for (const QString& t : records)
        RiceviDatiPeriferica(2, t);

    EXPECT_TRUE(gListaTotalePeriferiche[1] == m_server);
    EXPECT_TRUE(gCollegamenti[2].Schedini[1].Allineata);
    const QStringList sottoscrizione = Fino(Ter(), 121);
    ASSERT_EQ(sottoscrizione.size(), 1);
    EXPECT_EQ(sottoscrizione.first().mid(8, 5), QStringLiteral("02005"));
    EXPECT_TRUE(gCollegamenti[2].Schedini[1].StatoRichiesto);
}

// A whole transfer as the server sends it, of a slot-type panel (card 0 and
// its inputs always travel) and of a plain panel whose auxiliary inputs 1 and
// 5 are treated as zones (free sensors up to 140, then 141..145): the copy is
// the server's, stored with sensors 141 and 145, and the error log stays
// empty. A transfer with wrong records logs them once, with their count.
TEST_F(TrasferimentoPerifericheTest, FullTransfersAreQuietAndKeepTheAuxiliaryInputSensors)
{
    const auto pannello = [](qint16 tipo) {
        TPeriferica p;
        clearperiferica(2, 5, p);
        p.Tipo = tipo;
        p.NumSlot = TipoTavelo(tipo) ? NumSlotTipo(tipo) : qint16(0);
        p.Descrizione = QStringLiteral("Filiale %1").arg(tipo);
        p.UltimaModifica = QStringLiteral("08:30:0001022025");
        return p;
    };
    TPeriferica tavelo = pannello(3);
    tavelo.Slot[1].Descrizione = QStringLiteral("scheda 1");
    tavelo.Slot[1].Ingressi[2].Descrizione = QStringLiteral("ingresso 2");
    tavelo.Slot[1].Ingressi[2].NTipo = 3;
    SpecchiaSettore0(tavelo, tavelo.Settori[0]);

    TPeriferica ausiliari = pannello(0);
    ausiliari.IngressiAusiliari = -1;
    NewSensore(145, ausiliari);
    ausiliari.Sensori[1].Descrizione = QStringLiteral("porta");
    ausiliari.Sensori[1].NTipo = 1;
    for (const int i : {1, 5}) {
        ausiliari.Ausiliari[static_cast<size_t>(i)].Risposta = 0;
        ausiliari.Ausiliari[static_cast<size_t>(i)].ComeZona = -1;
        ausiliari.Sensori[140 + i].Descrizione = QStringLiteral("ausiliario %1").arg(i);
        ausiliari.Sensori[140 + i].NTipo = 0;
    }
    SpecchiaSettore0(ausiliari, ausiliari.Settori[0]);

    for (TPeriferica server : {tavelo, ausiliari}) {
        SCOPED_TRACE(server.Tipo);
        // The panel's key lives on slot 1 of the MON link.
        server.IndiceLink = 2;
        server.IndiceDevice = 1;
        gListaPerOnLine[1] = server;
        gCollegamenti[2].Schedini[1].Allineata = false;
        RegistroErrori::Istanza().Reset();
        RichiediAllineamento(2);
        // The request, after the subscription that ended the previous round.
        const QStringList richiesta = Fino(Ter(), 201);
        ASSERT_FALSE(richiesta.isEmpty());
        RiceviDatiPeriferica(1, richiesta.last());
        for (const QString& t : Fino(Mon(), 203))
            RiceviDatiPeriferica(2, t);

        EXPECT_TRUE(gListaTotalePeriferiche[1] == server);
        const QStringList& log = RegistroErrori::Istanza().UltimeRighe();
        EXPECT_TRUE(log.isEmpty()) << qPrintable(log.join(QLatin1Char('\n')));
        TPeriferica salvata;
        LoadPeriferica(2, 5, salvata);
        EXPECT_EQ(salvata.Descrizione, server.Descrizione);
        if (server.Tipo == 0) {
            ASSERT_GE(salvata.NumSensori, 145);
            EXPECT_EQ(salvata.Sensori[141].Descrizione, QStringLiteral("ausiliario 1"));
            EXPECT_EQ(salvata.Sensori[145].Descrizione, QStringLiteral("ausiliario 5"));
        }
    }

    RegistroErrori::Istanza().Reset();
    RiceviDatiPeriferica(2, Msg(202, 2, 5));
    RiceviDatiPeriferica(2, Msg(216, 2, 5, QStringLiteral("33fuori")));
    RiceviDatiPeriferica(2, Msg(241, 2, 5, QStringLiteral("00000199")));
    RiceviDatiPeriferica(2, Msg(204, 2, 5, QStringLiteral("Deposito est")));
    RiceviDatiPeriferica(2, Msg(203, 2, 5));
    const QStringList righe = RegistroErrori::Istanza().UltimeRighe();
    ASSERT_EQ(righe.size(), 1) << qPrintable(righe.join(QLatin1Char('\n')));
    EXPECT_TRUE(righe.first().contains(QStringLiteral("panel 02-005: 2 records refused, the first: 216 33fuori"))) << qPrintable(righe.first());
}

// The server sends a panel again while its transfer is still open: each
// transfer replaced logs its own refused records at once, even when its
// line is the same as the one before, and the last one at its end.
TEST_F(TrasferimentoPerifericheTest, ATransferReplacedByANewOneLogsItsRefusedRecords)
{
    RegistroErrori::Istanza().Reset();
    for (int i = 0; i < 3; ++i) {
        RiceviDatiPeriferica(2, Msg(202, 2, 5));
        RiceviDatiPeriferica(2, Msg(216, 2, 5, QStringLiteral("33fuori")));
    }
    QStringList righe = RegistroErrori::Istanza().UltimeRighe().filter(QStringLiteral("records refused"));
    ASSERT_EQ(righe.size(), 2) << qPrintable(RegistroErrori::Istanza().UltimeRighe().join(QLatin1Char('\n')));
    for (const QString& riga : righe)
        EXPECT_TRUE(riga.endsWith(QStringLiteral("panel 02-005: 1 records refused, the first: 216 33fuori"))) << qPrintable(riga);
    RiceviDatiPeriferica(2, Msg(203, 2, 5));
    righe = RegistroErrori::Istanza().UltimeRighe().filter(QStringLiteral("records refused"));
    EXPECT_EQ(righe.size(), 3);
}

TEST_F(TrasferimentoPerifericheTest, RequestOutsideASessionOrTheListGetsNoAnswer)
{
    struct Caso {
        const char* nome;
        std::function<void(Schedino&)> prepara;
        qint16 yyy;
    };
    const Caso casi[] = {
        {"not logged in", [](Schedino& s) { s.OperatoreLoggato = false; }, 5},
        {"disabled", [](Schedino& s) { s.Abilitato = false; }, 5},
        {"panel not in its list", [](Schedino&) {}, 6},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Schedino& s = gCollegamenti[1].Schedini[1];
        const Schedino salvato = s;
        c.prepara(s);
        RiceviDatiPeriferica(1, Msg(201, 2, c.yyy, kRiempitivoRichiesta));
        EXPECT_FALSE(ArrivaQualcosa(Mon()));
        s = salvato;
    }
}

TEST_F(TrasferimentoPerifericheTest, RecordsOutsideTheOpenTransferChangeNothing)
{
    const TPeriferica prima = gListaTotalePeriferiche[1];
    // No transfer open.
    RiceviDatiPeriferica(2, Msg(204, 2, 5, QStringLiteral("intruso")));
    // A panel of another server opens none.
    TPeriferica altra;
    clearperiferica(3, 5, altra);
    gListaTotalePeriferiche.Aggiungi(altra);
    gNumTotalePeriferiche = 2;
    RiceviDatiPeriferica(2, Msg(202, 3, 5));
    RiceviDatiPeriferica(2, Msg(204, 3, 5, QStringLiteral("intruso")));
    EXPECT_EQ(gListaTotalePeriferiche[2].Descrizione, altra.Descrizione);
    // A record for another panel while 2-5 is in transfer, and one after its end.
    RiceviDatiPeriferica(2, Msg(202, 2, 5));
    RiceviDatiPeriferica(2, Msg(204, 2, 6, QStringLiteral("intruso")));
    RiceviDatiPeriferica(2, Msg(204, 2, 5, QStringLiteral("copia vecchia")));
    RiceviDatiPeriferica(2, Msg(203, 2, 5));
    RiceviDatiPeriferica(2, Msg(205, 2, 5, QStringLiteral("tardivo")));
    EXPECT_EQ(gListaTotalePeriferiche[1].Descrizione, prima.Descrizione);
    EXPECT_EQ(gListaTotalePeriferiche[1].Breve, QString());
}

TEST_F(TrasferimentoPerifericheTest, FourteenPanelsSubscribeSixAtATime)
{
    Collegamento& mon = gCollegamenti[2];
    mon.Remoto = 0;
    mon.Schedini.Svuota();
    for (qint16 cod = 1; cod <= 14; ++cod) {
        Schedino s;
        s.ServId = 2;
        s.CodPeriferica = cod;
        mon.Schedini.Aggiungi(s);
    }
    auto codici = [&](int n) {
        QStringList c;
        for (const QString& t : RicevutiFinoA(Ter(), n))
            c << t.mid(10, 3);
        return c;
    };
    RichiediAllineamento(2);
    EXPECT_EQ(codici(6), QStringList({"001", "002", "003", "004", "005", "006"}));
    EXPECT_FALSE(ArrivaQualcosa(Ter()));
    ComunicazioneDiServizio(2, Msg(122, 2, 1));
    EXPECT_EQ(codici(6), QStringList({"007", "008", "009", "010", "011", "012"}));
    ComunicazioneDiServizio(2, Msg(122, 2, 2));
    EXPECT_EQ(codici(2), QStringList({"013", "014"}));
    ComunicazioneDiServizio(2, Msg(122, 2, 3));
    EXPECT_FALSE(ArrivaQualcosa(Ter()));
}

TEST_F(TrasferimentoPerifericheTest, ProgressWindowFollowsThePanelInTransfer)
{
    FinestraStatusProva status;
    const QString testo = TestiLingua::Istanza().Testo(547);

    RiceviDatiPeriferica(2, Msg(202, 2, 5));
    EXPECT_EQ(status.titoli, QStringList({testo}));
    RiceviDatiPeriferica(2, Msg(204, 2, 5, QStringLiteral("Deposito est")));
    EXPECT_EQ(status.titoli.last(), testo + QStringLiteral(" Deposito est"));
    EXPECT_EQ(status.valore, 2);
    // A sector field does not move the gauge; a relay name moves it by 1.
    RiceviDatiPeriferica(2, Msg(218, 2, 5, QStringLiteral("07-1")));
    EXPECT_EQ(status.valore, 2);
    RiceviDatiPeriferica(2, Msg(256, 2, 5, QStringLiteral("007sirena")));
    EXPECT_EQ(status.valore, 3);
    EXPECT_FALSE(status.nascosta);
    RiceviDatiPeriferica(2, Msg(203, 2, 5));
    EXPECT_EQ(status.valore, 100);
    EXPECT_TRUE(status.nascosta);
}

TEST_F(TrasferimentoPerifericheTest, ServerPassesTheReceivedPanelOnToItsTerminalsOnce)
{
    gPostazione.tipoWKS = RuoloWKS::Server;
    gHaLinkRete = -1;
    for (const qint16 terminali : {qint16(-1), qint16(0)}) {
        SCOPED_TRACE(terminali);
        gHaTerminali = terminali;
        RiceviDatiPeriferica(2, Msg(202, 2, 5));
        RiceviDatiPeriferica(2, Msg(203, 2, 5));
        QStringList annunci;
        for (const QString& t : Arrivati(Ter(), Mon()))
            if (t.startsWith(QStringLiteral("L094")))
                annunci << t.left(9);
        EXPECT_EQ(annunci, QStringList({"L09402005"}));
    }
    ResetStatoConsole();
}

TEST_F(TrasferimentoPerifericheTest, EndOfTheSessionClosesTheTransfer)
{
    RiceviDatiPeriferica(2, Msg(202, 2, 5));
    ComunicazioneDiServizio(2, Msg(117, 0, 0));
    RiceviDatiPeriferica(2, Msg(205, 2, 5, QStringLiteral("tardivo")));
    EXPECT_EQ(gListaTotalePeriferiche[1].Breve, QString());
}

} // namespace
} // namespace velkor::prova
