// The exchange of the video recorder component with its recorders: the two
// sockets and the reconnect timer of each recorder, the messages sent and the
// handling of those received.
#include "video/vrx/telecamera_vrx.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "video/vrx/windows/comandi_vrx.h"
#include "video/vrx/windows/frm_debug_vrx.h"
#include "video/vrx/windows/img_frm.h"
#include "video/vrx/windows/tape_vrx.h"

#include <QTcpSocket>
#include <QTime>
#include <QTimer>
#include <QUdpSocket>

namespace velkor::vrx {

namespace {

// The text of a message sent, in hexadecimal; the user and credential fields
// of a connect message are masked.
QString TestoInviato(const QByteArray& messaggio)
{
    QByteArray testo = messaggio.toHex(' ');
    if (LeggiParola(messaggio, 24) == 1 && messaggio.size() >= 102) {
        // Bytes 36 to 101: three characters each in the hexadecimal text.
        for (int i = 36 * 3; i < 102 * 3 - 1; ++i)
            if (testo.at(i) != ' ')
                testo[i] = '*';
    }
    return QString::fromLatin1(testo);
}

// The source of the error log's lines about a recorder's messages: what it
// sends shares its bytes a minute there.
QString FonteRegistratore(const RegistratoreVRX& reg)
{
    return QStringLiteral("recorder ") + reg.indirizzo;
}

} // namespace

void TelecameraVRX::CreaSocket(int r)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    reg.tcp = new QTcpSocket(this);
    reg.udp = new QUdpSocket(this);
    reg.riconnessione = new QTimer(this);
    reg.riconnessione->setSingleShot(true);
    connect(reg.riconnessione, &QTimer::timeout, this, [this, r] { TickRiconnessione(r); });
    reg.attesaRisposta = new QTimer(this);
    reg.attesaRisposta->setSingleShot(true);
    connect(reg.attesaRisposta, &QTimer::timeout, this, [this, r] { TickAttesaRisposta(r); });
    // What arrives is read in passes of a bounded share, each after the
    // console's other events; the bytes TCP holds unread are capped, so that
    // a recorder sending faster than the passes take is held back by TCP
    // itself.
    reg.lettura = new QTimer(this);
    reg.lettura->setSingleShot(true);
    reg.lettura->setInterval(0);
    connect(reg.lettura, &QTimer::timeout, this, [this, r] { TickLettura(r); });
    reg.tcp->setReadBufferSize(kMaxByteLettura);
    const auto programmaLettura = [this, r] {
        QTimer* lettura = m_registratori[r - 1].lettura;
        if (!lettura->isActive())
            lettura->start();
    };
    connect(reg.tcp, &QTcpSocket::connected, this, [this, r] {
        try {
            RegistratoreVRX& rr = m_registratori[r - 1];
            Voce(QStringLiteral("TCP : connect 0"));
            rr.rifiutoRisposto = false;
            rr.connessione = kConnessioneIniziale;
            rr.framing.Svuota();
            rr.framingUdp.Svuota();
            rr.inizioArretrato = QDateTime();
            rr.utenteRicordato = rr.userId;
            rr.passwordRicordata = rr.password;
            InviaConnessione(r, {}, {});
        } catch (const std::exception& e) {
            Trappa("ConnectTCPSock", e);
        }
    });
    connect(reg.tcp, &QTcpSocket::readyRead, this, programmaLettura);
    connect(reg.tcp, &QTcpSocket::errorOccurred, this, [this, r](QAbstractSocket::SocketError errore) {
        Voce(QStringLiteral("TCP : receive %1").arg(static_cast<int>(errore)));
    });
    connect(reg.tcp, &QTcpSocket::stateChanged, this, [this, r](QAbstractSocket::SocketState stato) {
        if (stato == QAbstractSocket::UnconnectedState)
            ConnessionePersa(r);
    });
    connect(reg.udp, &QUdpSocket::readyRead, this, programmaLettura);
}

void TelecameraVRX::Connetti(int r)
{
    try {
        RegistratoreVRX& reg = m_registratori[r - 1];
        // Aborting an open connection reports it lost: the timer is stopped
        // after it.
        reg.tcp->abort();
        reg.riconnessione->stop();
        reg.rifiutato = false;
        reg.connessione = kConnessioneIniziale;
        reg.tcp->connectToHost(reg.indirizzo, kPortaVRX);
        reg.attesaRisposta->start(kMsAttesaRisposta);
        if (reg.udp->state() != QAbstractSocket::BoundState)
            reg.udp->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    } catch (const std::exception& e) {
        Trappa("ConnectTCPSock", e);
    }
}

void TelecameraVRX::TickRiconnessione(int r)
{
    m_registratori[r - 1].riconnessione->stop();
    Connetti(r);
}

void TelecameraVRX::TickAttesaRisposta(int r)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    reg.attesaRisposta->stop();
    if (reg.connesso || reg.rifiutato || reg.modo == kModoRilasciato || reg.maschera == 0)
        return;
    TagliaConnessione(r, QStringLiteral("VRX-ConnectTCPSock : recorder %1 answered nothing within %2 s, connecting again")
                             .arg(reg.indirizzo)
                             .arg(kMsAttesaRisposta / 1000));
}

void TelecameraVRX::TagliaConnessione(int r, const QString& testo)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    RegistroErrori::Istanza().Registra(0, 0, 0, testo);
    Voce(testo);
    reg.attesaRisposta->stop();
    // What is still buffered for the recorder goes with its connection.
    reg.tcp->abort();
    reg.framing.Svuota();
    reg.framingUdp.Svuota();
    reg.inizioArretrato = QDateTime();
    reg.connesso = false;
    if (reg.modo != kModoRilasciato && !reg.riconnessione->isActive())
        reg.riconnessione->start(kMsRiconnessione);
}

void TelecameraVRX::Invia(int r, const QByteArray& messaggio, bool tcp)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    Voce(QStringLiteral("Send : ") + TestoInviato(messaggio));
    if (tcp) {
        if (reg.tcp->state() == QAbstractSocket::ConnectedState
            && reg.tcp->bytesToWrite() + messaggio.size() > m_maxDaInviare) {
            TagliaConnessione(r, QStringLiteral("VRX-Send : recorder %1 takes nothing of what is sent, connecting again")
                                     .arg(reg.indirizzo));
            return;
        }
        if (reg.tcp->write(messaggio) < 0)
            Voce(QStringLiteral("Error : ") + reg.tcp->errorString());
        return;
    }
    Voce(QStringLiteral("Len  : %1").arg(messaggio.size()));
    QHostAddress indirizzo(reg.indirizzo);
    if (indirizzo.isNull())
        indirizzo = reg.tcp->peerAddress();
    if (reg.udp->state() != QAbstractSocket::BoundState)
        reg.udp->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    if (indirizzo.isNull() || reg.udp->writeDatagram(messaggio, indirizzo, kPortaVRX) < 0)
        Voce(QStringLiteral("Error : UDP ") + reg.indirizzo);
}

void TelecameraVRX::InviaConnessione(int r, const QByteArray& utente, const QByteArray& credenziale)
{
    const RegistratoreVRX& reg = m_registratori[r - 1];
    Invia(r, MessaggioConnessione(reg.connessione, reg.modo == kModoPlayback, utente, credenziale), true);
}

QByteArray TelecameraVRX::Richiesta9(int r, quint32 w0, quint32 w2, quint32 w3, quint32 a, quint32 b,
                                     bool coda) const
{
    const RegistratoreVRX& reg = m_registratori[r - 1];
    QByteArray p;
    AggiungiParola(p, w0);
    AggiungiParola(p, reg.maschera);
    AggiungiParola(p, w2);
    AggiungiParola(p, w3);
    AggiungiParola(p, a);
    AggiungiParola(p, b);
    AggiungiParola(p, coda ? 0xFFFFFFFFu : 0);
    AggiungiParola(p, coda ? 0xFFFFFFFFu : 0);
    return Messaggio(9, reg.connessione, 1, p);
}

void TelecameraVRX::RichiestaLive(int r)
{
    Invia(r, Richiesta9(r, 0, static_cast<quint32>(m_registratori[r - 1].resolution), 0, 0, 0, false), false);
}

void TelecameraVRX::RichiestaPlayback(int r)
{
    m_registratori[r - 1].velocita = 5;
    Invia(r, Richiesta9(r, 1, 0, 5, 0, 0, true), false);
}

void TelecameraVRX::ModoPlay(int r, int modo, int velocita)
{
    m_registratori[r - 1].velocita = std::abs(velocita);
    Invia(r, Richiesta9(r, 1, static_cast<quint32>(modo), static_cast<quint32>(velocita), 0, 0, true), false);
}

void TelecameraVRX::VaiA(int r, const QString& ora, const QString& data)
{
    const QTime t = QTime::fromString(ora, QStringLiteral("HH:mm:ss"));
    const QDate d = QDate::fromString(data, QStringLiteral("dd-MM-yy"));
    quint32 parolaA = 0;
    quint32 parolaB = 0;
    m_libreria->TempoGoto(parolaB, parolaA, t.hour(), t.minute(), t.second(), d.day(), d.month(), d.year() % 1000);
    m_registratori[r - 1].velocita = 5;
    Invia(r, Richiesta9(r, 1, 0, 5, parolaA, parolaB, true), false);
}

void TelecameraVRX::Stop(int r, int modo)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    QByteArray p;
    AggiungiParola(p, 0);
    Invia(r, Messaggio(17, reg.connessione, 2, p), false);
    reg.modo = modo;
}

void TelecameraVRX::Telemetria(int r, int camera, int comando, qint32 parametro)
{
    const RegistratoreVRX& reg = m_registratori[r - 1];
    QByteArray p;
    AggiungiParola(p, static_cast<quint32>(camera));
    AggiungiParola(p, static_cast<quint32>(comando));
    AggiungiParola(p, static_cast<quint32>(parametro));
    AggiungiParola(p, kConnessioneIniziale);
    Voce(QStringLiteral("FireTelemetry : %1 %2").arg(camera).arg(parametro));
    Invia(r, Messaggio(14, reg.connessione, 1, p), false);
}

QByteArray TelecameraVRX::LeggiSocket(int r, qint64 massimo, qint64& letti, bool& udp)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    udp = true;
    while (reg.udp->hasPendingDatagrams()) {
        QHostAddress mittente;
        quint16 porta = 0;
        QByteArray dati(static_cast<int>(std::max<qint64>(reg.udp->pendingDatagramSize(), 0)), '\0');
        const qint64 ricevuti = reg.udp->readDatagram(dati.data(), dati.size(), &mittente, &porta);
        if (ricevuti < 0)
            continue;
        dati.truncate(static_cast<int>(ricevuti));
        letti += ricevuti;
        QHostAddress atteso(reg.indirizzo);
        if (atteso.isNull())
            atteso = reg.tcp->peerAddress();
        if (porta == kPortaVRX && mittente.isEqual(atteso, QHostAddress::TolerantConversion))
            return dati;
        // One line a minute, with the count of the others.
        const QString testo = QStringLiteral("VRX-UDP : datagram from %1:%2 dropped").arg(mittente.toString()).arg(porta);
        LogContato(0, 0, 0, testo, QStringLiteral("VRX-UDP : datagram dropped"), FonteRegistratore(reg));
        Voce(testo);
        if (letti >= kMaxByteLettura)
            return {};
    }
    udp = false;
    if (massimo <= 0 || reg.tcp->bytesAvailable() <= 0)
        return {};
    QByteArray dati = reg.tcp->read(massimo);
    letti += dati.size();
    return dati;
}

void TelecameraVRX::Ricevuti(int r, const QByteArray& dati)
{
    m_registratori[r - 1].framing.Aggiungi(dati);
    TickLettura(r);
}

void TelecameraVRX::TickLettura(int r)
{
    try {
        RegistratoreVRX& reg = m_registratori[r - 1];
        const auto gestore = [this, r](const QByteArray& m) { GestisciMessaggio(r, m); };
        // A message dropped by the framing: one line a minute for each
        // kind, with the count of the others.
        const auto errore = [this, r](const QString& testo) {
            LogContato(0, 0, 0, QStringLiteral("VRX-CheckNetMessage : ") + testo, {},
                       FonteRegistratore(m_registratori[r - 1]));
            Voce(testo);
        };
        int restanti = kMaxMessaggiPassata;
        qint64 letti = 0;
        bool limite = false;
        const auto elabora = [&](Framing& framing) {
            const Framing::Esito esito = framing.Elabora(gestore, errore, restanti);
            reg.messaggiGestiti += static_cast<quint64>(esito.gestiti);
            restanti -= esito.gestiti;
            limite = limite || esito.limite;
        };
        for (;;) {
            elabora(reg.framing);
            if (!limite)
                elabora(reg.framingUdp);
            if (limite)
                break;
            // The buffers wait for bytes: more, within the pass's share.
            if (letti >= kMaxByteLettura)
                break;
            bool udp = false;
            const QByteArray dati = LeggiSocket(r, kMaxByteLettura - letti, letti, udp);
            if (dati.isEmpty())
                break;
            if (udp)
                reg.framingUdp.AggiungiDatagramma(dati, errore);
            else
                reg.framing.Aggiungi(dati);
        }
        // Whatever is left, in the buffer or in the sockets, waits for the
        // next pass: nothing else may announce it.
        if (limite || reg.tcp->bytesAvailable() > 0 || reg.udp->hasPendingDatagrams())
            reg.lettura->start();
        ControllaInondazione(r, limite);
    } catch (const std::exception& e) {
        Trappa("CheckNetMessage", e);
    }
}

void TelecameraVRX::ControllaInondazione(int r, bool limite)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    if (!limite) {
        reg.inizioArretrato = QDateTime();
        return;
    }
    const QDateTime adesso = Adesso();
    if (!reg.inizioArretrato.isValid()) {
        reg.inizioArretrato = adesso;
        return;
    }
    if (reg.inizioArretrato.msecsTo(adesso) < kMsInondazione)
        return;
    TagliaConnessione(r, QStringLiteral("VRX-CheckNetMessage : recorder %1 sends more than the console can take, "
                                        "connecting again")
                             .arg(reg.indirizzo));
}

void TelecameraVRX::GestisciMessaggio(int r, const QByteArray& m)
{
    try {
        RegistratoreVRX& reg = m_registratori[r - 1];
        reg.ultimaIntestazione = LeggiIntestazione(m);
        const quint32 tipo = reg.ultimaIntestazione.tipo;
        if (tipo == 6) {
            GestisciImmagine(r, m);
            return;
        }
        if (tipo == 22)
            Voce(QStringLiteral("Type : %1 %2").arg(NomeTipo(tipo)).arg(LeggiParola(m, 28)));
        else
            Voce(QStringLiteral("Type : ") + NomeTipo(tipo));
        switch (tipo) {
        case 2: GestisciRifiuto(r, m); break;
        case 3:
        case 66: GestisciRisposta(r, m); break;
        case 8: GestisciDisconnessione(r); break;
        case 19:
            Voce(LeggiTesto(m, 28, 24) + QLatin1Char(' ') + LeggiTesto(m, 52, 32));
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        Trappa("HandleMessage", e);
    }
}

void TelecameraVRX::GestisciRifiuto(int r, const QByteArray& m)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    const quint32 motivo = LeggiParola(m, 28);
    const quint32 valore33 = LeggiParola(m, 32);
    const QString testo37 = LeggiTesto(m, 36, 16);
    const quint32 valore53 = LeggiParola(m, 52);
    Voce(QStringLiteral("mac_addr :") + testo37);
    Voce(QStringLiteral("Connect : ") + NomeRifiuto(motivo));
    // A reject is an answer: the connect is no longer waited on.
    reg.attesaRisposta->stop();
    if (motivo == 2 || motivo == 3) {
        // One answer per TCP connection: a recorder that rejects the
        // credentials again is left unconnected, as with the other rejects,
        // and one that rejects without end is not fed a connect each time.
        if (reg.rifiutoRisposto) {
            // One line for it: a recorder that goes on rejecting adds none.
            const QString avviso = QStringLiteral("VRX-HandleConnect : %1 refused the credentials again").arg(reg.indirizzo);
            if (!reg.rifiutato)
                LogContato(0, 0, 0, avviso, avviso);
            reg.rifiutato = true;
            Voce(avviso);
            return;
        }
        reg.rifiutoRisposto = true;
        reg.attesaRisposta->start(kMsAttesaRisposta);
        if (motivo == 2)
            InviaConnessione(r, reg.userId.toLatin1(),
                             m_libreria->Credenziale(reg.userId, reg.password, valore33, testo37, valore53));
        else
            InviaConnessione(r, reg.utenteRicordato.toLatin1(),
                             m_libreria->Credenziale(reg.utenteRicordato, reg.passwordRicordata, valore33, testo37,
                                                     valore53));
        return;
    }
    const bool occupato = motivo == 0;
    // One line for a refusal: a recorder that goes on rejecting on the same
    // connection, for reasons made up each time, adds none.
    const bool giaRifiutato = reg.rifiutato;
    // A busy recorder is tried again at the reconnect pace; the others are
    // left unconnected until the next window or service for them.
    if (occupato) {
        if (reg.modo != kModoRilasciato && reg.maschera != 0)
            reg.riconnessione->start(kMsRiconnessione);
    } else {
        reg.rifiutato = true;
    }
    const QString avviso = QStringLiteral("VRX-HandleConnect : %1 refused the connection: %2%3")
                               .arg(reg.indirizzo, NomeRifiuto(motivo),
                                    occupato ? QStringLiteral(", trying again") : QString());
    // A busy recorder tried again at the reconnect pace: one line a minute
    // for each recorder and reason, with the count of the others.
    if (!giaRifiutato)
        LogContato(0, 0, 0, avviso, avviso);
}

void TelecameraVRX::GestisciRisposta(int r, const QByteArray& m)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    reg.attesaRisposta->stop();
    reg.rispostaConnessione = m;
    reg.connessione = LeggiParola(m, 8);
    const quint32 numero = LeggiParola(m, 28);
    const quint32 presenza = LeggiParola(m, 36);
    Voce(QStringLiteral("number_of_cameras : %1").arg(numero));
    for (int n = 1; n <= 16; ++n) {
        const int posizione = 56 + 28 * (n - 1);
        if (posizione >= m.size())
            break;
        const QString nome = LeggiTesto(m, posizione, 28);
        Voce(QStringLiteral("cameras %1 : %2").arg(n).arg(nome));
        if (n <= reg.numCamere) {
            reg.camere[n].nome = nome;
            reg.camere[n].presente = (presenza >> (n - 1)) & 1u;
        }
    }
    for (int n = 1; n <= reg.numCamere && m.size() < 40; ++n)
        reg.camere[n].presente = false;
    Voce(QStringLiteral("mac_addr : ") + LeggiTesto(m, 516, 16));
    Voce(QStringLiteral("unit_name : ") + LeggiTesto(m, 532, 32));
    if (m.size() > 532)
        reg.descrizione = LeggiTesto(m, 532, 32);
    reg.connesso = true;
    if (m_comandi && m_comandi->isVisible() && m_selRegistratore == r)
        m_comandi->Update_ComandiVRX();
    QByteArray p;
    AggiungiParola(p, reg.maschera);
    AggiungiParola(p, static_cast<quint32>(reg.resolution));
    if (reg.modo == kModoPlayback) {
        for (quint32 w : {0u, 5u, 0u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu})
            AggiungiParola(p, w);
        Invia(r, Messaggio(5, reg.connessione, 1, p), true);
        reg.velocita = 5;
        if (m_tape && m_tape->isVisible() && m_tape->Registratore() == r)
            m_tape->Update_TapeVRX();
    } else {
        Invia(r, Messaggio(4, reg.connessione, 1, p), true);
    }
    for (int w = 1; w <= 6; ++w) {
        const FinestraVRX& f = m_finestre[w - 1];
        if (f.libera || f.registratore != r)
            continue;
        if (m_form[w - 1])
            m_form[w - 1]->UpdateCaption(Didascalia(r, f.camera));
        CameraVRX& c = reg.camere[f.camera];
        if (c.presetPendente > 0) {
            Voce(QStringLiteral("Preset : %1").arg(c.presetPendente));
            Telemetria(r, f.camera, 1, c.presetPendente);
            c.presetPendente = 0;
        }
    }
}

void TelecameraVRX::GestisciDisconnessione(int r)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    reg.connesso = false;
    if (reg.modo != kModoRilasciato)
        reg.riconnessione->start(kMsRiconnessione);
}

void TelecameraVRX::ConnessionePersa(int r)
{
    // The TCP connection refused, unreachable or closed by the recorder
    // without its disconnect message (a recorder restarted, a cable pulled):
    // not connected, and tried again 2 s later while the recorder is in use,
    // as after its disconnect message, until it answers. A recorder that
    // refused the connect is left alone until the next window or service.
    RegistratoreVRX& reg = m_registratori[r - 1];
    reg.connesso = false;
    if (reg.modo == kModoRilasciato || reg.maschera == 0 || reg.rifiutato || reg.riconnessione->isActive())
        return;
    reg.riconnessione->start(kMsRiconnessione);
}

void TelecameraVRX::GestisciImmagine(int r, const QByteArray& m)
{
    RegistratoreVRX& reg = m_registratori[r - 1];
    const QByteArray blocco = BloccoImmagine(m);
    const int camera = CameraImmagine(blocco);
    if (blocco.isEmpty() || camera < 1 || camera > reg.numCamere) {
        // One line a minute for such pictures, with the count of the others.
        const QString testo = QStringLiteral("VRX-HandleMessage : picture of camera %1 dropped").arg(camera);
        LogContato(0, 0, 0, testo, {}, FonteRegistratore(reg));
        Voce(QStringLiteral("%1 (%2 bytes)").arg(testo).arg(blocco.size()));
        return;
    }
    CameraVRX& c = reg.camere[camera];
    if (c.mostrata) {
        if (m_nf == 0) {
            // No divisor: no picture is shown. Each one is an error in the
            // diagnostic window; the error log gets one line a minute with
            // the count of the others.
            const QString testo = QStringLiteral("VRX-HandleMessage : Division by zero");
            LogContato(0, 0, 11, testo, {}, FonteRegistratore(reg));
            Voce(testo);
            return;
        }
        c.contatoreImmagini = (c.contatoreImmagini + 1) % m_nf;
        if (reg.resolution < 2 || c.contatoreImmagini == 0) {
            QImage immagine;
            immagine.loadFromData(JpegImmagine(blocco), "JPEG");
            QString testo = TestoOraImmagine(blocco);
            if (reg.modo == kModoPlayback && !TestoVelocita(reg.velocita).isEmpty())
                testo = TestoVelocita(reg.velocita) + QStringLiteral("  ") + testo;
            if (ImgFrm* form = m_form[c.finestra - 1].data())
                form->MostraImmagine(immagine, testo);
        }
    } else if (c.servita) {
        ServizioVRX& s = m_servizi[c.slotServizio - 1];
        const QDateTime adesso = Adesso();
        const int slot = c.slotServizio;
        if (c.salvaSfondo && (!s.ultimaConsegna.isValid() || s.ultimaConsegna.addSecs(c.secondi) <= adesso)) {
            QImage immagine;
            immagine.loadFromData(JpegImmagine(blocco), "JPEG");
            s.ultimaConsegna = adesso;
            if (!immagine.isNull())
                SalvaJpeg(immagine, QSize(257, 201), c.file);
        }
        ChiudiServizio(slot);
    }
}

} // namespace velkor::vrx
