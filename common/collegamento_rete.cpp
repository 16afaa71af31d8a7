#include "common/collegamento_rete.h"

#include "common/diario_rete.h"
#include "common/errore.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/platform/timer.h"
#include "common/protocollo_rete.h"
#include "common/registro_errori.h"
#include "common/windows/frm_debug_rete.h"

#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <array>
#include <deque>
#include <map>
#include <vector>

namespace velkor {

using namespace ProtocolloRete;

namespace {

// A service message in the form of one of the connection reports (107..112,
// 115) that the object raises by itself.
bool ReportDellaLibreria(const QString& testo)
{
    if (!testo.startsWith(QLatin1Char('Q')))
        return false;
    const qint16 codice = LeggiMsgServizio(testo).codice;
    return (codice >= CodiceServizio::ChiusoDalServer && codice <= CodiceServizio::RitornataScheda)
           || codice == CodiceServizio::PersoServer || codice == CodiceServizio::ChiusoDalTerminale;
}

constexpr int kMsTick = 250;
constexpr int kTickPerMinuto = 60000 / kMsTick;
constexpr int kTickHandshake = 40;          // 10 s from the socket's creation to the proofs
constexpr int kTickAttesaRisposta = 80;     // 20 s for the answer to a connection test
constexpr int kAttesaMassima = 32;          // 8 s between reconnection attempts at most
constexpr int kTickChiusura = 8;            // 2 s for a closing connection to finish
constexpr int kMaxInAttesa = 16;            // connections in handshake on one listening port
constexpr int kInAttesaPerSlot = 2;         // of which one address holds this many per slot naming it,
constexpr int kMinInAttesaPerIndirizzo = 4; // never fewer
constexpr int kMaxInAttesaPerIndirizzo = 8; // nor more
constexpr int kTickSilenzio = 8;            // 2 s for an accepted connection to send its first byte
constexpr int kMaxDaInviare = 1000;         // texts kept for a connection not yet up
constexpr size_t kMaxRicevuti = 10000;      // received texts not yet taken; then reading pauses
constexpr qint64 kMaxDaScrivere = 4 * 1024 * 1024; // unsent bytes of a peer that reads nothing
constexpr qint64 kBufferLettura = 4 * (static_cast<qint64>(kMaxCorpo) + 4);
constexpr int kTickRipetiLog = kTickPerMinuto; // the same refusal is logged once a minute
constexpr qsizetype kMaxChiaviLog = 1024;        // remembered keys before the old ones are dropped
constexpr int kFallitiPrimaDellAttesa = 3;       // wrong keys from one address before it waits
constexpr int kTickPrimaAttesa = 4;              // 1 s, doubled at each further wrong key,
constexpr int kTickAttesaMassima = kTickPerMinuto; // up to a minute
constexpr qint64 kTickOblio = 10 * kTickPerMinuto; // an address quiet this long starts afresh
constexpr qsizetype kMaxIndirizziFalliti = 1024;
constexpr qsizetype kMaxChiaviDerivate = 64;     // handshake keys kept, by master key and salt
const QString kTestoLog = QStringLiteral("error CollegamentoRete");

// Which end of which kind of connection an object is.
enum class Lato {
    Nessuno,
    Server,    // a TER slot: listens for its terminal
    Terminale, // a MON link: connects to its server
    Centrale,  // a slot of a TCP panel link: connects to the panel
};

Lato LatoDelTipo(const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("TER"))
        return Lato::Server;
    if (t == QLatin1String("MON"))
        return Lato::Terminale;
    if (t == QLatin1String("TCP") || t == QLatin1String("TTV") || t == QLatin1String("TOB")
        || t == QLatin1String("TBK") || t == QLatin1String("TBS"))
        return Lato::Centrale;
    return Lato::Nessuno;
}

FiltroTrameRete& Filtro()
{
    static FiltroTrameRete filtro;
    return filtro;
}

// The address as the slots name it: an IPv4 peer seen through the dual-stack
// listening socket is given as its IPv4 address.
QHostAddress IndirizzoPeer(const QHostAddress& indirizzo)
{
    bool ipv4 = false;
    const quint32 v4 = indirizzo.toIPv4Address(&ipv4);
    return ipv4 ? QHostAddress(v4) : indirizzo;
}

enum class Fase {
    Connessione,            // connector: TCP connection under way
    AttesaSaluto,           // listener: waiting for the hello
    AttesaSfida,            // connector: hello sent
    AttesaProvaConnettore,  // listener: challenge sent
    AttesaProvaAscoltatore, // connector: own proof sent
    Autenticata,
};

// One TCP connection from its opening to its end. Destroying it cuts the
// socket; the callbacks are what the socket's events call.
struct Connessione {
    Connessione(QTcpSocket* s, bool daConnettore)
        : sock(s), connettore(daConnettore), fase(daConnettore ? Fase::Connessione : Fase::AttesaSaluto)
    {
        sock->setReadBufferSize(kBufferLettura);
        peer = IndirizzoPeer(sock->peerAddress()).toString();
        // A copy of the callback runs: it may destroy this object.
        QObject::connect(sock, &QTcpSocket::connected, sock, [this] {
            auto f = suConnesso;
            if (f)
                EseguiProtetto(f, kTestoLog);
        });
        QObject::connect(sock, &QTcpSocket::readyRead, sock, [this] {
            ricevuto = true;
            auto f = suDati;
            if (f)
                EseguiProtetto(f, kTestoLog);
        });
        QObject::connect(sock, &QAbstractSocket::stateChanged, sock, [this](QAbstractSocket::SocketState st) {
            if (st != QAbstractSocket::UnconnectedState)
                return;
            auto f = suCaduta;
            if (f)
                EseguiProtetto(f, kTestoLog);
        });
    }

    ~Connessione()
    {
        QObject::disconnect(sock, nullptr, nullptr, nullptr);
        sock->abort();
        sock->deleteLater();
    }

    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;

    char DirezioneTx() const { return connettore ? kDaConnettore : kDaAscoltatore; }
    char DirezioneRx() const { return connettore ? kDaAscoltatore : kDaConnettore; }

    void InviaHandshake(const QByteArray& corpo) { sock->write(Inquadra(corpo)); }

    // Seals and sends one frame. "" when it went; otherwise why the
    // connection must be cut.
    QString InviaAutenticato(char tipo, const QByteArray& dati)
    {
        // A nonce is never used twice under one key: a new session gets new keys.
        if (seqTx == kUltimaSequenza)
            return QStringLiteral("the session has used every sequence number");
        const QByteArray corpo = CorpoAutenticato(chiaveSessione, DirezioneTx(), tipo, seqTx, dati);
        if (corpo.isEmpty())
            return QStringLiteral("the frame could not be encrypted");
        ++seqTx;
        QByteArray trama = Inquadra(corpo);
        if (Filtro())
            Filtro()(trama);
        sock->write(trama);
        if (sock->bytesToWrite() > kMaxDaScrivere)
            return QStringLiteral("the peer takes no data");
        return {};
    }

    bool Apri(const QByteArray& corpo, char& tipo, QByteArray& dati)
    {
        if (!ApriCorpo(chiaveSessione, DirezioneRx(), seqRx, corpo, tipo, dati))
            return false;
        ++seqRx;
        return true;
    }

    QTcpSocket* sock;
    bool connettore;
    Fase fase;
    QString peer;
    QByteArray saluto;
    QByteArray sfida;
    QByteArray chiaveHandshake;
    QByteArray chiaveSessione;
    quint32 seqTx = 0;
    quint32 seqRx = 0;
    int tickVita = 0;          // ticks since the socket was made (handshake) or closing began
    bool ricevuto = false;     // the peer has sent something
    int attesaRisposta = 0;    // ticks left for the answer to a connection test, 0 none asked
    bool chiusuraAnnunciata = false;
    std::function<void()> suConnesso;
    std::function<void()> suDati;
    std::function<void()> suCaduta;
};

// A connection accepted on a listening port while its handshake runs.
struct InAttesa {
    std::unique_ptr<Connessione> conn;
    CollegamentoRete::Impl* oggetto = nullptr; // the slot its hello named
};

// One listening socket, shared by the TER slots with the same local port.
struct Ascoltatore {
    int porta = 0;
    std::unique_ptr<QTcpServer> server;
    std::vector<std::unique_ptr<InAttesa>> inAttesa;
    int attesa = 0;  // ticks until the next attempt to listen
    int ritardo = 1;
};

struct StatoRete {
    std::vector<CollegamentoRete::Impl*> oggetti;
    std::map<int, std::unique_ptr<Ascoltatore>> ascoltatori;
    std::vector<std::unique_ptr<Connessione>> inChiusura;
    qint16 codiceStazione = 0;
    std::array<int, 5> parametri{};
    bool uscita = false;
    qint64 tick = 0;
    int intervallo = kMsTick;
    std::unique_ptr<Timer> timer;
    QHash<QString, qint64> ultimoLog;
    // The salt of this station's handshake keys as a listener, drawn at its
    // first use, and the keys derived so far.
    QByteArray sale;
    QHash<QByteArray, QByteArray> chiaviHandshake;
    // Wrong master keys by peer address, on the listening side.
    struct Falliti {
        int numero = 0;
        qint64 ultimo = 0;      // tick of the last one
        qint64 attesaFino = 0;  // no new connection from the address before this tick
        bool registrato = false; // the spell is in the error log
    };
    QHash<QString, Falliti> falliti;
};

// The state is never destroyed: network objects held by the console's
// globals (the slots of gCollegamenti) are destroyed at the process's exit,
// after the statics made while it ran, and each still takes itself off the
// state then.
StatoRete& Stato()
{
    static StatoRete* const stato = new StatoRete;
    return *stato;
}

void Diario(const QString& testo)
{
    DiarioRete::Istanza().Aggiungi(testo);
}

// A refusal or failure: always in the diagnostic record, in the error log at
// most once a minute for the same `chiave`.
void Registra(const QString& chiave, const QString& testo)
{
    StatoRete& s = Stato();
    Diario(testo);
    const auto it = s.ultimoLog.constFind(chiave);
    if (it != s.ultimoLog.constEnd() && s.tick - it.value() < kTickRipetiLog)
        return;
    // Peers that change address at every try leave no trail in memory: keys
    // older than a minute say nothing any more.
    if (s.ultimoLog.size() >= kMaxChiaviLog)
        s.ultimoLog.removeIf([&s](const auto& voce) { return s.tick - voce.value() >= kTickRipetiLog; });
    s.ultimoLog.insert(chiave, s.tick);
    LogErrore(0, 0, 0, QStringLiteral("CollegamentoRete: ") + testo);
}

const QByteArray& SaleDellaStazione()
{
    StatoRete& s = Stato();
    if (s.sale.isEmpty())
        s.sale = NuovoNonce();
    return s.sale;
}

// The handshake key of a master key and salt: PBKDF2 runs once for each pair.
// A salt that a peer makes up at every connection costs it a derivation each
// time, and the kept keys are forgotten when too many.
QByteArray ChiaveDerivata(const QByteArray& mk, const QByteArray& sale)
{
    auto& chiavi = Stato().chiaviHandshake;
    QByteArray indice;
    indice.append(QByteArray::number(mk.size())).append(':').append(mk).append(sale);
    const auto it = chiavi.constFind(indice);
    if (it != chiavi.constEnd())
        return it.value();
    if (chiavi.size() >= kMaxChiaviDerivate)
        chiavi.clear();
    const QByteArray chiave = ChiaveHandshake(mk, sale);
    chiavi.insert(indice, chiave);
    return chiave;
}

void AssicuraTimer()
{
    StatoRete& s = Stato();
    if (!s.timer) {
        s.timer = std::make_unique<Timer>(QStringLiteral("error TickRete"));
        s.timer->SetHandler(TickRete);
    }
    if (s.intervallo > 0 && !s.timer->Attivo())
        s.timer->SetInterval(s.intervallo);
}

void AssicuraAscolto(int porta);
void RilasciaAscolto(int porta);
void RimuoviChiusura(Connessione* c);

quint32 ChiaveCentrale(qint16 ServId, qint16 CodPeriferica)
{
    return (static_cast<quint32>(static_cast<quint16>(ServId)) << 16) | static_cast<quint16>(CodPeriferica);
}

} // namespace

// ---------------------------------------------------------------------------

struct CollegamentoRete::Impl {
    Impl() { Stato().oggetti.push_back(this); }
    ~Impl();

    bool Connettore() const { return lato == Lato::Terminale || lato == Lato::Centrale; }
    // The object may have a connection now.
    bool Attivabile() const { return inizializzato && apribile && !disabilitato && !Stato().uscita; }
    bool Autenticato() const { return conn && conn->fase == Fase::Autenticata; }
    QString Nome() const;

    void Configura(const QString& tipo, int portaRemota, int portaLocale, const QString& ip,
                   qint16 link, qint16 servIdPeer, qint16 terminalePeer, qint16 timeout,
                   qint16 livello, qint16 conferma, const QString& mk);
    void Connetti();
    void Accetta(std::unique_ptr<Connessione> nuova);
    void Leggi(bool svuota = false);
    void ElaboraTrama(const QByteArray& corpo);
    void Autenticata();
    void Caduta();
    void Taglia(const QString& motivo, bool registra);
    void Perdita(bool annunciata);
    void ProgrammaRiconnessione(bool dopoConnessione);
    void ChiudiConnessione();
    void Segnala(qint16 codice);
    void Metti(const QString& testo);
    void InviaTesto(const QString& testo);
    void Scrivi(const QString& testo, const QByteArray& dati);
    void Tick();

    // Configuration (Init).
    bool inizializzato = false;
    bool apribile = false; // key and addresses are usable
    Lato lato = Lato::Nessuno;
    QString tipo;
    int portaRemota = 0;
    int portaLocale = 0;
    QString ip;
    QHostAddress indirizzo;
    qint16 link = 0;
    qint16 servIdPeer = 0;
    qint16 terminalePeer = 0;
    qint16 timeout = 1;
    qint16 livello = 0;
    qint16 conferma = 0;
    QByteArray chiave;
    qint16 codPeriferica = 0;
    qint16 idScheda = 0;
    std::array<QString, 7> moduli;

    // State.
    bool disabilitato = false;
    bool armato = false; // texts sent while down are kept for the next connection
    std::unique_ptr<Connessione> conn;
    std::deque<QString> ricevuti;
    std::deque<QString> daInviare;
    qint64 ricevutiMessi = 0;
    qint64 ricevutiPresi = 0;
    qint64 indiceRipristino = -1; // number of the last restoration message queued
    bool perditaSegnalata = false;
    bool letturaSospesa = false;
    int attesa = 0;  // connector: ticks until the next attempt
    int ritardo = 1; // connector: the wait after the next failed attempt
    int tickVerifica = 0;
    QSet<quint32> lista;
    QSet<quint32> listaNuova;
};

CollegamentoRete::Impl::~Impl()
{
    StatoRete& s = Stato();
    for (auto& [porta, a] : s.ascoltatori) {
        auto& v = a->inAttesa;
        v.erase(std::remove_if(v.begin(), v.end(), [this](const auto& p) { return p->oggetto == this; }),
                v.end());
    }
    // A station that stops says nothing: its peer sees the connection lost.
    conn.reset();
    s.oggetti.erase(std::remove(s.oggetti.begin(), s.oggetti.end(), this), s.oggetti.end());
    if (inizializzato && lato == Lato::Server)
        RilasciaAscolto(portaLocale);
}

QString CollegamentoRete::Impl::Nome() const
{
    // "link 2 MON 01-00 10.0.0.5 own 1503 peer 1500"; a panel slot by its address.
    const QString chi = lato == Lato::Centrale
                            ? QStringLiteral("slot %1").arg(idScheda)
                            : Format(servIdPeer, QStringLiteral("00")) + QLatin1Char('-')
                                  + Format(terminalePeer, QStringLiteral("00"));
    return QStringLiteral("link %1 %2 %3 %4 own %5 peer %6")
        .arg(link)
        .arg(tipo, chi, ip)
        .arg(portaLocale)
        .arg(portaRemota);
}

void CollegamentoRete::Impl::Configura(const QString& tipoLink, int remota, int locale,
                                       const QString& ipPeer, qint16 indiceLink, qint16 servId,
                                       qint16 terminale, qint16 tempo, qint16 liv, qint16 conf,
                                       const QString& mk)
{
    // A new set-up: the old connection goes, what was received stays.
    ChiudiConnessione();
    daInviare.clear();
    if (inizializzato && lato == Lato::Server) {
        inizializzato = false;
        RilasciaAscolto(portaLocale);
    }
    inizializzato = false;
    apribile = false;
    tipo = tipoLink.trimmed();
    lato = LatoDelTipo(tipo);
    portaRemota = remota;
    portaLocale = locale;
    ip = ipPeer.trimmed();
    indirizzo = QHostAddress(ip);
    link = indiceLink;
    servIdPeer = servId;
    terminalePeer = terminale;
    timeout = std::max<qint16>(tempo, 1);
    livello = liv;
    conferma = conf;
    chiave = ByteChiave(mk);
    disabilitato = false;
    perditaSegnalata = false;
    letturaSospesa = false;
    attesa = 0;
    ritardo = 1;
    tickVerifica = timeout * kTickPerMinuto;

    if (lato == Lato::Nessuno) {
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("CollegamentoRete Init: link %1 of type \"%2\" has no network connection")
                      .arg(link)
                      .arg(tipo));
        return;
    }
    inizializzato = true;
    armato = true;
    if (portaRemota < 1 || portaRemota > 65535 || portaLocale < 1 || portaLocale > 65535) {
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("CollegamentoRete Init: %1: ports out of range, not opened").arg(Nome()));
        return;
    }
    if (indirizzo.isNull()) {
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("CollegamentoRete Init: %1: peer address not valid, not opened").arg(Nome()));
        return;
    }
    if (chiave.isEmpty()) {
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("CollegamentoRete Init: %1: no master key, not opened").arg(Nome()));
        return;
    }
    apribile = true;
    Diario(QStringLiteral("%1: set up (level %2, confirmation %3)").arg(Nome()).arg(livello).arg(conferma));
    AssicuraTimer();
    if (Stato().uscita)
        return;
    if (lato == Lato::Server)
        AssicuraAscolto(portaLocale);
    else
        Connetti();
}

void CollegamentoRete::Impl::Connetti()
{
    if (!Attivabile() || !Connettore() || conn)
        return;
    conn = std::make_unique<Connessione>(new QTcpSocket(), true);
    conn->peer = indirizzo.toString();
    conn->suConnesso = [this] {
        if (!conn)
            return;
        Saluto saluto;
        saluto.stazione = static_cast<quint16>(Stato().codiceStazione);
        saluto.portaLocale = static_cast<quint16>(portaLocale);
        saluto.portaRemota = static_cast<quint16>(portaRemota);
        saluto.nonce = NuovoNonce();
        conn->saluto = CorpoSaluto(saluto);
        conn->InviaHandshake(conn->saluto);
        conn->fase = Fase::AttesaSfida;
    };
    conn->suDati = [this] { Leggi(); };
    conn->suCaduta = [this] { Caduta(); };
    Diario(QStringLiteral("%1: connecting").arg(Nome()));
    conn->sock->connectToHost(indirizzo, static_cast<quint16>(portaRemota));
}

void CollegamentoRete::Impl::Accetta(std::unique_ptr<Connessione> nuova)
{
    if (conn) {
        // The same peer, proven by its key, came back before its old
        // connection was seen to fail: the new one takes over.
        Diario(QStringLiteral("%1: the old connection is replaced by a new one").arg(Nome()));
        conn.reset();
    }
    conn = std::move(nuova);
    conn->suConnesso = nullptr;
    conn->suDati = [this] { Leggi(); };
    conn->suCaduta = [this] { Caduta(); };
    Autenticata();
    Leggi();
}

void CollegamentoRete::Impl::Autenticata()
{
    conn->fase = Fase::Autenticata;
    conn->attesaRisposta = 0;
    ritardo = 1;
    tickVerifica = timeout * kTickPerMinuto;
    Diario(QStringLiteral("%1: connected, key proven").arg(Nome()));
    if (perditaSegnalata) {
        perditaSegnalata = false;
        switch (lato) {
        case Lato::Terminale:
            Segnala(CodiceServizio::RiapertoDopoChiusura);
            break;
        case Lato::Server:
            Segnala(CodiceServizio::RitornatoTerminale);
            break;
        case Lato::Centrale:
            Segnala(CodiceServizio::RitornataScheda);
            break;
        case Lato::Nessuno:
            break;
        }
        indiceRipristino = ricevutiMessi - 1;
    }
    while (!daInviare.empty() && Autenticato()) {
        const QString testo = daInviare.front();
        daInviare.pop_front();
        Scrivi(testo, testo.toLatin1());
    }
}

void CollegamentoRete::Impl::Leggi(bool svuota)
{
    while (conn) {
        if (conn->fase == Fase::Autenticata && ricevuti.size() >= kMaxRicevuti && !svuota) {
            letturaSospesa = true;
            return;
        }
        const quint32 massimo = conn->fase == Fase::Autenticata ? kMaxCorpo : kMaxCorpoHandshake;
        QByteArray corpo;
        const EsitoTrama esito = LeggiTrama(*conn->sock, massimo, corpo);
        if (esito == EsitoTrama::Incompleta)
            return;
        if (esito == EsitoTrama::Invalida) {
            Taglia(QStringLiteral("a frame over %1 bytes or empty: connection closed").arg(massimo), true);
            return;
        }
        switch (conn->fase) {
        case Fase::AttesaSfida: {
            Sfida sfida;
            if (!LeggiSfida(corpo, sfida)) {
                Taglia(QStringLiteral("the peer does not speak this system's handshake"), true);
                return;
            }
            conn->sfida = corpo;
            conn->chiaveHandshake = ChiaveDerivata(chiave, sfida.sale);
            conn->InviaHandshake(CorpoProva(conn->chiaveHandshake, kDaConnettore, conn->saluto, conn->sfida));
            conn->fase = Fase::AttesaProvaAscoltatore;
            break;
        }
        case Fase::AttesaProvaAscoltatore:
            if (!VerificaProva(conn->chiaveHandshake, kDaAscoltatore, conn->saluto, conn->sfida, corpo)) {
                Taglia(QStringLiteral("the peer failed the master key proof"), true);
                return;
            }
            conn->chiaveSessione = ChiaveSessione(conn->chiaveHandshake, conn->saluto, conn->sfida);
            Autenticata();
            break;
        case Fase::Autenticata:
            ElaboraTrama(corpo);
            break;
        default:
            Taglia(QStringLiteral("unexpected frame during the handshake"), true);
            return;
        }
    }
}

void CollegamentoRete::Impl::ElaboraTrama(const QByteArray& corpo)
{
    char tipoTrama = 0;
    QByteArray dati;
    if (!conn->Apri(corpo, tipoTrama, dati)) {
        Taglia(QStringLiteral("a frame failed its check or could not be decrypted: connection closed"), true);
        return;
    }
    conn->attesaRisposta = 0;
    switch (tipoTrama) {
    case Tipo::Testo: {
        const QString testo = QString::fromLatin1(dati);
        Diario(QStringLiteral("%1 <- %2").arg(Nome(), TestoPerDiario(testo)));
        // The connection reports are this object's own: a peer cannot send
        // one in their form.
        if (ReportDellaLibreria(testo)) {
            Diario(QStringLiteral("%1: a connection report came from the peer, dropped").arg(Nome()));
            LogContato(0, 0, 0, QStringLiteral("CollegamentoRete: a connection report sent by the peer was dropped"));
            break;
        }
        Metti(testo);
        break;
    }
    case Tipo::Verifica:
        if (const QString errore = conn->InviaAutenticato(Tipo::Risposta, {}); !errore.isEmpty())
            Taglia(errore, true);
        break;
    case Tipo::Risposta:
        break;
    case Tipo::Chiusura:
        conn->chiusuraAnnunciata = true;
        Diario(QStringLiteral("%1: the peer closes the connection").arg(Nome()));
        break;
    default:
        Taglia(QStringLiteral("unknown frame kind: connection closed"), true);
        break;
    }
}

void CollegamentoRete::Impl::Caduta()
{
    if (!conn)
        return;
    // Whatever arrived whole before the end is still delivered.
    if (conn->fase == Fase::Autenticata)
        Leggi(true);
    if (!conn)
        return;
    const bool autenticata = conn->fase == Fase::Autenticata;
    const bool annunciata = conn->chiusuraAnnunciata;
    const Fase fase = conn->fase;
    const QString errore = conn->sock->errorString();
    conn.reset();
    if (autenticata) {
        Diario(QStringLiteral("%1: connection ended").arg(Nome()));
        Perdita(annunciata);
    } else if (fase == Fase::AttesaSfida || fase == Fase::AttesaProvaAscoltatore) {
        Registra(Nome() + QStringLiteral("/handshake"),
                 QStringLiteral("%1: the peer closed the connection during the handshake "
                                "(address or master key refused?)")
                     .arg(Nome()));
    } else {
        Diario(QStringLiteral("%1: no connection: %2").arg(Nome(), errore));
    }
    ProgrammaRiconnessione(autenticata);
}

void CollegamentoRete::Impl::Taglia(const QString& motivo, bool registra)
{
    const bool autenticata = Autenticato();
    const QString testo = QStringLiteral("%1 %2: %3").arg(Nome(), conn->peer, motivo);
    if (registra)
        Registra(Nome() + motivo, testo);
    else
        Diario(testo);
    conn.reset();
    if (autenticata)
        Perdita(false);
    ProgrammaRiconnessione(autenticata);
}

void CollegamentoRete::Impl::Perdita(bool annunciata)
{
    armato = false;
    daInviare.clear();
    if (Stato().uscita || disabilitato)
        return;
    switch (lato) {
    case Lato::Terminale:
        Segnala(annunciata ? CodiceServizio::ChiusoDalServer : CodiceServizio::PersoServer);
        perditaSegnalata = true;
        break;
    case Lato::Server:
        // A terminal that closes on purpose (its program ends, its link is
        // closed) is not a lost one: it opens its next session itself.
        if (annunciata) {
            Segnala(CodiceServizio::ChiusoDalTerminale);
        } else {
            Segnala(CodiceServizio::PersoTerminale);
            perditaSegnalata = true;
        }
        break;
    case Lato::Centrale:
        if (!perditaSegnalata)
            Segnala(CodiceServizio::PersaScheda);
        perditaSegnalata = true;
        break;
    case Lato::Nessuno:
        break;
    }
}

void CollegamentoRete::Impl::ProgrammaRiconnessione(bool dopoConnessione)
{
    if (!Connettore())
        return;
    if (dopoConnessione) {
        ritardo = 1;
        attesa = 1;
    } else {
        attesa = ritardo;
        ritardo = std::min(ritardo * 2, kAttesaMassima);
    }
}

void CollegamentoRete::Impl::ChiudiConnessione()
{
    if (!conn)
        return;
    if (conn->fase != Fase::Autenticata) {
        conn.reset();
        return;
    }
    // The peer is told that the close is on purpose; what it still sends is
    // about the closed session and is dropped.
    std::unique_ptr<Connessione> c = std::move(conn);
    Connessione* grezza = c.get();
    c->suConnesso = nullptr;
    c->suDati = [grezza] { grezza->sock->readAll(); };
    c->suCaduta = [grezza] { RimuoviChiusura(grezza); };
    c->tickVita = 0;
    c->InviaAutenticato(Tipo::Chiusura, {});
    Diario(QStringLiteral("%1: connection closed").arg(Nome()));
    Stato().inChiusura.push_back(std::move(c));
    // May end the connection, and remove it, at once.
    grezza->sock->disconnectFromHost();
}

void CollegamentoRete::Impl::Segnala(qint16 codice)
{
    qint16 yyy = 0;
    if (lato == Lato::Centrale) {
        yyy = idScheda;
        if (yyy == 0 && portaLocale > 1000 && portaLocale < 2000)
            yyy = static_cast<qint16>(portaLocale - 1000);
    }
    const QString testo = ComponiMsgServizio(codice, servIdPeer, terminalePeer, 0, yyy, QString());
    Diario(QStringLiteral("%1: reports %2").arg(Nome(), testo));
    Metti(testo);
}

void CollegamentoRete::Impl::Metti(const QString& testo)
{
    ricevuti.push_back(testo);
    ++ricevutiMessi;
}

void CollegamentoRete::Impl::InviaTesto(const QString& testo)
{
    if (!inizializzato || !apribile) {
        Diario(QStringLiteral("%1: not open, text dropped: %2").arg(Nome(), TestoPerDiario(testo)));
        return;
    }
    if (Stato().uscita) {
        Diario(QStringLiteral("%1: exit under way, text dropped: %2").arg(Nome(), TestoPerDiario(testo)));
        return;
    }
    const QByteArray dati = testo.toLatin1();
    if (dati.size() > kMaxTesto) {
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("CollegamentoRete Invia: %1: a text of %2 characters is longer than %3, not sent")
                      .arg(Nome())
                      .arg(dati.size())
                      .arg(kMaxTesto));
        return;
    }
    if (disabilitato) {
        Diario(QStringLiteral("%1: disabled, text dropped: %2").arg(Nome(), TestoPerDiario(testo)));
        return;
    }
    if (Autenticato()) {
        Scrivi(testo, dati);
        return;
    }
    if (!armato) {
        Diario(QStringLiteral("%1: connection down, text dropped: %2").arg(Nome(), TestoPerDiario(testo)));
        return;
    }
    if (static_cast<int>(daInviare.size()) >= kMaxDaInviare) {
        Registra(Nome() + QStringLiteral("/daInviare"),
                 QStringLiteral("%1: more than %2 texts wait for the connection, the oldest is dropped")
                     .arg(Nome())
                     .arg(kMaxDaInviare));
        daInviare.pop_front();
    }
    daInviare.push_back(testo);
    Diario(QStringLiteral("%1: kept for the connection: %2").arg(Nome(), TestoPerDiario(testo)));
}

void CollegamentoRete::Impl::Scrivi(const QString& testo, const QByteArray& dati)
{
    Diario(QStringLiteral("%1 -> %2").arg(Nome(), TestoPerDiario(testo)));
    if (const QString errore = conn->InviaAutenticato(Tipo::Testo, dati); !errore.isEmpty())
        Taglia(errore, true);
}

void CollegamentoRete::Impl::Tick()
{
    if (!inizializzato || !apribile)
        return;
    if (conn && conn->fase != Fase::Autenticata && ++conn->tickVita > kTickHandshake) {
        Taglia(QStringLiteral("no handshake in time"), false);
        return;
    }
    if (letturaSospesa && ricevuti.size() < kMaxRicevuti) {
        letturaSospesa = false;
        Leggi();
    }
    if (!Attivabile())
        return;
    if (lato == Lato::Server && Stato().ascoltatori.count(portaLocale) == 0)
        AssicuraAscolto(portaLocale);
    if (--tickVerifica <= 0) {
        tickVerifica = timeout * kTickPerMinuto;
        if (Autenticato()) {
            if (conn->attesaRisposta == 0) {
                conn->attesaRisposta = kTickAttesaRisposta + 1;
                if (const QString errore = conn->InviaAutenticato(Tipo::Verifica, {}); !errore.isEmpty()) {
                    Taglia(errore, true);
                    return;
                }
            }
        } else if (lato == Lato::Centrale && !perditaSegnalata) {
            // A panel that never answered is reported like a lost one.
            Segnala(CodiceServizio::PersaScheda);
            perditaSegnalata = true;
        }
    }
    if (Autenticato() && conn->attesaRisposta > 0 && --conn->attesaRisposta == 0) {
        Taglia(QStringLiteral("no answer to the connection test"), true);
        return;
    }
    if (!conn && Connettore() && --attesa <= 0)
        Connetti();
}

// ---------------------------------------------------------------------------
// Listening sockets.

namespace {

// A refused connection: in the diagnostic record, and when `registra` in the
// error log at most once a minute for each address, whatever the reason, so
// that a peer that keeps trying cannot fill the log.
void RegistraRifiuto(const QString& peer, int porta, const QString& motivo, bool registra)
{
    const QString testo = QStringLiteral("connection from %1 to port %2 refused: %3").arg(peer).arg(porta).arg(motivo);
    if (registra)
        Registra(QStringLiteral("rifiuto/") + peer, testo);
    else
        Diario(testo);
}

void RifiutaInAttesa(Ascoltatore& a, InAttesa* p, const QString& motivo, bool registra)
{
    RegistraRifiuto(p->conn->peer, a.porta, motivo, registra);
    auto& v = a.inAttesa;
    v.erase(std::remove_if(v.begin(), v.end(), [p](const auto& x) { return x.get() == p; }), v.end());
}

// The TER slot that a hello on `porta` from `indirizzo` is for, or nullptr
// with the reason. `registra` tells whether the refusal belongs in the error
// log (a stranger) or only in the diagnostic record (a slot switched off).
CollegamentoRete::Impl* CercaOggetto(int porta, const QHostAddress& indirizzo, const Saluto& saluto,
                                     QString& motivo, bool& registra)
{
    registra = true;
    std::vector<CollegamentoRete::Impl*> trovati;
    bool indirizzoNoto = false;
    for (CollegamentoRete::Impl* o : Stato().oggetti) {
        if (!o->inizializzato || o->lato != Lato::Server || o->portaLocale != porta)
            continue;
        if (!o->indirizzo.isEqual(indirizzo, QHostAddress::TolerantConversion))
            continue;
        indirizzoNoto = true;
        if (o->portaRemota == saluto.portaLocale && saluto.portaRemota == porta)
            trovati.push_back(o);
    }
    if (!indirizzoNoto) {
        motivo = QStringLiteral("no terminal slot on this port has that address");
        return nullptr;
    }
    if (trovati.empty()) {
        motivo = QStringLiteral("its port %1 pairs with no terminal slot of that address").arg(saluto.portaLocale);
        return nullptr;
    }
    CollegamentoRete::Impl* scelto = trovati.front();
    for (CollegamentoRete::Impl* o : trovati) {
        if (o->servIdPeer * 100 + o->terminalePeer == saluto.stazione) {
            scelto = o;
            break;
        }
    }
    if (!scelto->Attivabile()) {
        motivo = scelto->disabilitato ? QStringLiteral("the slot is disabled")
                                      : QStringLiteral("the slot is not open");
        registra = !scelto->disabilitato && !Stato().uscita;
        return nullptr;
    }
    return scelto;
}

// A wrong master key from `peer`: after a few, the address waits before
// each new connection, twice as long at each further wrong key, up to a
// minute; the error log hears of it once per spell.
void ChiaveSbagliata(const QString& peer, int porta)
{
    StatoRete& s = Stato();
    if (s.falliti.size() >= kMaxIndirizziFalliti)
        s.falliti.removeIf([&s](const auto& voce) { return s.tick - voce.value().ultimo >= kTickOblio; });
    StatoRete::Falliti& f = s.falliti[peer];
    if (f.numero > 0 && s.tick - f.ultimo >= kTickOblio)
        f = {};
    f.ultimo = s.tick;
    if (++f.numero < kFallitiPrimaDellAttesa)
        return;
    const int raddoppi = std::min(f.numero - kFallitiPrimaDellAttesa, 8);
    f.attesaFino = s.tick + std::min(kTickPrimaAttesa << raddoppi, kTickAttesaMassima);
    if (!f.registrato) {
        f.registrato = true;
        LogErrore(0, 0, 0,
                  QStringLiteral("CollegamentoRete: %1 wrong master keys from %2 to port %3: the address now waits "
                                 "before each new connection")
                      .arg(f.numero)
                      .arg(peer)
                      .arg(porta));
    }
}

void LeggiInAttesa(Ascoltatore& a, InAttesa* p)
{
    while (true) {
        Connessione& c = *p->conn;
        QByteArray corpo;
        const EsitoTrama esito = LeggiTrama(*c.sock, kMaxCorpoHandshake, corpo);
        if (esito == EsitoTrama::Incompleta)
            return;
        if (esito == EsitoTrama::Invalida) {
            RifiutaInAttesa(a, p, QStringLiteral("a handshake frame over the cap"), true);
            return;
        }
        if (c.fase == Fase::AttesaSaluto) {
            Saluto saluto;
            if (!LeggiSaluto(corpo, saluto)) {
                RifiutaInAttesa(a, p, QStringLiteral("not a hello of this system"), true);
                return;
            }
            QString motivo;
            bool registra = true;
            CollegamentoRete::Impl* o = CercaOggetto(a.porta, c.sock->peerAddress(), saluto, motivo, registra);
            if (!o) {
                RifiutaInAttesa(a, p, motivo, registra);
                return;
            }
            p->oggetto = o;
            c.saluto = corpo;
            Sfida sfida;
            sfida.stazione = static_cast<quint16>(Stato().codiceStazione);
            sfida.nonce = NuovoNonce();
            sfida.sale = SaleDellaStazione();
            c.sfida = CorpoSfida(sfida);
            c.InviaHandshake(c.sfida);
            c.fase = Fase::AttesaProvaConnettore;
        } else {
            CollegamentoRete::Impl* o = p->oggetto;
            if (!o || !o->Attivabile()) {
                RifiutaInAttesa(a, p, QStringLiteral("the slot closed meanwhile"), false);
                return;
            }
            const QByteArray chiave = ChiaveDerivata(o->chiave, SaleDellaStazione());
            if (!VerificaProva(chiave, kDaConnettore, c.saluto, c.sfida, corpo)) {
                ChiaveSbagliata(c.peer, a.porta);
                RifiutaInAttesa(a, p, QStringLiteral("wrong master key (") + o->Nome() + QLatin1Char(')'), true);
                return;
            }
            Stato().falliti.remove(c.peer);
            c.InviaHandshake(CorpoProva(chiave, kDaAscoltatore, c.saluto, c.sfida));
            c.chiaveSessione = ChiaveSessione(chiave, c.saluto, c.sfida);
            auto it = std::find_if(a.inAttesa.begin(), a.inAttesa.end(), [p](const auto& x) { return x.get() == p; });
            std::unique_ptr<Connessione> conn = std::move((*it)->conn);
            a.inAttesa.erase(it);
            o->Accetta(std::move(conn));
            return;
        }
    }
}

// How many TER slots listening on `porta` name `indirizzo`.
int SlotDellIndirizzo(int porta, const QHostAddress& indirizzo)
{
    int n = 0;
    for (const CollegamentoRete::Impl* o : Stato().oggetti) {
        if (o->inizializzato && o->lato == Lato::Server && o->portaLocale == porta
            && o->indirizzo.isEqual(indirizzo, QHostAddress::TolerantConversion))
            ++n;
    }
    return n;
}

// Why a connection just accepted from `indirizzo` may not take a handshake
// place, "" when it may. Only the address is looked at: nothing has been read.
QString MotivoRifiutoAllAccettazione(const Ascoltatore& a, const QHostAddress& indirizzo, bool& registra)
{
    registra = true;
    if (Stato().uscita) {
        registra = false;
        return QStringLiteral("exit under way");
    }
    const int slot = SlotDellIndirizzo(a.porta, indirizzo);
    if (slot == 0)
        return QStringLiteral("no terminal slot on this port has that address");
    const auto falliti = Stato().falliti.constFind(indirizzo.toString());
    if (falliti != Stato().falliti.constEnd() && Stato().tick < falliti->attesaFino) {
        // The spell is logged once, when it begins.
        registra = false;
        return QStringLiteral("waiting after %1 wrong master keys").arg(falliti->numero);
    }
    if (static_cast<int>(a.inAttesa.size()) >= kMaxInAttesa)
        return QStringLiteral("too many in handshake");
    // One address cannot take every place: the other terminals still get in.
    const int posti = std::clamp(kInAttesaPerSlot * slot, kMinInAttesaPerIndirizzo, kMaxInAttesaPerIndirizzo);
    const QString peer = indirizzo.toString();
    const auto occupati =
        std::count_if(a.inAttesa.begin(), a.inAttesa.end(), [&](const auto& p) { return p->conn->peer == peer; });
    if (occupati >= posti)
        return QStringLiteral("too many handshakes from that address");
    return {};
}

void NuoveConnessioni(Ascoltatore& a)
{
    while (QTcpSocket* s = a.server->nextPendingConnection()) {
        s->setParent(nullptr);
        const QHostAddress indirizzo = IndirizzoPeer(s->peerAddress());
        bool registra = true;
        const QString motivo = MotivoRifiutoAllAccettazione(a, indirizzo, registra);
        if (!motivo.isEmpty()) {
            // Closed at once, unread: a stranger holds no place.
            RegistraRifiuto(indirizzo.toString(), a.porta, motivo, registra);
            s->abort();
            s->deleteLater();
            continue;
        }
        auto p = std::make_unique<InAttesa>();
        p->conn = std::make_unique<Connessione>(s, false);
        InAttesa* grezzo = p.get();
        p->conn->suDati = [&a, grezzo] { LeggiInAttesa(a, grezzo); };
        p->conn->suCaduta = [&a, grezzo] {
            Diario(QStringLiteral("connection from %1 to port %2 ended during the handshake")
                       .arg(grezzo->conn->peer)
                       .arg(a.porta));
            auto& v = a.inAttesa;
            v.erase(std::remove_if(v.begin(), v.end(), [grezzo](const auto& x) { return x.get() == grezzo; }),
                    v.end());
        };
        a.inAttesa.push_back(std::move(p));
        if (s->bytesAvailable() > 0) {
            grezzo->conn->ricevuto = true;
            LeggiInAttesa(a, grezzo);
        }
    }
}

bool ApriAscolto(Ascoltatore& a)
{
    a.server = std::make_unique<QTcpServer>();
    a.server->setMaxPendingConnections(kMaxInAttesa);
    if (!a.server->listen(QHostAddress::Any, static_cast<quint16>(a.porta))) {
        Registra(QStringLiteral("ascolto/%1").arg(a.porta),
                 QStringLiteral("cannot listen on port %1: %2").arg(a.porta).arg(a.server->errorString()));
        a.server.reset();
        a.attesa = a.ritardo;
        a.ritardo = std::min(a.ritardo * 2, kAttesaMassima);
        return false;
    }
    a.ritardo = 1;
    QObject::connect(a.server.get(), &QTcpServer::newConnection, a.server.get(),
                     [&a] { EseguiProtetto([&a] { NuoveConnessioni(a); }, kTestoLog); });
    Diario(QStringLiteral("listening on port %1").arg(a.porta));
    return true;
}

void AssicuraAscolto(int porta)
{
    StatoRete& s = Stato();
    if (s.uscita || s.ascoltatori.count(porta) > 0)
        return;
    auto a = std::make_unique<Ascoltatore>();
    a->porta = porta;
    Ascoltatore& rif = *a;
    s.ascoltatori.emplace(porta, std::move(a));
    ApriAscolto(rif);
}

void RilasciaAscolto(int porta)
{
    StatoRete& s = Stato();
    for (CollegamentoRete::Impl* o : s.oggetti) {
        if (o->inizializzato && o->lato == Lato::Server && o->portaLocale == porta)
            return;
    }
    if (s.ascoltatori.erase(porta) > 0)
        Diario(QStringLiteral("port %1 no longer listened on").arg(porta));
}

void TickAscoltatori()
{
    for (auto& [porta, a] : Stato().ascoltatori) {
        if (!a->server && --a->attesa <= 0)
            ApriAscolto(*a);
        std::vector<InAttesa*> scaduti;
        std::vector<InAttesa*> muti;
        for (auto& p : a->inAttesa) {
            Connessione& c = *p->conn;
            if (++c.tickVita > kTickHandshake)
                scaduti.push_back(p.get());
            else if (!c.ricevuto && c.tickVita > kTickSilenzio)
                muti.push_back(p.get());
        }
        for (InAttesa* p : scaduti)
            RifiutaInAttesa(*a, p, QStringLiteral("no handshake in time"), false);
        // A real terminal sends its hello as soon as it is connected.
        for (InAttesa* p : muti)
            RifiutaInAttesa(*a, p, QStringLiteral("nothing sent within 2 s"), true);
    }
}

void RimuoviChiusura(Connessione* c)
{
    auto& v = Stato().inChiusura;
    v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& x) { return x.get() == c; }), v.end());
}

} // namespace

// ---------------------------------------------------------------------------

CollegamentoRete::CollegamentoRete()
    : d(std::make_unique<Impl>())
{
}

CollegamentoRete::~CollegamentoRete() = default;

void CollegamentoRete::Init(const QString& tipo, int portaRemota, int portaLocale,
                            const QString& indirizzoIP, qint16 link, qint16 ServIdPeer,
                            qint16 terminalePeer, qint16 timeout, qint16 livello, qint16 conferma,
                            const QString& MK)
{
    EseguiProtetto([&] {
        d->Configura(tipo, portaRemota, portaLocale, indirizzoIP, link, ServIdPeer, terminalePeer,
                     timeout, livello, conferma, MK);
    }, QStringLiteral("error CollegamentoRete Init"));
}

void CollegamentoRete::SetTipo(const QString& tipo)
{
    d->tipo = tipo.trimmed();
}

void CollegamentoRete::SetCodPeriferica(qint16 CodPeriferica, qint16 IdScheda)
{
    d->codPeriferica = CodPeriferica;
    d->idScheda = IdScheda;
    if (!d->inizializzato)
        return;
    if (d->disabilitato)
        Diario(QStringLiteral("%1: enabled").arg(d->Nome()));
    d->disabilitato = false;
    d->armato = true;
    if (d->lato == Lato::Server)
        AssicuraAscolto(d->portaLocale);
    else
        EseguiProtetto([this] { d->Connetti(); }, QStringLiteral("error CollegamentoRete SetCodPeriferica"));
}

void CollegamentoRete::SetSlot(qint16 n, const QString& codEprom)
{
    if (n >= 1 && n <= static_cast<qint16>(d->moduli.size()))
        d->moduli[static_cast<size_t>(n - 1)] = codEprom;
}

void CollegamentoRete::Disabilita()
{
    if (d->inizializzato && !d->disabilitato)
        Diario(QStringLiteral("%1: disabled").arg(d->Nome()));
    d->disabilitato = true;
    d->armato = false;
    d->daInviare.clear();
    d->ChiudiConnessione();
}

bool CollegamentoRete::DatiPresenti() const
{
    return !d->ricevuti.empty();
}

QString CollegamentoRete::Ricevi()
{
    if (d->ricevuti.empty())
        return QString();
    QString testo = d->ricevuti.front();
    d->ricevuti.pop_front();
    ++d->ricevutiPresi;
    return testo;
}

void CollegamentoRete::Invia(const QString& testo)
{
    EseguiProtetto([&] { d->InviaTesto(testo); }, QStringLiteral("error CollegamentoRete Invia"));
}

void CollegamentoRete::InizioListaCentrali()
{
    d->listaNuova.clear();
    Invia(ComponiMsgListaCentrali(CodiceLista::Inizio));
}

void CollegamentoRete::AddCentraleLista(qint16 ServId, qint16 CodPeriferica, const QString& stamp)
{
    d->listaNuova.insert(ChiaveCentrale(ServId, CodPeriferica));
    Invia(ComponiMsgListaCentrali(CodiceLista::Centrale, ServId, CodPeriferica, stamp));
}

void CollegamentoRete::FineListaCentrali()
{
    d->lista = d->listaNuova;
    Invia(ComponiMsgListaCentrali(CodiceLista::Fine));
}

void CollegamentoRete::Chiudi()
{
    if (d->indiceRipristino >= d->ricevutiPresi) {
        Diario(QStringLiteral("%1: close ignored: the connection came back after the report being answered")
                   .arg(d->Nome()));
        return;
    }
    d->armato = false;
    d->daInviare.clear();
    d->ChiudiConnessione();
    if (d->Connettore() && !d->conn)
        d->attesa = 1;
}

void CollegamentoRete::InitRete(qint16 codiceStazione, int parametro13, int parametro9,
                                int parametro14, int parametro15, int parametro16)
{
    StatoRete& s = Stato();
    s.codiceStazione = codiceStazione;
    s.parametri = {parametro13, parametro9, parametro14, parametro15, parametro16};
    Diario(QStringLiteral("network library started: station %1, parameters %2 %3 %4 %5 %6")
               .arg(Format(codiceStazione, QStringLiteral("0000")))
               .arg(parametro13)
               .arg(parametro9)
               .arg(parametro14)
               .arg(parametro15)
               .arg(parametro16));
    AssicuraTimer();
}

void CollegamentoRete::NotificaCentrale(qint16 ServId, qint16 CodPeriferica, const QString& stamp)
{
    const QString testo = ComponiMsgListaCentrali(CodiceLista::Modificata, ServId, CodPeriferica, stamp);
    const std::vector<Impl*> oggetti = Stato().oggetti;
    for (Impl* o : oggetti) {
        if (o->inizializzato && o->lato == Lato::Server)
            EseguiProtetto([&] { o->InviaTesto(testo); }, QStringLiteral("error NotificaCentrale"));
    }
}

void CollegamentoRete::InoltraRecord(qint16 ServId, qint16 CodPeriferica, const QString& testo)
{
    const quint32 chiave = ChiaveCentrale(ServId, CodPeriferica);
    const std::vector<Impl*> oggetti = Stato().oggetti;
    for (Impl* o : oggetti) {
        if (o->inizializzato && o->lato == Lato::Server && o->lista.contains(chiave))
            EseguiProtetto([&] { o->InviaTesto(testo); }, QStringLiteral("error InoltraRecord"));
    }
}

void CollegamentoRete::ShowDebug()
{
    EseguiProtetto(MostraFrmDebugRete, QStringLiteral("error CollegamentoRete ShowDebug"));
}

void CollegamentoRete::Uscita()
{
    StatoRete& s = Stato();
    if (s.uscita)
        return;
    s.uscita = true;
    Diario(QStringLiteral("exit: closing every connection"));
    const std::vector<Impl*> oggetti = s.oggetti;
    for (Impl* o : oggetti) {
        o->armato = false;
        o->daInviare.clear();
        o->ChiudiConnessione();
    }
    s.ascoltatori.clear();
}

bool CollegamentoRete::ProntoPerUscire()
{
    const StatoRete& s = Stato();
    if (!s.ascoltatori.empty() || !s.inChiusura.empty())
        return false;
    return std::none_of(s.oggetti.begin(), s.oggetti.end(), [](const Impl* o) { return o->conn != nullptr; });
}

bool CollegamentoRete::Connesso() const
{
    return d->Autenticato();
}

// ---------------------------------------------------------------------------

void TickRete()
{
    StatoRete& s = Stato();
    ++s.tick;
    TickAscoltatori();
    const std::vector<CollegamentoRete::Impl*> oggetti = s.oggetti;
    for (CollegamentoRete::Impl* o : oggetti)
        EseguiProtetto([o] { o->Tick(); }, QStringLiteral("error TickRete"));
    std::vector<Connessione*> scadute;
    for (auto& c : s.inChiusura) {
        if (++c->tickVita > kTickChiusura)
            scadute.push_back(c.get());
    }
    for (Connessione* c : scadute)
        RimuoviChiusura(c);
}

void ImpostaIntervalloTickRete(int ms)
{
    StatoRete& s = Stato();
    s.intervallo = std::max(ms, 0);
    if (s.timer)
        s.timer->SetInterval(s.intervallo);
}

void ImpostaFiltroTrameRete(FiltroTrameRete filtro)
{
    Filtro() = std::move(filtro);
}

void ResetRete()
{
    StatoRete& s = Stato();
    Filtro() = nullptr;
    s.ascoltatori.clear();
    s.inChiusura.clear();
    s.codiceStazione = 0;
    s.parametri = {};
    s.uscita = false;
    s.tick = 0;
    s.ultimoLog.clear();
    s.falliti.clear();
    s.sale.clear();
    s.chiaviHandshake.clear();
    DiarioRete::Istanza().Svuota();
}

} // namespace velkor
