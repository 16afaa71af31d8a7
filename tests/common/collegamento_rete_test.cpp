#include "common/collegamento_rete.h"

#include "common/diario_rete.h"
#include "common/messaggi_rete.h"
#include "common/protocollo_rete.h"
#include "common/windows/frm_debug_rete.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/rete_prova.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <QFile>
#include <QListWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>

namespace velkor {
namespace {

using namespace ProtocolloRete;

const QString kChiave = QStringLiteral("K3y!r3te");
const QString kLocale = QStringLiteral("127.0.0.1");

// The station of the terminal served by the TER slot (ServId 1, terminal 3)
// and of its server (ServId 1, terminal 0).
constexpr qint16 kServId = 1;
constexpr qint16 kTerminale = 3;

QString Servizio(qint16 codice, qint16 ss, qint16 tt, qint16 yyy = 0)
{
    return ComponiMsgServizio(codice, ss, tt, 0, yyy, QString());
}

using prova::PortaLibera;

// A peer of this system written by hand, for what a console never does: it
// proves the key, then sends raw bytes or stays silent.
class PeerGrezzo {
public:
    // From `da` when given (any loopback address answers on Linux).
    bool Connetti(int porta, const QHostAddress& da = {})
    {
        if (!da.isNull() && !m_sock.bind(da, 0))
            return false;
        m_sock.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta));
        return m_sock.waitForConnected(prova::kAttesaRete);
    }
    bool Handshake(int portaServer, int portaPropria, const QString& mk)
    {
        Saluto s;
        s.portaLocale = static_cast<quint16>(portaPropria);
        s.portaRemota = static_cast<quint16>(portaServer);
        s.nonce = NuovoNonce();
        const QByteArray saluto = CorpoSaluto(s);
        m_sock.write(Inquadra(saluto));
        QByteArray sfida;
        Sfida letta;
        if (!Trama(sfida) || !LeggiSfida(sfida, letta))
            return false;
        const QByteArray chiave = ChiaveHandshake(ByteChiave(mk), letta.sale);
        m_sock.write(Inquadra(CorpoProva(chiave, kDaConnettore, saluto, sfida)));
        QByteArray prova;
        return Trama(prova) && VerificaProva(chiave, kDaAscoltatore, saluto, sfida, prova);
    }
    // The next handshake frame; false at once when the server closes.
    bool Trama(QByteArray& corpo)
    {
        bool pronta = false;
        (void)QTest::qWaitFor([&] {
            pronta = LeggiTrama(m_sock, kMaxCorpoHandshake, corpo) == EsitoTrama::Pronta;
            return pronta || m_sock.state() == QAbstractSocket::UnconnectedState;
        }, prova::kAttesaRete);
        return pronta;
    }
    bool AttendiChiusura()
    {
        return QTest::qWaitFor([&] { return m_sock.state() == QAbstractSocket::UnconnectedState; }, prova::kAttesaRete);
    }
    QTcpSocket m_sock;
};

class CollegamentoReteTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        ResetRete();
        // The tests drive the library's ticks themselves.
        ImpostaIntervalloTickRete(0);
        m_portaServer = PortaLibera();
        m_portaTerminale = PortaLibera();
        ASSERT_GT(m_portaServer, 0);
    }

    void TearDown() override
    {
        m_ter.reset();
        m_mon.reset();
        ResetRete();
        CartellaProva::TearDown();
    }

    // The server's slot for the terminal: listens on the server's port.
    std::unique_ptr<CollegamentoRete> NuovoTer(const QString& ip = kLocale, const QString& mk = kChiave,
                                               int portaTerminale = 0)
    {
        auto o = std::make_unique<CollegamentoRete>();
        o->Init(QStringLiteral("TER"), portaTerminale ? portaTerminale : m_portaTerminale, m_portaServer, ip, 1,
                kServId, kTerminale, 1, 0, 0, mk);
        return o;
    }

    // The terminal's MON link: connects to the server's port, announcing its own.
    std::unique_ptr<CollegamentoRete> NuovoMon(const QString& mk = kChiave, int portaPropria = 0)
    {
        auto o = std::make_unique<CollegamentoRete>();
        o->Init(QStringLiteral("MON"), m_portaServer, portaPropria ? portaPropria : m_portaTerminale, kLocale, 2,
                kServId, 0, 1, 0, 0, mk);
        return o;
    }

    // Waits on socket events only.
    static bool Attendi(const std::function<bool()>& condizione)
    {
        return QTest::qWaitFor(condizione, prova::kAttesaRete);
    }

    static bool AttendiConTick(const std::function<bool()>& condizione)
    {
        return prova::AttendiConTick(condizione);
    }

    // The next text the object receives, or "" when none comes.
    static QString Prossimo(CollegamentoRete& o)
    {
        if (!AttendiConTick([&] { return o.DatiPresenti(); }))
            return QString();
        return o.Ricevi();
    }

    void Collega()
    {
        m_ter = NuovoTer();
        m_mon = NuovoMon();
        ASSERT_TRUE(Attendi([&] { return m_ter->Connesso() && m_mon->Connesso(); }));
    }

    bool DiarioContiene(const QString& pezzo) const
    {
        return RigheDiario(pezzo) > 0;
    }

    static int RigheDiario(const QString& pezzo)
    {
        const QStringList righe = DiarioRete::Istanza().Righe();
        return static_cast<int>(std::count_if(righe.begin(), righe.end(), [&](const QString& r) { return r.contains(pezzo); }));
    }

    int RigheLogCon(const QStringList& pezzi) const
    {
        const QStringList righe = RigheLog();
        return static_cast<int>(std::count_if(righe.begin(), righe.end(), [&](const QString& r) {
            return std::all_of(pezzi.begin(), pezzi.end(), [&](const QString& p) { return r.contains(p); });
        }));
    }

    int m_portaServer = 0;
    int m_portaTerminale = 0;
    std::unique_ptr<CollegamentoRete> m_ter;
    std::unique_ptr<CollegamentoRete> m_mon;
};

TEST_F(CollegamentoReteTest, TerEMonSiColleganoEScambianoTestiInOrdine)
{
    m_ter = NuovoTer();
    m_mon = NuovoMon();
    // Sent before the connection is up: kept and delivered first.
    m_mon->Invia(Servizio(CodiceServizio::ApriSessione, kServId, kTerminale));
    ASSERT_TRUE(Attendi([&] { return m_ter->Connesso() && m_mon->Connesso(); }));

    const QStringList daTerminale = {QStringLiteral("Q010311400000"), QStringLiteral("Q010314100000001pw"),
                                     QStringLiteral("C0102003\xfe\xff"), QStringLiteral("Q010312101007")};
    const QStringList daServer = {QStringLiteral("Q010011600000"), QStringLiteral("Q010014500000"),
                                  QStringLiteral("E01007000N021000"), QStringLiteral("Q010012201007")};
    for (const QString& t : daTerminale)
        m_mon->Invia(t);
    for (const QString& t : daServer)
        m_ter->Invia(t);

    EXPECT_EQ(Prossimo(*m_ter), Servizio(CodiceServizio::ApriSessione, kServId, kTerminale));
    for (const QString& t : daTerminale)
        EXPECT_EQ(Prossimo(*m_ter), t);
    for (const QString& t : daServer)
        EXPECT_EQ(Prossimo(*m_mon), t);
    EXPECT_FALSE(m_ter->DatiPresenti());
    EXPECT_EQ(m_ter->Ricevi(), QString());
}

TEST_F(CollegamentoReteTest, ListaCentraliNotificaEInoltroRaggiungonoITerminali)
{
    Collega();
    m_ter->InizioListaCentrali();
    m_ter->AddCentraleLista(1, 7, QStringLiteral("10:20:3001022024"));
    m_ter->AddCentraleLista(2, 45, QStringLiteral("11:00:0002022024"));
    m_ter->FineListaCentrali();
    EXPECT_EQ(Prossimo(*m_mon), QStringLiteral("L091"));
    EXPECT_EQ(Prossimo(*m_mon), QStringLiteral("L0920100710:20:3001022024"));
    EXPECT_EQ(Prossimo(*m_mon), QStringLiteral("L0920204511:00:0002022024"));
    EXPECT_EQ(Prossimo(*m_mon), QStringLiteral("L093"));

    // Any object speaks for the library.
    CollegamentoRete rete;
    rete.InoltraRecord(1, 8, QStringLiteral("not followed"));
    rete.InoltraRecord(1, 7, QStringLiteral("E01007000N021000"));
    rete.NotificaCentrale(3, 9, QStringLiteral("12:00:0003022024"));
    EXPECT_EQ(Prossimo(*m_mon), QStringLiteral("E01007000N021000"));
    EXPECT_EQ(Prossimo(*m_mon), QStringLiteral("L0940300912:00:0003022024"));
    EXPECT_FALSE(m_mon->DatiPresenti());
}

TEST_F(CollegamentoReteTest, LaFermataDiUnLatoERiferitaDallAltroConPerditaERipristino)
{
    // The server stops (no closing notice) and comes back.
    Collega();
    m_ter.reset();
    EXPECT_EQ(Prossimo(*m_mon), Servizio(CodiceServizio::PersoServer, kServId, 0));
    // Written for the lost session: dropped. After the console binds the
    // object again, kept for the next connection.
    m_mon->Invia(Servizio(118, kServId, kTerminale));
    m_mon->SetCodPeriferica(0, 0);
    m_mon->Invia(Servizio(CodiceServizio::ApriSessione, kServId, kTerminale));
    m_ter = NuovoTer();
    EXPECT_EQ(Prossimo(*m_mon), Servizio(CodiceServizio::RiapertoDopoChiusura, kServId, 0));
    EXPECT_EQ(Prossimo(*m_ter), Servizio(CodiceServizio::ApriSessione, kServId, kTerminale));
    EXPECT_FALSE(m_ter->DatiPresenti());

    // The terminal stops and comes back: a fresh MON reports nothing itself.
    m_mon.reset();
    EXPECT_EQ(Prossimo(*m_ter), Servizio(CodiceServizio::PersoTerminale, kServId, kTerminale));
    m_mon = NuovoMon();
    EXPECT_EQ(Prossimo(*m_ter), Servizio(CodiceServizio::RitornatoTerminale, kServId, kTerminale));
    EXPECT_FALSE(m_mon->DatiPresenti());
    m_ter->Invia(QStringLiteral("Q010011600000"));
    EXPECT_EQ(Prossimo(*m_mon), QStringLiteral("Q010011600000"));
}

TEST_F(CollegamentoReteTest, UnaChiusuraVolutaNonEUnaPerdita)
{
    Collega();
    // The server closes: the terminal hears 107, then 110 when it is back.
    m_ter->Chiudi();
    EXPECT_EQ(Prossimo(*m_mon), Servizio(CodiceServizio::ChiusoDalServer, kServId, 0));
    ASSERT_TRUE(AttendiConTick([&] { return m_mon->Connesso() && m_ter->Connesso(); }));
    // The console answers the 107 with Chiudi while the 110 still waits: that
    // close is about the old connection and leaves the new one alone.
    m_mon->Chiudi();
    EXPECT_TRUE(m_mon->Connesso());
    EXPECT_EQ(Prossimo(*m_mon), Servizio(CodiceServizio::RiapertoDopoChiusura, kServId, 0));
    EXPECT_FALSE(m_ter->DatiPresenti());

    // The terminal closes (its program ends, its link is closed): the server
    // hears that the terminal closed, not that it was lost, and nothing when
    // the terminal's object connects again.
    m_mon->Chiudi();
    EXPECT_FALSE(m_mon->Connesso());
    EXPECT_EQ(Prossimo(*m_ter), Servizio(CodiceServizio::ChiusoDalTerminale, kServId, kTerminale));
    ASSERT_TRUE(AttendiConTick([&] { return m_mon->Connesso() && m_ter->Connesso(); }));
    EXPECT_FALSE(m_ter->DatiPresenti());
    EXPECT_FALSE(m_mon->DatiPresenti());

    // A peer cannot send that report in its name.
    m_mon->Invia(Servizio(CodiceServizio::ChiusoDalTerminale, kServId, kTerminale));
    m_mon->Invia(Servizio(CodiceServizio::ApriSessione, kServId, kTerminale));
    EXPECT_EQ(Prossimo(*m_ter), Servizio(CodiceServizio::ApriSessione, kServId, kTerminale));
}

TEST_F(CollegamentoReteTest, UnPeerSenzaChiaveOIndirizzoGiustoERifiutatoENonConsegnaNulla)
{
    const struct {
        const char* caso;
        QString ipDelTer;
        QString chiaveDelMon;
        int portaDelMon; // 0: the one the slot expects
        QString motivo;
    } casi[] = {
        {"wrong key", kLocale, QStringLiteral("altra!!!"), 0, QStringLiteral("wrong master key")},
        {"other address", QStringLiteral("127.0.0.2"), kChiave, 0, QStringLiteral("no terminal slot")},
        {"ports not paired", kLocale, kChiave, 1, QStringLiteral("pairs with no terminal slot")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        SvuotaLog();
        m_ter = NuovoTer(c.ipDelTer);
        m_mon = NuovoMon(c.chiaveDelMon, c.portaDelMon ? m_portaTerminale + 1 : 0);
        m_mon->Invia(QStringLiteral("Q010310400000"));
        EXPECT_TRUE(Attendi([&] { return LogContiene({QStringLiteral("refused"), c.motivo}); }));
        EXPECT_TRUE(Attendi([&] { return LogContiene({QStringLiteral("during the handshake")}); }));
        EXPECT_FALSE(m_ter->Connesso());
        EXPECT_FALSE(m_mon->Connesso());
        EXPECT_FALSE(m_ter->DatiPresenti());
        for (const QString& riga : RigheLog() + DiarioRete::Istanza().Righe())
            EXPECT_FALSE(riga.contains(kChiave) || riga.contains(c.chiaveDelMon)) << riga.toStdString();
        m_mon.reset();
        m_ter.reset();
        ResetRete();
    }
}

TEST_F(CollegamentoReteTest, UnaTramaOltreIlLimiteChiudeSoloQuellaConnessione)
{
    // Two terminals on the server's port: one written by hand, one a real MON.
    const int portaGrezzo = m_portaTerminale + 1;
    auto terGrezzo = NuovoTer(kLocale, kChiave, portaGrezzo);
    Collega();

    PeerGrezzo grezzo;
    ASSERT_TRUE(grezzo.Connetti(m_portaServer));
    ASSERT_TRUE(grezzo.Handshake(m_portaServer, portaGrezzo, kChiave));
    ASSERT_TRUE(Attendi([&] { return terGrezzo->Connesso(); }));
    QByteArray testa(4, '\0');
    qToBigEndian<quint32>(kMaxCorpo + 1, testa.data());
    grezzo.m_sock.write(testa + QByteArray(1000, 'x'));
    EXPECT_TRUE(grezzo.AttendiChiusura());
    EXPECT_TRUE(LogContiene({QStringLiteral("frame over")}));
    EXPECT_EQ(Prossimo(*terGrezzo), Servizio(CodiceServizio::PersoTerminale, kServId, kTerminale));

    // Before the handshake the cap is far smaller.
    PeerGrezzo estraneo;
    ASSERT_TRUE(estraneo.Connetti(m_portaServer));
    qToBigEndian<quint32>(1 << 20, testa.data());
    estraneo.m_sock.write(testa);
    EXPECT_TRUE(estraneo.AttendiChiusura());
    EXPECT_TRUE(LogContiene({QStringLiteral("refused"), QStringLiteral("over the cap")}));

    // A text that would not fit a frame is not sent.
    m_mon->Invia(QString(kMaxTesto + 1, QLatin1Char('Q')));
    EXPECT_TRUE(LogContiene({QStringLiteral("longer than")}));

    // The other terminal goes on both ways.
    EXPECT_TRUE(m_mon->Connesso());
    m_mon->Invia(QStringLiteral("Q010311400000"));
    m_ter->Invia(QStringLiteral("Q010014500000"));
    EXPECT_EQ(Prossimo(*m_ter), QStringLiteral("Q010311400000"));
    EXPECT_EQ(Prossimo(*m_mon), QStringLiteral("Q010014500000"));
}

TEST_F(CollegamentoReteTest, UnaConnessioneMutaOUnaCentraleMaiRaggiuntaSonoPerse)
{
    // A terminal that proved its key and then answers nothing: lost after
    // the connection test (every minute) goes unanswered for 20 s.
    m_ter = NuovoTer();
    PeerGrezzo muto;
    ASSERT_TRUE(muto.Connetti(m_portaServer));
    ASSERT_TRUE(muto.Handshake(m_portaServer, m_portaTerminale, kChiave));
    ASSERT_TRUE(Attendi([&] { return m_ter->Connesso(); }));

    // A TCP panel slot whose panel never answers.
    CollegamentoRete centrale;
    centrale.Init(QStringLiteral("TCP"), PortaLibera(), 1012, kLocale, 3, 0, 0, 1, 0, 0, kChiave);
    centrale.SetCodPeriferica(5, 12);

    const int tickMinuto = 60000 / 250;
    for (int i = 0; i < tickMinuto + 79; ++i)
        TickRete();
    EXPECT_TRUE(m_ter->Connesso());
    EXPECT_EQ(centrale.Ricevi(), Servizio(CodiceServizio::PersaScheda, 0, 0, 12));
    EXPECT_FALSE(centrale.DatiPresenti());
    for (int i = 0; i < 2; ++i)
        TickRete();
    EXPECT_FALSE(m_ter->Connesso());
    EXPECT_EQ(m_ter->Ricevi(), Servizio(CodiceServizio::PersoTerminale, kServId, kTerminale));
}

TEST_F(CollegamentoReteTest, UscitaChiudeOgniConnessionePrimaDiEssereProntaPerUscire)
{
    Collega();
    CollegamentoRete rete;
    EXPECT_FALSE(rete.ProntoPerUscire());
    rete.Uscita();
    EXPECT_TRUE(AttendiConTick([&] { return rete.ProntoPerUscire(); }));
    EXPECT_FALSE(m_ter->Connesso());
    EXPECT_FALSE(m_mon->Connesso());
    // Nothing is reported lost during the exit, nothing opens again.
    for (int i = 0; i < 50; ++i)
        TickRete();
    EXPECT_FALSE(m_ter->DatiPresenti());
    EXPECT_FALSE(m_mon->DatiPresenti());
    EXPECT_TRUE(rete.ProntoPerUscire());
}

TEST_F(CollegamentoReteTest, LaFinestraDiagnosticaMostraLUltimoPerPrimoSenzaSegreti)
{
    Collega();
    m_mon->Invia(QStringLiteral("Q010314100000") + QStringLiteral("0001segreto"));
    EXPECT_EQ(Prossimo(*m_ter), QStringLiteral("Q0103141000000001segreto"));
    m_mon->ShowDebug();
    FrmDebugRete* finestra = FrmDebugReteAperta();
    ASSERT_NE(finestra, nullptr);
    m_ter->Invia(QStringLiteral("Q010014200000"));
    EXPECT_EQ(Prossimo(*m_mon), QStringLiteral("Q010014200000"));
    ASSERT_GT(finestra->ListaRighe->count(), 2);
    EXPECT_TRUE(finestra->ListaRighe->item(0)->text().contains(QStringLiteral("<- Q010014200000")));
    bool mascherata = false;
    for (int i = 0; i < finestra->ListaRighe->count(); ++i) {
        const QString riga = finestra->ListaRighe->item(i)->text();
        EXPECT_FALSE(riga.contains(QStringLiteral("segreto")) || riga.contains(kChiave)) << riga.toStdString();
        mascherata = mascherata || riga.contains(QStringLiteral("Q010314100000***"));
    }
    EXPECT_TRUE(mascherata);
    finestra->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmDebugReteAperta(), nullptr);
}

// A client of the test that connects from a given loopback address and then
// sends nothing; it notes how long the server let it stay.
class ClienteMuto {
public:
    ClienteMuto(const QHostAddress& da, int porta)
    {
        QObject::connect(&m_sock, &QTcpSocket::connected, &m_sock, [this] { m_tempo.start(); });
        QObject::connect(&m_sock, &QTcpSocket::disconnected, &m_sock, [this] {
            m_msAperto = m_tempo.isValid() ? m_tempo.elapsed() : 0;
            m_chiuso = true;
        });
        m_legato = m_sock.bind(da, 0);
        m_sock.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(porta));
    }
    bool Legato() const { return m_legato; }
    bool Chiuso() const { return m_chiuso; }
    qint64 MsAperto() const { return m_msAperto; }
    QTcpSocket m_sock;

private:
    QElapsedTimer m_tempo;
    qint64 m_msAperto = -1;
    bool m_chiuso = false;
    bool m_legato = false;
};

std::vector<std::unique_ptr<ClienteMuto>> Clienti(int n, const QHostAddress& da, int porta)
{
    std::vector<std::unique_ptr<ClienteMuto>> v;
    for (int i = 0; i < n; ++i)
        v.push_back(std::make_unique<ClienteMuto>(da, porta));
    return v;
}

int Chiusi(const std::vector<std::unique_ptr<ClienteMuto>>& v)
{
    return static_cast<int>(std::count_if(v.begin(), v.end(), [](const auto& c) { return c->Chiuso(); }));
}

TEST_F(CollegamentoReteTest, UnEstraneoVieneChiusoSubitoEIlTerminaleEntraAlPrimoTentativo)
{
    m_ter = NuovoTer();
    const auto estranei = Clienti(50, QHostAddress(QStringLiteral("127.0.0.2")), m_portaServer);
    for (const auto& e : estranei)
        ASSERT_TRUE(e->Legato());
    m_mon = NuovoMon();
    // No tick runs here: the terminal has no second attempt.
    ASSERT_TRUE(Attendi([&] { return m_ter->Connesso() && m_mon->Connesso() && Chiusi(estranei) == 50; }));
    for (const auto& e : estranei)
        EXPECT_LT(e->MsAperto(), 100);
    EXPECT_EQ(RigheDiario(QStringLiteral("MON 01-00 127.0.0.1 own %1 peer %2: connecting")
                              .arg(m_portaTerminale)
                              .arg(m_portaServer)),
              1);
    // Every refusal is in the diagnostic record, one a minute in the error log.
    EXPECT_EQ(RigheDiario(QStringLiteral("from 127.0.0.2 to port %1 refused: no terminal slot").arg(m_portaServer)), 50);
    EXPECT_EQ(RigheLogCon({QStringLiteral("127.0.0.2"), QStringLiteral("refused")}), 1);

    m_mon->Invia(QStringLiteral("Q010311400000"));
    EXPECT_EQ(Prossimo(*m_ter), QStringLiteral("Q010311400000"));
}

TEST_F(CollegamentoReteTest, UnIndirizzoNotoNonPrendeTuttiIPostiEChiTaceVieneChiuso)
{
    m_ter = NuovoTer();
    const QHostAddress altro(QStringLiteral("127.0.0.3"));
    auto terAltro = NuovoTer(altro.toString(), kChiave, m_portaTerminale + 1);

    // From the slot's own address: one client sends half a length, twenty
    // send nothing. The address holds 4 places; the others are closed at once.
    PeerGrezzo lento;
    ASSERT_TRUE(lento.Connetti(m_portaServer));
    lento.m_sock.write(QByteArray(2, '\0'));
    ASSERT_TRUE(lento.m_sock.waitForBytesWritten(1000));
    const auto muti = Clienti(20, QHostAddress::LocalHost, m_portaServer);
    ASSERT_TRUE(Attendi([&] { return Chiusi(muti) == 17; }));
    // One client more from that address, closed at once: once it is seen
    // closed, every close the server made before it has been seen too.
    const auto segno = [&] {
        ClienteMuto dopo(QHostAddress::LocalHost, m_portaServer);
        return Attendi([&] { return dopo.Chiuso(); });
    };
    ASSERT_TRUE(segno());
    EXPECT_EQ(Chiusi(muti), 17);
    EXPECT_TRUE(DiarioContiene(QStringLiteral("refused: too many handshakes from that address")));

    // The terminal at the other address still gets in.
    PeerGrezzo terminale;
    ASSERT_TRUE(terminale.Connetti(m_portaServer, altro));
    ASSERT_TRUE(terminale.Handshake(m_portaServer, m_portaTerminale + 1, kChiave));
    ASSERT_TRUE(Attendi([&] { return terAltro->Connesso(); }));

    // 2 s without a byte: the silent ones go; the slow one may go on to 10 s.
    for (int i = 0; i < 8; ++i)
        TickRete();
    ASSERT_TRUE(segno());
    EXPECT_EQ(Chiusi(muti), 17);
    TickRete();
    EXPECT_TRUE(Attendi([&] { return Chiusi(muti) == 20; }));
    EXPECT_TRUE(DiarioContiene(QStringLiteral("refused: nothing sent within 2 s")));
    EXPECT_EQ(lento.m_sock.state(), QAbstractSocket::ConnectedState);
    for (int i = 0; i < 32; ++i)
        TickRete();
    EXPECT_TRUE(lento.AttendiChiusura());
    EXPECT_TRUE(terAltro->Connesso());

    // The places are free again for the real terminal.
    m_mon = NuovoMon();
    EXPECT_TRUE(AttendiConTick([&] { return m_mon->Connesso() && m_ter->Connesso(); }));
}

// Wrong master keys from a terminal's own address: after three, the address
// waits before each new connection (1 s, then 2 s, ...), logged once for the
// spell; the right key, once the wait is over, gets in and ends the spell.
TEST_F(CollegamentoReteTest, ChiaviSbagliateDaUnIndirizzoLoFannoAttendere)
{
    m_ter = NuovoTer();
    const auto tentativo = [&](const QString& mk) {
        PeerGrezzo p;
        if (!p.Connetti(m_portaServer))
            return false;
        const bool entrato = p.Handshake(m_portaServer, m_portaTerminale, mk);
        p.m_sock.abort();
        return entrato;
    };
    const QString sbagliata = QStringLiteral("00000000");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tentativo(sbagliata));
    const auto attesa = QStringLiteral("refused: waiting after 3 wrong master keys");
    // Waiting: even the right key is closed unread, for 4 ticks.
    EXPECT_FALSE(tentativo(kChiave));
    EXPECT_TRUE(Attendi([&] { return DiarioContiene(attesa); }));
    for (int i = 0; i < 3; ++i)
        TickRete();
    EXPECT_FALSE(tentativo(kChiave));
    EXPECT_EQ(RigheLogCon({QStringLiteral("wrong master keys from 127.0.0.1"), QStringLiteral("waits")}), 1);

    // The wait is over: one more wrong key doubles it (8 ticks).
    TickRete();
    EXPECT_FALSE(tentativo(sbagliata));
    for (int i = 0; i < 7; ++i)
        TickRete();
    EXPECT_FALSE(tentativo(kChiave));
    TickRete();
    EXPECT_TRUE(tentativo(kChiave));
    EXPECT_EQ(RigheLogCon({QStringLiteral("wrong master keys from 127.0.0.1"), QStringLiteral("waits")}), 1);

    // The right key ended the spell: the next wrong one does not wait.
    EXPECT_FALSE(tentativo(sbagliata));
    EXPECT_FALSE(tentativo(sbagliata));
    EXPECT_TRUE(tentativo(kChiave));
}

// Two link objects, the frames between them read (or altered) on their way
// to the socket.
TEST_F(CollegamentoReteTest, UnaPasswordNonViaggiaInChiaroTraDueConsole)
{
    Collega();
    QList<QByteArray> trame;
    ImpostaFiltroTrameRete([&trame](QByteArray& trama) { trame << trama; });
    const QString testo = QStringLiteral("Q0103141000000001") + QStringLiteral("Sup3rSegreta!");
    m_mon->Invia(testo);
    EXPECT_EQ(Prossimo(*m_ter), testo);
    ASSERT_EQ(trame.size(), 1);
    const QByteArray chiaro = testo.toLatin1();
    EXPECT_FALSE(trame.front().contains("Sup3rSegreta!"));
    for (qsizetype i = 0; i + 4 <= chiaro.size(); ++i)
        EXPECT_FALSE(trame.front().contains(chiaro.mid(i, 4))) << chiaro.mid(i, 4).constData();
}

TEST_F(CollegamentoReteTest, UnBitCambiatoSulFiloChiudeLaConnessione)
{
    const struct {
        const char* dove;
        std::function<qsizetype(const QByteArray&)> byte; // in the whole frame, length first
    } casi[] = {
        {"sequence", [](const QByteArray&) { return 4 + 3; }},
        {"text", [](const QByteArray&) { return 4 + 4 + 2; }},
        {"tag", [](const QByteArray& t) { return t.size() - 1; }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dove);
        SvuotaLog();
        Collega();
        bool alterata = false;
        ImpostaFiltroTrameRete([&](QByteArray& trama) {
            if (!std::exchange(alterata, true))
                trama[c.byte(trama)] = static_cast<char>(trama[c.byte(trama)] ^ 0x10);
        });
        m_mon->Invia(QStringLiteral("Q010311400000"));
        EXPECT_EQ(Prossimo(*m_ter), Servizio(CodiceServizio::PersoTerminale, kServId, kTerminale));
        EXPECT_EQ(Prossimo(*m_mon), Servizio(CodiceServizio::PersoServer, kServId, 0));
        EXPECT_TRUE(LogContiene({QStringLiteral("could not be decrypted")}));
        EXPECT_TRUE(alterata);
        m_mon.reset();
        m_ter.reset();
        ResetRete();
    }
}

} // namespace
} // namespace velkor
