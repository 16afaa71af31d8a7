// Events and panel states that a server forwards to its terminals: the line
// of one event, the queue drained eight records per main tick, the slots
// that get a line and those that do not, and the state replayed when a
// terminal subscribes to a panel.
#include "tests/console/installation/prova_installazione.h"

#include "common/collegamento_rete.h"
#include "common/messaggi_rete.h"
#include "console/base/code_testi_console.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/indirizzo_zona.h"
#include "console/events/liste_ricezione.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/network/inoltro_terminali.h"
#include "console/network/servizio_rete.h"
#include "tests/support/rete_prova.h"

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

const QString kChiaveInoltro = QStringLiteral("K3y!r3te");
// 10:11:12 on 3 April 2024.
const QString kMomento = QStringLiteral("10:11:1203042024");
constexpr qint16 kCodiciProva = 40;
constexpr qint16 kNonInoltrato = 33; // a code not marked for the terminals

// A remote terminal's filter: every code forwarded but 28.
QString FiltroSenza28()
{
    QString f(kCodiciFiltroEventi, QLatin1Char('1'));
    f[27] = QLatin1Char('0');
    return f;
}

IndirizzoZona ZonaDaChiave(const QString& chiave)
{
    IndirizzoZona z;
    LeggiChiaveZona(chiave, z);
    return z;
}

// Server 1 supervises panel 15 (type 1, key 1 its sector 2) and panel 16
// (type 5, key 2). Link 1 is its TER link, each slot connected over loopback
// to a terminal's object: slot 1 a local terminal in session, slot 2 a remote
// terminal in session whose filter stops code 28, slot 3 a local terminal
// whose operator is not logged in. Each lists both panels, subscribed.
class InoltroTerminaliTest : public CartellaInstallazione {
protected:
    void SetUp() override
    {
        CartellaInstallazione::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        gCodaTerminali.Svuota();
        Ricezione().SvuotaEventi();
        m_maxCodici = gMaxCodEvento;
        m_codici = gCodiciEvento;
        gMaxCodEvento = kCodiciProva;
        gCodiciEvento.Svuota();
        gCodiciEvento.Ridimensiona(kCodiciProva);
        for (qint16 c = 1; c <= kCodiciProva; ++c) {
            gCodiciEvento[c].CodEvento = c;
            gCodiciEvento[c].EventoaiTerminali = c == kNonInoltrato ? 0 : -1;
        }

        Pannello(15, 1, 2);
        Pannello(16, 5, 0);

        Collegamento ter;
        ter.IDseriale = 1;
        ter.tipo = TipoLink::TER;
        for (qint16 n = 1; n <= 3; ++n) {
            Schedino s;
            s.ServId = 1;
            s.NumTerminale = n;
            s.Connesso = n != 3;
            s.OperatoreLoggato = n != 3;
            s.Remoto = n == 2 ? qint16(-1) : qint16(0);
            s.FiltroEventi = n == 2 ? FiltroSenza28() : QStringLiteral("1");
            s.ListaCentrali.Aggiungi({15, 1, 1, true});
            s.ListaCentrali.Aggiungi({16, 1, 2, true});
            ter.Schedini.Aggiungi(s);
        }
        gCollegamenti.Aggiungi(ter);
        for (int n = 1; n <= 3; ++n) {
            const CoppiaRete c = CollegaCoppiaRete(kChiaveInoltro);
            ASSERT_TRUE(c.slot);
            gCollegamenti[1].Schedini[n].OggettoRete = c.slot;
            m_terminali.append(c.terminale);
        }
    }
    void TearDown() override
    {
        for (Schedino& s : gCollegamenti[1].Schedini)
            s.OggettoRete.reset();
        m_terminali.clear();
        gCodaTerminali.Svuota();
        Ricezione().SvuotaEventi();
        ResetChiavi();
        gCodiciEvento = m_codici;
        gMaxCodEvento = m_maxCodici;
        ResetRete();
        CartellaInstallazione::TearDown();
    }

    // Panel `cod` of server 1, type `tipo`, on-line and with one key on
    // sector `settore`; the key's index.
    static qint16 Pannello(qint16 cod, qint16 tipo, qint16 settore)
    {
        TPeriferica p;
        clearperiferica(1, cod, p);
        p.Tipo = tipo;
        gListaPerOnLine.Aggiungi(p);
        gNumPerOnLine = gListaPerOnLine.Conta();
        KeyPeriferica k;
        k.Periferica = static_cast<qint16>(gNumPerOnLine);
        k.Link = 1;
        k.ServId = 1;
        k.CodPeriferica = cod;
        k.Settore = settore;
        k.StatoEventi.Ridimensiona(kCodiciProva);
        gNumKeys = static_cast<qint16>(gKeys.Aggiungi(k));
        return gNumKeys;
    }

    Schedino& Slot(int n) { return gCollegamenti[1].Schedini[n]; }
    // What terminal n received since the last look.
    QStringList Ricevuti(int n) { return Arrivati(*Slot(n).OggettoRete, *m_terminali[n - 1]); }

    static QString Record(const QString& tipo, qint16 codice, qint16 key, const QString& zona = kChiaveNessunaZona)
    {
        return ComponiRecordEvento(tipo, codice, key, zona, 0, QTime(10, 11, 12), QDate(2024, 4, 3));
    }

    QList<std::shared_ptr<CollegamentoRete>> m_terminali;
    qint16 m_maxCodici = 0;
    Tabella1<CodiceEvento> m_codici;
};

TEST_F(InoltroTerminaliTest, TheLineOfAnEventNamesPanelSectorCodeZoneAndMoment)
{
    const QString zona = QStringLiteral("0900012");
    const QString riga = TestoEventoTerminale(kMomento, 1, kRigaEvento, 28, ZonaDaChiave(zona));
    EXPECT_EQ(riga, QStringLiteral("Z01015") + QStringLiteral("02") + QStringLiteral("E028") + zona + kMomento);
    EXPECT_EQ(riga.size(), kLunghezzaRigaTerminale);
    // Panels of the slot-card and type-11 families carry no sector.
    EXPECT_EQ(TestoEventoTerminale(kMomento, 2, kRigaRipristino, 28, IndirizzoZona()),
              QStringLiteral("Z0101699R0280000000") + kMomento);
    gListaPerOnLine[2].Tipo = 11;
    EXPECT_EQ(TestoEventoTerminale(kMomento, 2, kRigaEvento, 3, IndirizzoZona()).mid(6, 2), QStringLiteral("99"));
    // No line for an unknown key or a moment that does not fit.
    EXPECT_ANY_THROW(TestoEventoTerminale(kMomento, 9, kRigaEvento, 28, IndirizzoZona()));
    EXPECT_ANY_THROW(TestoEventoTerminale(QStringLiteral("10:11"), 1, kRigaEvento, 28, IndirizzoZona()));
}

TEST_F(InoltroTerminaliTest, TwentyRecordsGoOutEightPerMainTick)
{
    for (int i = 0; i < 20; ++i)
        AccodaTerminali(Record(kRecordNuovo, 11, 1));
    for (int atteso : {8, 8, 4, 0}) {
        InviaEventiAiTerminali();
        EXPECT_EQ(Ricevuti(1).size(), atteso);
    }
    EXPECT_EQ(gCodaTerminali.Conta(), 0);
}

TEST_F(InoltroTerminaliTest, EachSlotGetsTheLinesItsSubscriptionAndFilterAllow)
{
    // Code 28 of sector 2 of panel 15 raised and restored, an update of code
    // 27, and a record of a key that is gone.
    AccodaTerminali(Record(kRecordNuovo, 28, 1, QStringLiteral("0900012")));
    AccodaTerminali(Record(kRecordRipristino, 28, 1, QStringLiteral("0900012")));
    AccodaTerminali(Record(kRecordAggiornamento, 27, 1));
    AccodaTerminali(Record(kRecordNuovo, 27, 9));
    InviaEventiAiTerminali();

    const QString e28 = QStringLiteral("Z0101502E0280900012") + kMomento;
    const QString r28 = QStringLiteral("Z0101502R0280900012") + kMomento;
    const QString r27 = QStringLiteral("Z0101502R0270000000") + kMomento;
    EXPECT_EQ(Ricevuti(1), QStringList({e28, r28, r27}));
    EXPECT_EQ(Ricevuti(2), QStringList({r27})) << "the remote filter stops code 28, events and restores";
    EXPECT_EQ(Ricevuti(3), QStringList()) << "no operator logged in";

    // Not subscribed, or disabled: nothing.
    Slot(1).ListaCentrali[1].Sottoscritta = false;
    Slot(2).Abilitato = false;
    AccodaTerminali(Record(kRecordNuovo, 27, 1));
    InviaEventiAiTerminali();
    EXPECT_EQ(Ricevuti(1), QStringList());
    EXPECT_EQ(Ricevuti(2), QStringList());
}

TEST_F(InoltroTerminaliTest, TheReplayGivesTheArmingStateAndTheShownEvents)
{
    // Shown now, newest first: code 28 on zone 12 of key 1, a code not for
    // terminals on key 1, code 27 of key 2 (another panel), code 27 of key 1.
    Ricezione().InserisciInCima({QString(), QStringLiteral(" 27"), kChiaveNessunaZona, QStringLiteral("09:00:0001042024"), 1});
    Ricezione().InserisciInCima({QString(), QStringLiteral(" 27"), kChiaveNessunaZona, kMomento, 2});
    Ricezione().InserisciInCima({QString(), QStringLiteral(" 33"), kChiaveNessunaZona, kMomento, 1});
    Ricezione().InserisciInCima({QString(), QStringLiteral(" 28"), QStringLiteral("0900012"), kMomento, 1});

    // Disarmed, code 2 not up: one restore of code 1, then the panel's entries.
    InviaStatoPeriferiche(1, 1, 1, 15);
    QStringList locale = Ricevuti(1);
    ASSERT_EQ(locale.size(), 3);
    EXPECT_EQ(locale[0].left(13), QStringLiteral("Z0101502R0010"));
    EXPECT_EQ(locale[1], QStringLiteral("Z0101502E0280900012") + kMomento);
    EXPECT_EQ(locale[2], QStringLiteral("Z0101502E0270000000") + QStringLiteral("09:00:0001042024"));

    // The remote terminal whose filter stops code 28 (and code 1 as well):
    // the restore still goes out, the event line of code 28 does not.
    Slot(2).FiltroEventi[0] = QLatin1Char('0');
    InviaStatoPeriferiche(1, 2, 1, 15);
    const QStringList remoto = Ricevuti(2);
    ASSERT_EQ(remoto.size(), 2);
    EXPECT_EQ(remoto[0].mid(8, 4), QStringLiteral("R001"));
    EXPECT_EQ(remoto[1].mid(8, 4), QStringLiteral("E027"));

    // Armed, code 2 up: two event lines.
    gKeys[1].StatoEventi[1] = -1;
    gKeys[1].StatoEventi[2] = -1;
    Ricezione().SvuotaEventi();
    InviaStatoPeriferiche(1, 1, 1, 15);
    QStringList codici;
    for (const QString& r : Ricevuti(1))
        codici << r.mid(8, 4);
    EXPECT_EQ(codici, QStringList({"E001", "E002"}));
}

TEST_F(InoltroTerminaliTest, ASubscriptionIsAnsweredOnlyForASlotInSessionThatListsThePanel)
{
    for (Schedino& s : gCollegamenti[1].Schedini)
        for (VoceListaTerminale& v : s.ListaCentrali)
            v.Sottoscritta = false;
    auto sottoscrivi = [](qint16 terminale, qint16 cod) {
        ComunicazioneDiServizio(1, ComponiMsgServizio(121, 1, terminale, 1, cod, QString()));
    };

    sottoscrivi(1, 15);
    const QStringList risposta = Ricevuti(1);
    ASSERT_EQ(risposta.size(), 2);
    EXPECT_EQ(risposta[0].mid(8, 4), QStringLiteral("R001"));
    EXPECT_EQ(Codici({risposta[1]}), QStringList({"122"}));
    EXPECT_TRUE(Slot(1).ListaCentrali[1].Sottoscritta);

    // Not in session, or a panel outside its list: no state, no 122.
    sottoscrivi(3, 15);
    EXPECT_EQ(Ricevuti(3), QStringList());
    EXPECT_FALSE(Slot(3).ListaCentrali[1].Sottoscritta);
    sottoscrivi(1, 17);
    EXPECT_EQ(Ricevuti(1), QStringList());
}

} // namespace
} // namespace velkor::prova
