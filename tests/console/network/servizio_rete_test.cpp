#include "console/network/servizio_rete.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/code_testi_console.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/coda_comandi.h"
#include "console/events/riga_stampa.h"
#include "console/links/apertura_collegamenti.h"
#include "console/links/ricevuti.h"
#include "console/network/gestori_rete.h"
#include "console/devices/trasferimento_operatori.h"
#include "console/network/login_server.h"
#include "console/network/messaggi_console.h"
#include "console/network/messaggi_terminali.h"
#include "console/protocols/osp/richieste_centrale.h"
#include "console/devices/accesso_operatori.h"
#include "tests/console/devices/prova_operatori.h"
#include "tests/support/rete_prova.h"

namespace velkor {
namespace {

const QString kChiaveServizio = QStringLiteral("K3y!r3te");
const QString kLocaleServizio = QStringLiteral("127.0.0.1");

constexpr qint16 kTer = 1;
constexpr qint16 kMon = 2;

using prova::AttendiConTick;
using prova::PortaLibera;

QString Q(qint16 codice, qint16 ss, qint16 tt, const QString& payload = {}, qint16 xx = 0, qint16 yyy = 0)
{
    return ComponiMsgServizio(codice, ss, tt, xx, yyy, payload);
}

// Server 01: a TER link (link 1) with three terminal slots 01-03 (local),
// 01-04 (remote) and 01-05 (local), each connected over loopback to a
// terminal object the test holds, and a MON link (link 2) with no
// connection, for the terminal side. The live event database and the
// operators database sit in the test folder.
class ServizioReteTest : public prova::ProvaOperatori {
protected:
    void SetUp() override
    {
        ProvaOperatori::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        ResetCollegamenti();
        ResetStatoCollegamenti();
        ResetGestoriRete();
        ResetLoginServer();
        gPostazione.ServId = 1;
        gPostazione.NumTerminale = 0;
        gPostazione.tipoWKS = RuoloWKS::Server;
        Operatori(); // the operators database exists, still without operators

        const int portaServer = PortaLibera();
        Collegamento ter;
        ter.tipo = TipoLink::TER;
        for (qint16 t : {3, 4, 5}) {
            const int portaT = PortaLibera();
            Schedino s;
            s.ServId = 1;
            s.NumTerminale = t;
            s.IdScheda = static_cast<qint16>(100 + t);
            s.Remoto = t == 4 ? qint16(-1) : qint16(0);
            s.OggettoRete = std::make_shared<CollegamentoRete>();
            s.OggettoRete->Init(TipoLink::TER, portaT, portaServer, kLocaleServizio, kTer, 1, t, 1, 0, 0, kChiaveServizio);
            ter.Schedini.Aggiungi(s);
            auto peer = std::make_shared<CollegamentoRete>();
            peer->Init(TipoLink::MON, portaServer, portaT, kLocaleServizio, kMon, 1, 0, 1, 0, 0, kChiaveServizio);
            m_peer.push_back(peer);
        }
        gCollegamenti.Aggiungi(ter);
        Collegamento mon;
        mon.tipo = TipoLink::MON;
        mon.Porta = 100;
        mon.ServIdPeer = 1;
        gCollegamenti.Aggiungi(mon);
        gStatoCollegamenti.Ridimensiona(2);
        for (StatoCollegamento& st : gStatoCollegamenti)
            InitBuffer(st.ricevuti, kCapacitaRicevuti);
        ASSERT_TRUE(AttendiConTick([&] {
            for (int i = 1; i <= 3; ++i)
                if (!Slot(i).OggettoRete->Connesso() || !m_peer[i - 1]->Connesso())
                    return false;
            return true;
        }));
    }

    void TearDown() override
    {
        Decodificatori().ArrivatoMON = nullptr;
        ResetDecodificatori();
        ResetSpeditori();
        m_peer.clear();
        ResetGestoriRete();
        ResetLoginServer();
        ResetCollegamenti();
        ResetStatoCollegamenti();
        ResetRete();
        ProvaOperatori::TearDown();
    }

    static Schedino& Slot(int i) { return gCollegamenti[kTer].Schedini[i]; }

    // A TCP panel link, link 3, with one slot for each IdScheda and
    // CodPeriferica given (0: a slot without a panel).
    static void LinkTcp(std::initializer_list<std::pair<qint16, qint16>> schede)
    {
        Collegamento tcp;
        tcp.tipo = TipoLink::TCP;
        for (const auto& [idScheda, codPeriferica] : schede) {
            Schedino s;
            s.IdScheda = idScheda;
            s.CodPeriferica = codPeriferica;
            tcp.Schedini.Aggiungi(s);
        }
        gCollegamenti.Aggiungi(tcp);
        gStatoCollegamenti.Ridimensiona(3);
        InitBuffer(gStatoCollegamenti[3].ricevuti, kCapacitaRicevuti);
    }

    // Everything slot i sent its terminal so far.
    QStringList Ricevuti(int i) { return prova::Arrivati(*Slot(i).OggettoRete, *m_peer[i - 1]); }
    QList<int> TipiEvento()
    {
        QList<int> tipi;
        for (const auto& r : prova::RigheEventi(m_dir.path()))
            tipi << r.tipoEvento;
        return tipi;
    }

    std::vector<std::shared_ptr<CollegamentoRete>> m_peer;
};

TEST_F(ServizioReteTest, UnaSessioneRichiestaDueVolteHaUnaSola116)
{
    ComunicazioneDiServizio(kTer, Q(104, 1, 3));
    ComunicazioneDiServizio(kTer, Q(104, 1, 3));
    EXPECT_EQ(prova::Codici(Ricevuti(1)), QStringList{QStringLiteral("116")});
    EXPECT_TRUE(Slot(1).AttesaLogin);
}

TEST_F(ServizioReteTest, UnoSlotDisabilitatoRifiutaConListaVuota)
{
    Slot(1).Abilitato = false;
    ComunicazioneDiServizio(kTer, Q(104, 1, 3));
    EXPECT_EQ(prova::Codici(Ricevuti(1)), (QStringList{QStringLiteral("L091"), QStringLiteral("L093"), QStringLiteral("105")}));
}

TEST_F(ServizioReteTest, SenzaOperatoriUnTerminaleLocaleEntraUnaVoltaSolaEQuelloRemotoRiceve145)
{
    ComunicazioneDiServizio(kTer, Q(114, 1, 3));
    ComunicazioneDiServizio(kTer, Q(114, 1, 3));
    EXPECT_EQ(TipiEvento(), QList<int>{EventoRete::Login});
    // Each acceptance brings the (empty) panel list.
    EXPECT_EQ(prova::Codici(Ricevuti(1)), (QStringList{"142", "L091", "L093", "142", "L091", "L093"}));
    EXPECT_TRUE(Slot(1).Connesso && Slot(1).OperatoreLoggato);

    ComunicazioneDiServizio(kTer, Q(114, 1, 4));
    EXPECT_EQ(prova::Codici(Ricevuti(2)), QStringList{QStringLiteral("145")});
}

TEST_F(ServizioReteTest, UscitaFuoriSessioneNonFaNullaE118Dopo108NonScrive44)
{
    ComunicazioneDiServizio(kTer, Q(113, 1, 3));
    EXPECT_TRUE(Ricevuti(1).isEmpty());
    EXPECT_TRUE(TipiEvento().isEmpty());

    ComunicazioneDiServizio(kTer, Q(114, 1, 3)); // in session, event 43
    ComunicazioneDiServizio(kTer, Q(108, 1, 3));
    ComunicazioneDiServizio(kTer, Q(118, 1, 3));
    EXPECT_EQ(TipiEvento(), (QList<int>{EventoRete::Login, EventoRete::ConnessioneChiusa}));
    EXPECT_TRUE(Slot(1).Guasto);
    EXPECT_FALSE(Slot(1).Connesso);
}

// A terminal that closes its connection on purpose (its program ends in
// order) ends its session here: the slot out of session, the log line and
// the closed connection's event. A message the server's operator sends it
// meanwhile waits for its next session and arrives then, once. A terminal
// that closes after its logout ends nothing more.
TEST_F(ServizioReteTest, UnTerminaleCheChiudeEsceDiSessioneEIlMessaggioLoAspetta)
{
    int chiusure = 0;
    GestoriRete().ComunicazioneDiServizio = [&](qint16 l, const QString& t) {
        chiusure += LeggiMsgServizio(t).codice == CodiceServizio::ChiusoDalTerminale;
        ComunicazioneDiServizio(l, t);
    };
    const auto chiude = [&] {
        const int prima = chiusure;
        m_peer[0]->Chiudi();
        return AttendiConTick([&] {
            LeggiMsgRete(kTer);
            return chiusure > prima;
        });
    };
    ComunicazioneDiServizio(kTer, Q(114, 1, 3)); // in session, event 43
    ASSERT_TRUE(Slot(1).Connesso);
    SvuotaLog();
    ASSERT_TRUE(chiude());
    EXPECT_FALSE(Slot(1).Connesso);
    EXPECT_FALSE(Slot(1).AttesaLogin);
    EXPECT_FALSE(Slot(1).OperatoreLoggato);
    EXPECT_EQ(TipiEvento(), (QList<int>{EventoRete::Login, EventoRete::ConnessioneChiusa}));
    const QStringList righe = RigheLog();
    ASSERT_EQ(righe.size(), 1) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe[0].endsWith(TestiLingua::Istanza().Testo(724) + QStringLiteral(" 01-03")))
        << righe[0].toStdString();

    // The server's operator writes; the terminal comes back and logs in.
    ASSERT_TRUE(InviaMsgTerminali(kTer, 1, IntestazioneMsgTerminali(QDateTime::currentDateTime()),
                                  QStringLiteral("Richiamare")));
    m_peer[0]->SetCodPeriferica(0, 0);
    m_peer[0]->Invia(Q(104, 1, 3));
    m_peer[0]->Invia(Q(114, 1, 3));
    ASSERT_TRUE(AttendiConTick([&] {
        LeggiMsgRete(kTer);
        return Slot(1).Connesso;
    }));
    QStringList messaggi;
    for (const QString& t : Ricevuti(1))
        if (LeggiMsgServizio(t).codice == 131)
            messaggi << Mid(t, 29);
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("Richiamare")});

    // Logged out, then closed: nothing more is written.
    ComunicazioneDiServizio(kTer, Q(113, 1, 3));
    ASSERT_TRUE(chiude());
    EXPECT_EQ(TipiEvento(), (QList<int>{EventoRete::Login, EventoRete::ConnessioneChiusa, EventoRete::Login,
                                        EventoRete::Logout}));
}

// The server's operator sends in the moment between the end of the
// terminal's connection and the link's tick that reads its report (an
// orderly close, or a cut): the session still looks open, but the message
// is held for the next session, never handed to a connection that is gone.
TEST_F(ServizioReteTest, UnMessaggioScrittoPrimaCheIlRapportoDiChiusuraSiaLettoAspetta)
{
    ComunicazioneDiServizio(kTer, Q(114, 1, 3));
    ASSERT_TRUE(Slot(1).Connesso);
    m_peer[0]->Chiudi();
    ASSERT_TRUE(AttendiConTick([&] { return !Slot(1).OggettoRete->Connesso(); }));
    ASSERT_TRUE(Slot(1).Connesso) << "the report is not read yet";
    ASSERT_TRUE(InviaMsgTerminali(kTer, 1, IntestazioneMsgTerminali(QDateTime::currentDateTime()),
                                  QStringLiteral("Richiamare")));
    EXPECT_EQ(ContaMsgTerminaliTrattenuti(), 1);

    m_peer[0]->SetCodPeriferica(0, 0);
    m_peer[0]->Invia(Q(104, 1, 3));
    m_peer[0]->Invia(Q(114, 1, 3));
    ASSERT_TRUE(AttendiConTick([&] {
        LeggiMsgRete(kTer);
        return Slot(1).Connesso && !Slot(1).AttesaLogin && Slot(1).OggettoRete->Connesso();
    }));
    QStringList messaggi;
    for (const QString& t : Ricevuti(1))
        if (LeggiMsgServizio(t).codice == 131)
            messaggi << Mid(t, 29);
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("Richiamare")}) << "the message written in the gap is lost";
    EXPECT_EQ(ContaMsgTerminaliTrattenuti(), 0);
}

TEST_F(ServizioReteTest, UnTestoDiUnAltroTerminaleVieneScartato)
{
    // Slot 2's connection delivers a logout in the name of slot 1.
    ComunicazioneDiServizio(kTer, Q(114, 1, 3));
    m_peer[1]->Invia(Q(113, 1, 3));
    bool letto = false;
    GestoriRete().ComunicazioneDiServizio = [&](qint16 l, const QString& t) {
        letto = true;
        ComunicazioneDiServizio(l, t);
    };
    AttendiConTick([&] {
        LeggiMsgRete(kTer);
        return letto;
    });
    EXPECT_TRUE(Slot(1).Connesso);
    EXPECT_EQ(TipiEvento(), QList<int>{EventoRete::Login});
}

TEST_F(ServizioReteTest, LIconaDelLinkTerSegueGliSlotInSessione)
{
    Slot(1).Connesso = Slot(2).Connesso = true;
    ComunicazioneDiServizio(kTer, Q(119, 9, 9)); // no such terminal: icon only
    EXPECT_EQ(ImmagineCorrenteLink(kTer), ImmagineRete::AlcuniTerminali);
    Slot(3).Connesso = true;
    AggiornaIconaLinkTCP(kTer, ImmagineRete::TuttiTerminali, ImmagineRete::AlcuniTerminali);
    EXPECT_EQ(ImmagineCorrenteLink(kTer), ImmagineRete::TuttiTerminali);
    Slot(1).Connesso = Slot(2).Connesso = Slot(3).Connesso = false;
    AggiornaIconaLinkTCP(kTer, ImmagineRete::TuttiTerminali, ImmagineRete::AlcuniTerminali);
    EXPECT_EQ(ImmagineCorrenteLink(kTer), ImmagineRete::Base);
}

TEST_F(ServizioReteTest, UnLinkTcpConLoSlotSenzaCentraleGiuMostraTutteConnesse)
{
    LinkTcp({{7, 12}, {8, 0}});
    QStringList record;
    Decodificatori().ArrivatoPAD = [&](qint16 l) {
        record << PrelevaBuffer(gStatoCollegamenti[l].ricevuti);
        return true;
    };
    ComunicazioneDiServizio(3, Q(CodiceServizio::RitornataScheda, 1, 0, {}, 0, 7));
    EXPECT_EQ(ImmagineCorrenteLink(3), ImmagineRete::TuttePanelTCP);
    EXPECT_EQ(record, QStringList{QStringLiteral("0079R021")});
}

// Fourteen panels of a TCP link lose their connection together: the error
// log gets one line for each, naming its slot, however alike the lines.
TEST_F(ServizioReteTest, QuattordiciPannelliPersiInsiemeUnaRigaCiascuno)
{
    Collegamento tcp;
    tcp.tipo = TipoLink::TCP;
    for (qint16 id = 1; id <= 14; ++id) {
        Schedino s;
        s.IdScheda = id;
        s.CodPeriferica = static_cast<qint16>(100 + id);
        s.Connesso = true;
        tcp.Schedini.Aggiungi(s);
    }
    gCollegamenti.Aggiungi(tcp);
    gStatoCollegamenti.Ridimensiona(3);
    InitBuffer(gStatoCollegamenti[3].ricevuti, kCapacitaRicevuti);
    Decodificatori().ArrivatoPAD = [](qint16 l) {
        PrelevaBuffer(gStatoCollegamenti[l].ricevuti);
        return true;
    };
    const QString zona = TestiLingua::Istanza().Testo(723); // a TCP panel's connection lost
    QStringList attese;
    for (qint16 id = 1; id <= 14; ++id) {
        ComunicazioneDiServizio(3, Q(CodiceServizio::PersaScheda, 1, 0, {}, 0, id));
        attese << zona + Format(id, QStringLiteral("000"));
    }
    QStringList righe;
    for (const QString& r : RigheLog().filter(QStringLiteral("\t0\t0\t0\t") + zona))
        righe << r.section(QLatin1Char('\t'), 4);
    EXPECT_EQ(righe.join('\n').toStdString(), attese.join('\n').toStdString());
}

TEST_F(ServizioReteTest, UnServerPersoDaQuattroRecordDiPerditaInOrdine)
{
    Collegamento& mon = gCollegamenti[kMon];
    for (qint16 cod : {5, 2, 9, 7}) {
        Schedino s;
        s.ServId = 1;
        s.CodPeriferica = cod;
        mon.Schedini.Aggiungi(s);
    }
    mon.Aperto = true;
    mon.LoginAccettato = true;
    QStringList record;
    Decodificatori().ArrivatoMON = [&](qint16 l) {
        record << PrelevaBuffer(gStatoCollegamenti[l].ricevuti);
        return true;
    };
    ComunicazioneDiServizio(kMon, Q(CodiceServizio::PersoServer, 1, 0));
    EXPECT_EQ(record, (QStringList{QStringLiteral("H0100509E021000"), QStringLiteral("H0100209E021000"),
                                   QStringLiteral("H0100909E021000"), QStringLiteral("H0100709E021000")}));
    EXPECT_FALSE(mon.LoginAccettato);
    EXPECT_EQ(TipiEvento(), QList<int>{EventoRete::SessionePersa});
    // 115 again while not in session changes nothing.
    ComunicazioneDiServizio(kMon, Q(CodiceServizio::PersoServer, 1, 0));
    EXPECT_EQ(record.size(), 4);
}

TEST_F(ServizioReteTest, Evento49HaStato2SuUnServerE1SuUnTerminaleRemoto)
{
    RegEventoSistema(EventoRete::ConnessioneDisponibile, 1, 3, kNessunOperatore);
    gPostazione.tipoWKS = RuoloWKS::TerminaleRemoto;
    RegEventoSistema(EventoRete::ConnessioneDisponibile, 1, 0, kNessunOperatore);
    const auto righe = prova::RigheEventi(m_dir.path());
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].stato, 2);
    EXPECT_EQ(righe[1].stato, 1);
    EXPECT_EQ(righe[0].servId, 1);
    EXPECT_EQ(righe[0].codPeriferica, 3);
}

TEST_F(ServizioReteTest, Evento48NonSiScriveSuUnTerminaleLocale)
{
    gPostazione.tipoWKS = RuoloWKS::TerminaleLocale;
    RegEventoSistema(EventoRete::SessioneRifiutata, 1, 0, kNessunOperatore);
    EXPECT_TRUE(TipiEvento().isEmpty());
}

// A connection that ends is logged in words that say so: the server closing
// a terminal's session, a terminal's connection lost at the server, a TCP
// panel slot's connection lost; each with its station or slot.
TEST_F(ServizioReteTest, LaRigaDelLogDiceQualeConnessioneSiEChiusa)
{
    LinkTcp({{7, 12}});
    // The loss records go their way unread.
    Decodificatori().ArrivatoMON = Decodificatori().ArrivatoPAD = [](qint16 l) {
        while (!PrelevaBuffer(gStatoCollegamenti[l].ricevuti).isEmpty()) {
        }
        return true;
    };

    struct Caso {
        qint16 link;
        QString messaggio;
        qint16 testo;
        const char* coda;
    };
    const Caso casi[] = {
        {kMon, Q(CodiceServizio::ChiusoDalServer, 1, 0), 721, " 01"},
        {kTer, Q(CodiceServizio::PersoTerminale, 1, 3), 722, " 01-03"},
        {3, Q(CodiceServizio::PersaScheda, 1, 0, {}, 0, 7), 723, "007"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        SvuotaLog();
        ComunicazioneDiServizio(c.link, c.messaggio);
        const QString testo = TestiLingua::Istanza().Testo(c.testo);
        EXPECT_FALSE(testo.trimmed().isEmpty());
        const QStringList righe = RigheLog();
        ASSERT_EQ(righe.size(), 1) << righe.join('\n').toStdString();
        EXPECT_EQ(righe[0].section(QLatin1Char('\t'), 1).toStdString(),
                  ("0\t0\t0\t" + testo + QLatin1String(c.coda)).toStdString());
    }
}

TEST_F(ServizioReteTest, LaRigaStampataDiUnLogin)
{
    Slot(1).Descrizione = QStringLiteral("Portineria");
    gLayoutStampa.SiCarattere = 0;
    const QTime ora(9, 5);
    const QDate data(2026, 12, 14);
    const QString riga = FormatRigaStampaEvento(ora, data, 1, 3, EventoRete::Login, QStringLiteral("0012"));
    ASSERT_EQ(riga.size(), 80);
    const LayoutStampa& l = gLayoutStampa;
    QString atteso = Format(ora, FormatoOra(l.OpzioneOra)) + QLatin1Char(' ') + Format(data, FormatoData(l.OpzioneData))
                     + QLatin1Char(' ');
    atteso += PadCampo(QStringLiteral("01-03 Portineria"), l.NumCaratteri[0] + l.NumCaratteri[1] + 1)
              + QLatin1Char(' ');
    EXPECT_TRUE(riga.startsWith(atteso)) << riga.toStdString();
    EXPECT_TRUE(riga.trimmed().endsWith(QStringLiteral("  0012"))) << riga.toStdString();

    const QString nessuno = FormatRigaStampaEvento(ora, data, 1, 3, EventoRete::Login, kNessunOperatore);
    EXPECT_FALSE(nessuno.contains(QStringLiteral("0000")));
    EXPECT_EQ(nessuno.size(), 80);
}

// ---- server login --------------------------------------------------------------------

class LoginServerTest : public ServizioReteTest {
protected:
    void SetUp() override
    {
        ServizioReteTest::SetUp();
        Operatore(QStringLiteral("0012"), QStringLiteral("Rossi"), QStringLiteral("segreta"));
        LoadListaOperatori();
    }
};

TEST_F(LoginServerTest, UnaPasswordErrataHa143EUnaListaVuota)
{
    Slot(1).CodiceOperatore = QStringLiteral("0012");
    ComunicazioneDiServizio(kTer, Q(141, 1, 3, QStringLiteral("0012sbagliata")));
    EXPECT_EQ(prova::Codici(Ricevuti(1)), (QStringList{QStringLiteral("143"), QStringLiteral("L091"), QStringLiteral("L093")}));
    EXPECT_EQ(Slot(1).CodiceOperatore, kNessunOperatore);
    EXPECT_FALSE(Slot(1).OperatoreLoggato);
}

TEST_F(LoginServerTest, UnOperatoreSconosciutoHa144EDimenticaIlLoginPrecedente)
{
    ComunicazioneDiServizio(kTer, Q(141, 1, 3, QStringLiteral("0012segreta")));
    ComunicazioneDiServizio(kTer, Q(141, 1, 3, QStringLiteral("0099segreta")));
    EXPECT_TRUE(Slot(1).PasswordOperatore.isEmpty());
    // The same operator logging in again is a new login.
    ComunicazioneDiServizio(kTer, Q(141, 1, 3, QStringLiteral("0012SEGRETA")));
    EXPECT_EQ(TipiEvento(), (QList<int>{EventoRete::Login, EventoRete::Login}));
    EXPECT_EQ(prova::Codici(Ricevuti(1)),
              (QStringList{"142", "L091", "L093", "144", "L091", "L093", "142", "L091", "L093"}));
}

// Each refusal of a terminal's login is written at its time, the second one
// too, however soon after the first; a terminal that sends logins without
// end has its refusals counted, and the count line says what it counts.
TEST_F(LoginServerTest, OgniLoginRifiutatoHaLaSuaRigaAlSuoMomento)
{
    struct Caso {
        const char* nome;
        QString login;
        bool abilitato;
        QString riga;
    };
    const Caso casi[] = {
        {"wrong password", QStringLiteral("0012sbagliata"), true,
         QStringLiteral("login of operator 0012 refused on terminal 01-03 (wrong password)")},
        {"unknown operator", QStringLiteral("0099segreta"), true,
         QStringLiteral("login of operator 0099 refused on terminal 01-03 (unknown operator)")},
        {"disabled terminal", QStringLiteral("0012segreta"), false, QStringLiteral("login on disabled terminal 01-03 ignored")},
    };
    QDateTime adesso;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SvuotaLog();
        adesso = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
        RegistroErrori::Istanza().ImpostaOrologio([&adesso] { return adesso; });
        Slot(1).Abilitato = c.abilitato;
        ComunicazioneDiServizio(kTer, Q(141, 1, 3, c.login));
        adesso = adesso.addSecs(17);
        ComunicazioneDiServizio(kTer, Q(141, 1, 3, c.login));
        QStringList righe;
        for (const QString& r : RigheLog())
            righe << r.section(QLatin1Char(' '), 1).section(QLatin1Char('\t'), 0, 0) + QLatin1Char(' ')
                         + r.section(QLatin1Char('\t'), 4);
        EXPECT_EQ(righe, (QStringList{"10:00:00 " + c.riga, "10:00:17 " + c.riga}));
        // A terminal that sends logins without end within a second.
        adesso = adesso.addSecs(1);
        for (int i = 0; i < 300; ++i)
            ComunicazioneDiServizio(kTer, Q(141, 1, 3, c.login));
        EXPECT_LE(RigheLog().size(), 12);
        adesso = adesso.addSecs(60);
        RegistroErrori::Istanza().Tick();
        const QStringList conteggi = RigheLog().filter(QStringLiteral("times since the last line"));
        ASSERT_EQ(conteggi.size(), 1) << RigheLog().join('\n').toStdString();
        EXPECT_TRUE(conteggi[0].endsWith(c.riga + QStringLiteral(" (repeated 292 times since the last line)")))
            << conteggi[0].toStdString();
    }
    SvuotaLog();
}

TEST_F(LoginServerTest, LoStessoOperatoreDueVolteHaUnSecondo142SenzaEvento)
{
    ComunicazioneDiServizio(kTer, Q(141, 1, 3, QStringLiteral("0012segreta")));
    ComunicazioneDiServizio(kTer, Q(141, 1, 3, QStringLiteral("0012segreta")));
    // The first login brings the (empty) panel list; the second only its answer.
    EXPECT_EQ(prova::Codici(Ricevuti(1)), (QStringList{QStringLiteral("142"), QStringLiteral("L091"), QStringLiteral("L093"),
                                                QStringLiteral("142")}));
    EXPECT_EQ(TipiEvento(), QList<int>{EventoRete::Login});
    EXPECT_TRUE(Slot(1).OperatoreLoggato && Slot(1).Connesso);
    EXPECT_EQ(Slot(1).CodiceOperatore, QStringLiteral("0012"));
}

TEST_F(LoginServerTest, IlTerminaleRisponde145ConIlSuoOperatoreODallaFinestra)
{
    Collegamento& mon = gCollegamenti[kMon];
    mon.OggettoRete = std::make_shared<CollegamentoRete>();
    OperatoreServer(kMon).Password.clear();
    mon.Remoto = -1;
    GestioneLoginServer(145, kMon, 1, 0, {});
    EXPECT_EQ(ContaCodaPasswordServer(), 1);
    EXPECT_TRUE(mon.PasswordRichiesta);
    RichiediPasswordServer(kMon, -1); // already waiting: not queued twice
    EXPECT_EQ(ContaCodaPasswordServer(), 1);

    mon.Remoto = 0;
    GestioneLoginServer(145, kMon, 1, 0, {});
    EXPECT_EQ(m_login, 1);
}

TEST_F(LoginServerTest, LaFinestraRifiutaCodiciNonValidiEMostraIlServer)
{
    Collegamento& mon = gCollegamenti[kMon];
    for (const QString& codice : {QStringLiteral("0000"), QStringLiteral("012"), QString()})
        EXPECT_FALSE(ConfermaPasswordServer(kMon, codice, QStringLiteral("x")));
    EXPECT_FALSE(ConfermaPasswordServer(kMon, QStringLiteral("0012"), QString()));
    EXPECT_EQ(DidascaliaPasswordServer(kMon), QStringLiteral("SERVER 01 "));
    mon.Descrizione = QStringLiteral("Centrale Nord");
    EXPECT_EQ(DidascaliaPasswordServer(kMon), QStringLiteral("01 Centrale Nord"));
    // Not open: stored for the server's 145, nothing sent.
    EXPECT_TRUE(ConfermaPasswordServer(kMon, QStringLiteral("0012"), QStringLiteral("segreta")));
    EXPECT_EQ(OperatoreServer(kMon).CodOperatore, QStringLiteral("0012"));
}

TEST_F(LoginServerTest, IlLoginLocaleDiventaLOperatoreDelServer)
{
    gOperatoreCorrente.CodOperatore = QStringLiteral("0012");
    gOperatoreCorrente.Password = QStringLiteral("segreta");
    InviaOperatoreMON(); // the link is not open: kept for the server's 145
    EXPECT_EQ(OperatoreServer(kMon).CodOperatore, QStringLiteral("0012"));
    EXPECT_EQ(OperatoreServer(kMon).Password, QStringLiteral("segreta"));
}

// Nothing is sent to a server in the name of an operator who has left: his
// logout at a local terminal, the toolbar's Password at a remote one and a
// pair the server refused each leave the link's server operator nobody, his
// name and rights gone with him, and the command lines the terminal sends
// then say nobody.
TEST_F(LoginServerTest, LOperatoreUscitoNonRestaQuelloDelServer)
{
    Collegamento& mon = gCollegamenti[kMon];
    const auto codiceDelleRighe = [] { return Mid(ParteCodiceServer(kMon, true, 502), 2, 4); };
    // The record the server sent for him, with a right taken away.
    const auto conIlSuoRecord = [] {
        OperatoreServer(kMon).NomeOperatore = QStringLiteral("Rossi Anna");
        OperatoreServer(kMon).Livello[2] = 0;
    };
    struct Caso {
        const char* nome;
        qint16 remoto;
        std::function<void()> entra;
        std::function<void()> esce;
    };
    const Caso casi[] = {
        {"logout at a local terminal", 0,
         [] {
             gOperatoreCorrente.CodOperatore = QStringLiteral("0012");
             gOperatoreCorrente.Password = QStringLiteral("segreta");
             InviaOperatoreMON();
         },
         [] { LogoutOperatore(); }},
        {"the toolbar's Password at a remote terminal", -1,
         [&] {
             ASSERT_TRUE(ConfermaPasswordServer(kMon, QStringLiteral("0012"), QStringLiteral("segreta")));
             mon.LoggatoSuServer = true;
             conIlSuoRecord();
         },
         [] { RichiestaLogin(); }},
        {"a pair the server refused", -1,
         [&] {
             ASSERT_TRUE(ConfermaPasswordServer(kMon, QStringLiteral("0012"), QStringLiteral("sbagliata")));
             conIlSuoRecord();
         },
         [] { GestioneLoginServer(143, kMon, 1, 0, QString()); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        LoadOperatore(kNessunOperatore, OperatoreServer(kMon), true);
        mon.Remoto = c.remoto;
        ASSERT_NO_FATAL_FAILURE(c.entra());
        ASSERT_EQ(codiceDelleRighe(), QStringLiteral("0012"));
        c.esce();
        EXPECT_EQ(codiceDelleRighe(), kNessunOperatore);
        const TOperatore& server = OperatoreServer(kMon);
        EXPECT_TRUE(server.Password.isEmpty());
        EXPECT_EQ(server.NomeOperatore.trimmed(), QString());
        EXPECT_EQ(server.Livello[2], 1) << "his rights stayed";
    }
}

// ---- terminal commands ------------------------------------------------------------------

class ComandiTerminaliTest : public LoginServerTest {
protected:
    void SetUp() override
    {
        LoginServerTest::SetUp();
        Chiave(1, 1, 20, 0, 11);
        VoceListaTerminale v;
        v.ServId = 1;
        v.codperiferica = 20;
        Slot(1).ListaCentrali.Aggiungi(v);
        ComunicazioneDiServizio(kTer, Q(141, 1, 3, QStringLiteral("0012segreta")));
        Speditori().InviaComandoBrisko = [this](qint16 key, qint16 comando, qint16, qint16, qint16, bool con,
                                                const QString& codice, qint16 extra) {
            m_comandi << QStringLiteral("%1 %2 %3 %4 %5").arg(key).arg(comando).arg(con).arg(codice).arg(extra);
        };
    }
    void Riga(int slot, const QString& riga)
    {
        AccodaBuffer(gStatoCollegamenti[kTer].ricevuti, MarcaSlotRiga(static_cast<qint16>(slot), riga));
    }
    QStringList m_comandi;
};

TEST_F(ComandiTerminaliTest, UnaRigaValidaPassaConLOperatoreELaStazioneDelloSlot)
{
    // The line claims operator 9999 and station 0207.
    Riga(1, QStringLiteral("A01020030001200000051999902070000"));
    EseguiComandiTerminali(kTer);
    EXPECT_EQ(m_comandi, QStringList{QStringLiteral("1 3 1 0012 103")});
}

TEST_F(ComandiTerminaliTest, LeRigheFuoriPostoVengonoScartate)
{
    Riga(2, QStringLiteral("A0102003000120000051")); // slot 2 not in session
    Riga(1, QStringLiteral("A0102103000120000051")); // panel 21 not in slot 1's list
    Slot(3).Connesso = true;
    Riga(3, QStringLiteral("A0102003000120000051")); // in session but no lists
    EseguiComandiTerminali(kTer);
    EXPECT_TRUE(m_comandi.isEmpty());
    EXPECT_EQ(gStatoCollegamenti[kTer].ricevuti.Conta, 0);
}

// Each line is tested against the right the server's own windows test for
// its command. Operator 0013 holds category 0 for some panels, 1 for all,
// 2 for none, 3 for some, 4 and 5 for some; his entry for the general panel
// has flag 1 only, for the Tavelo panel flags 4 and 6 (the command window
// reads category 4 in flag 6 and category 5 in flag 5), and there is none
// for the Brisko panel.
TEST_F(ComandiTerminaliTest, OgniRigaRichiedeIlDirittoDelSuoComando)
{
    Operatore(QStringLiteral("0013"), QStringLiteral("Bianchi"), QStringLiteral("altra"), QString(26, QLatin1Char('1')),
              QStringLiteral("210222000"));
    Diritti(QStringLiteral("0013"), 1, 21, QStringLiteral("100000000"));
    Diritti(QStringLiteral("0013"), 1, 23, QStringLiteral("000101000"));
    LoadListaOperatori();
    Chiave(2, 1, 21, 1, 4);  // general, sector 1
    Chiave(3, 1, 22, 1, 7);  // Orbex, sector 1
    Chiave(4, 1, 23, 0, 3);  // Tavelo
    for (qint16 key = 1; key <= 4; ++key)
        gKeys[key].Link = kMon; // their commands wait on the MON link's ring
    InitBuffer(gStatoCollegamenti[kMon].comandiAttesa, 100);
    for (qint16 cod : {21, 22, 23}) {
        VoceListaTerminale v;
        v.ServId = 1;
        v.codperiferica = cod;
        Slot(1).ListaCentrali.Aggiungi(v);
    }
    Slot(1).CodiceOperatore = QStringLiteral("0013");

    const auto n2 = [](int n) { return Format(n, "00"); };
    struct Caso {
        QString riga;
        bool eseguita;
    };
    const QList<Caso> casi = {
        {"C010211" + n2(71) + "0000", true},   // category 0, flag 1 set
        {"C010211" + n2(1) + "0000", true},    // category 1 for every panel
        {"C010211" + n2(2) + "0000", false},   // category 2 for none
        {"C010211" + n2(31) + "0000", false},  // category 3 without flag 4
        {"C010211" + n2(10) + "0000", true},   // queued without a rights test
        {"C010211" + n2(12) + "0000", false},  // no window gives it on a general panel
        {"G0102201" + n2(3) + "0000", true},   // category 1
        {"G0102201" + n2(8) + "0000", false},  // category 0, no entry for the panel
        {"G0102201" + n2(7) + "0000", true},   // no rights test
        {"H01023" + n2(12) + "000000", true},  // category 4 read in flag 6
        {"H01023" + n2(13) + "000000", false}, // category 5 read in flag 5
        {"H01023" + n2(26) + "000000", false}, // category 0 without flag 1
        {"H01023" + n2(18) + "000000", true},  // point values, no rights test
        {"A01020" + n2(54) + "0000000000000", false}, // category 5, no entry
        {"A01020" + n2(63) + "0000000000000", true},  // no rights test
        {"A01020" + n2(1) + "0000000000000", true},   // category 1
        {"T01023065000000000" + QString("99990000"), true},  // remote controls: category 3, flag 4
        {"T01021065000000000" + QString("99990000"), false}, // flag 4 not set
        {"X01020" + n2(1) + "0000000000000", false},          // no such letter
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga.toStdString());
        m_comandi.clear();
        InitBuffer(gStatoCollegamenti[kMon].comandiAttesa, 100);
        SvuotaLog();
        Riga(1, c.riga);
        EseguiComandiTerminali(kTer);
        const bool eseguita = !m_comandi.isEmpty() || gStatoCollegamenti[kMon].comandiAttesa.Conta > 0;
        EXPECT_EQ(eseguita, c.eseguita);
        EXPECT_EQ(LogContiene({"EseguiComandiTerminali", "dropped"}), !c.eseguita);
    }
}

// At the terminal its operator has left (the toolbar's Password): its lines
// say nobody is logged in there, and the server gives them in nobody's name,
// whoever logged in last on the slot; the station stays the terminal's. A
// line naming an operator is given in the slot operator's name. Either way
// the rights are those of the operator the server knows on the slot: nobody
// has every right here, and a line that says nobody (after a logout, or
// forged) must not give the terminal rights its operator has not. Operator
// 0012, logged in on the slot, has first none of the categories these
// commands need, then all of them.
TEST_F(ComandiTerminaliTest, UnaRigaDiNessunoVaANomeDiNessuno)
{

    Chiave(2, 1, 21, 1, 4); // general, sector 1
    Chiave(3, 1, 22, 1, 7); // Orbex, sector 1
    Chiave(4, 1, 23, 0, 3); // Tavelo
    for (qint16 key = 2; key <= 4; ++key)
        gKeys[key].Link = kMon;
    for (qint16 cod : {21, 22, 23}) {
        VoceListaTerminale v;
        v.ServId = 1;
        v.codperiferica = cod;
        Slot(1).ListaCentrali.Aggiungi(v);
    }
    ASSERT_EQ(Slot(1).CodiceOperatore, QStringLiteral("0012"));
    struct Caso {
        QString riga;
        QString eseguita; // the command's code and station as queued or given; "" dropped
    };
    const QString stazione = QStringLiteral("01030000");
    const auto righe = [&](const QString& a, const QString& t) {
        return QList<Caso>{
            {"A01020" "01" "0001" "000" "00005" "1" "0000" + stazione, a.isEmpty() ? a : "1 1 1 0000 103"},
            {"A01020" "01" "0001" "000" "00005" "1" "0012" + stazione, a},
            {"C010211" "02" "000" "1" "0000" + stazione, t.isEmpty() ? t : "00000103"},
            {"G0102201" "03000" "1" "0000" + stazione, t.isEmpty() ? t : "00000103"},
            {"H01023" "12" "00000" "1" "0000" + stazione, t.isEmpty() ? t : "00000103"},
            {"T01023065000000000" "0000" "0000", t.isEmpty() ? t : "00000103"},
            {"T01023065000000000" "0012" "0000", t},
        };
    };
    struct Diritti {
        const char* nessuna;
        QList<Caso> casi;
    };
    const Diritti diritti[] = {
        {"000000000", righe(QString(), QString())},
        {"111111111", righe(QStringLiteral("1 1 1 0012 103"), QStringLiteral("00120103"))},
    };
    for (const Diritti& d : diritti) {
        Operatori().Execute(
            QStringLiteral("UPDATE operatori SET Nessuna = '%1' WHERE CodOperatore = '0012'").arg(d.nessuna));
        for (const Caso& c : d.casi) {
            SCOPED_TRACE(std::string(d.nessuna) + " " + c.riga.toStdString());
            m_comandi.clear();
            InitBuffer(gStatoCollegamenti[kMon].comandiAttesa, 100);
            Riga(1, c.riga);
            EseguiComandiTerminali(kTer);
            QStringList eseguite = m_comandi;
            while (gStatoCollegamenti[kMon].comandiAttesa.Conta > 0)
                eseguite << Right(PrelevaBuffer(gStatoCollegamenti[kMon].comandiAttesa), 8);
            EXPECT_EQ(eseguite, c.eseguita.isEmpty() ? QStringList() : QStringList{c.eseguita});
        }
    }
}

} // namespace
} // namespace velkor
