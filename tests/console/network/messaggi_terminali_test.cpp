#include "console/network/messaggi_terminali.h"

#include "common/testi_lingua.h"
#include "console/network/login_server.h"
#include "tests/console/network/prova_connessi.h"

namespace velkor::prova {
namespace {

// Server 01 with a "TER" link whose slot 1 serves terminal 01-02 (the far end
// is a terminal object of the test), and a "MON" link of a terminal whose
// connection leads to a server object of the test (station 03-00). Each
// side's session is opened by the messages that open it.
class MsgTerminaliTrattenutiTest : public ProvaFinestreRete {
protected:
    void SetUp() override
    {
        ProvaFinestreRete::SetUp();
        gPostazione.ServId = 1;
        gPostazione.NumTerminale = 0;
        m_ter = LinkTerminali({2});
        m_coppia = CollegaCoppiaRete(kChiaveProvaRete);
        ASSERT_TRUE(m_coppia.terminale);
        m_mon = NuovoLink(TipoLink::MON);
        Collegamento& mon = gCollegamenti[m_mon];
        mon.ServIdPeer = 3;
        mon.TerminalePeer = 0;
        mon.Descrizione = QStringLiteral("Centrale");
        mon.Aperto = true;
        mon.OggettoRete = m_coppia.terminale;
        InitStatoLink();
    }

    Schedino& Slot() { return gCollegamenti[m_ter].Schedini[1]; }
    CollegamentoRete& Terminale() { return *m_peer[0]; }
    static QString Msg(qint16 ss, qint16 tt, const QString& testo)
    {
        return ComponiMsgServizio(131, ss, tt, 0, 0, QStringLiteral("10:0014-12-2026") + testo);
    }
    // What the server object of the test got from the "MON" link so far.
    QStringList AlServer() { return Arrivati(*m_coppia.terminale, *m_coppia.slot); }
    QStringList AlTerminale() { return Arrivati(*Slot().OggettoRete, Terminale()); }
    static QStringList Testi(const QStringList& arrivati)
    {
        QStringList testi;
        for (const QString& a : arrivati)
            if (Mid(a, 6, 3) == QLatin1String("131"))
                testi << Mid(a, 29);
        return testi;
    }

    qint16 m_ter = 0;
    qint16 m_mon = 0;
    CoppiaRete m_coppia;
};

// The terminal writes to its server during a cut: the messages wait while
// the session comes back (116 opens it, but the login is still to come) and
// go, in the order written, with the login accepted (142); one written then
// goes at once.
TEST_F(MsgTerminaliTrattenutiTest, DalTerminaleAspettaIlLoginAccettato)
{
    gPostazione.NumTerminale = 2;
    const QString intestazione = IntestazioneMsgTerminali(QDateTime::currentDateTime());
    ASSERT_TRUE(InviaMsgTerminali(m_mon, 0, intestazione, QStringLiteral("uno")));
    ASSERT_TRUE(InviaMsgTerminali(m_mon, 0, intestazione, QStringLiteral("due\nrighe")));
    EXPECT_TRUE(AlServer().isEmpty());

    ComunicazioneDiServizio(m_mon, ComponiMsgServizio(116, 3, 0, 0, 0, QString()));
    EXPECT_EQ(Codici(AlServer()), QStringList{"114"});

    ComunicazioneDiServizio(m_mon, ComponiMsgServizio(142, 3, 0, 0, 0, QString()));
    const QStringList arrivati = AlServer();
    EXPECT_EQ(Testi(arrivati), (QStringList{"uno", "due\nrighe"}));
    EXPECT_EQ(Left(arrivati.value(0), 28), intestazione);

    ASSERT_TRUE(InviaMsgTerminali(m_mon, 0, intestazione, QStringLiteral("tre")));
    EXPECT_EQ(Testi(AlServer()), QStringList{"tre"});
}

// The server writes to a terminal out of session: the message waits for the
// terminal's session (its 114 on a server without operators: 142 and the
// lists) and follows it.
TEST_F(MsgTerminaliTrattenutiTest, AlTerminaleAspettaLaSessioneDelSuoSlot)
{
    Slot().Abilitato = true;
    Slot().Connesso = false;
    const QString intestazione = IntestazioneMsgTerminali(QDateTime::currentDateTime());
    ASSERT_TRUE(InviaMsgTerminali(m_ter, 1, intestazione, QStringLiteral("al terminale")));
    EXPECT_TRUE(AlTerminale().isEmpty());

    ComunicazioneDiServizio(m_ter, ComponiMsgServizio(114, 1, 2, 0, 0, QString()));
    const QStringList arrivati = AlTerminale();
    EXPECT_TRUE(Slot().Connesso);
    EXPECT_EQ(Testi(arrivati), QStringList{"al terminale"});
    const QStringList codici = Codici(arrivati);
    EXPECT_GT(codici.indexOf("142"), -1);
    EXPECT_LT(codici.indexOf("142"), codici.indexOf("131"));
}

// A message that the server still drops is answered with 132 to its sender
// when the sender is the peer of that connection; the sender's operator finds
// it among the received messages, from the refusing console, under its own
// time and date, with the notice above the text.
TEST_F(MsgTerminaliTrattenutiTest, UnMessaggioRifiutatoTornaAlMittenteConLAvviso)
{
    struct Caso {
        const char* nome;
        bool inSessione;
        QString testo;
        QString risposta; // "" for none
    };
    const QString lungo(kMaxTestoMsgTerminali + 1, QLatin1Char('a'));
    const Caso casi[] = {
        {"in session", true, Msg(1, 2, "ok"), ""},
        {"not in session", false, Msg(1, 2, "ok"), ComponiMsgServizio(132, 1, 0, 1, 0, "10:0014-12-2026ok")},
        {"too long", true, Msg(1, 2, lungo),
         ComponiMsgServizio(132, 1, 0, 2, 0, "10:0014-12-2026" + Left(lungo, kMaxTestoMsgTerminali))},
        {"another terminal's station", false, Msg(1, 3, "ok"), ""},
    };
    for (const Caso& c : casi) {
        Slot().Abilitato = true;
        Slot().Connesso = c.inSessione;
        ComunicazioneDiServizio(m_ter, c.testo);
        EXPECT_EQ(AlTerminale(), c.risposta.isEmpty() ? QStringList() : QStringList{c.risposta}) << c.nome;
    }

    // The terminal's side: a refusal from its server is queued with the
    // notice; one from another station is dropped.
    TestiLingua& testi = TestiLingua::Istanza();
    gCodaMsgTerminali.Svuota();
    ComunicazioneDiServizio(m_mon, ComponiMsgServizio(132, 3, 0, 1, 0, "10:0014-12-2026Apri\nla porta"));
    ComunicazioneDiServizio(m_mon, ComponiMsgServizio(132, 3, 0, 2, 0, "10:0114-12-2026lungo"));
    ComunicazioneDiServizio(m_mon, ComponiMsgServizio(132, 4, 0, 1, 0, "10:0214-12-2026altro"));
    ASSERT_EQ(gCodaMsgTerminali.Conta(), 2);
    const MsgTerminaliRicevuto primo = LeggiMsgTerminali(gCodaMsgTerminali.Preleva());
    EXPECT_EQ(primo.Mittente, "03-00Centrale");
    EXPECT_EQ(primo.Link, m_mon);
    EXPECT_EQ(primo.Ora + " " + primo.Data, "10:00 14-12-2026");
    EXPECT_EQ(primo.Testo, testi.Testo(549) + "\nApri\nla porta");
    EXPECT_EQ(LeggiMsgTerminali(gCodaMsgTerminali.Preleva()).Testo, testi.Testo(550) + "\nlungo");
    EXPECT_TRUE(LogContiene({"refusal of an operator message from 04-00", "dropped"}));
}

} // namespace
} // namespace velkor::prova
