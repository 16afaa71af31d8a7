// A simulated video recorder on loopback: it listens on TCP and UDP at its
// own loopback address, port 8234, records every message it receives, and
// answers a connect with a reject or a reply (camera names and presence
// mask). It sends JPEG pictures, a nudge or a disconnect on request. Each
// recorder of a test takes an address of its own, so tests run side by side
// on the same port.
#pragma once

#include "video/vrx/protocollo_vrx.h"

#include <QBuffer>
#include <QHostAddress>
#include <QImage>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <vector>

namespace velkor::prova {

// A loopback address drawn at random from 127.1.0.1-127.254.255.254, for a
// recorder of one test: the recorders' port is fixed, so a test that chose a
// fixed address would meet the same test of another copy of the suite, or
// another test, on it. Away from 127.0.0.x, where tests put recorders that
// nothing serves.
inline QString IndirizzoRegistratoreACaso()
{
    QRandomGenerator* caso = QRandomGenerator::global();
    return QStringLiteral("127.%1.%2.%3").arg(caso->bounded(1, 255)).arg(caso->bounded(0, 256)).arg(caso->bounded(1, 255));
}

// `server` listening on the recorders' port of an address of its own; the
// address, empty when none could be had.
inline QString AscoltaComeRegistratore(QTcpServer& server)
{
    for (int n = 0; n < 50; ++n) {
        const QString indirizzo = IndirizzoRegistratoreACaso();
        if (server.listen(QHostAddress(indirizzo), vrx::kPortaVRX))
            return indirizzo;
    }
    return QString();
}

class SimulatoreVRX : public QObject {
public:
    // At an address of its own (Indirizzo()).
    SimulatoreVRX()
    {
        for (int n = 0; n < 50 && !m_ascoltoOk; ++n)
            Ascolta(IndirizzoRegistratoreACaso());
        Collega();
    }
    // At `indirizzo`: where a recorder of the same test listened before.
    explicit SimulatoreVRX(const QString& indirizzo)
    {
        Ascolta(indirizzo);
        Collega();
    }

    QString Indirizzo() const { return m_indirizzo.toString(); }

    bool InAscolto() const { return m_ascoltoOk; }

    struct Ricevuto {
        QByteArray dati;
        bool tcp = false;
        quint32 tipo() const { return vrx::LeggiParola(dati, 24); }
        quint32 parola(int n) const { return vrx::LeggiParola(dati, 4 * n); }
    };
    const std::vector<Ricevuto>& Messaggi() const { return m_messaggi; }

    // How the next connects are answered: with reject `motivo` (or the
    // reply when -1), in order; the reply once the list is used up.
    std::vector<int> rifiuti;
    QStringList nomiCamere;
    quint32 maschera = 0xFFFF;
    QString nomeUnita = QStringLiteral("Unita 1");
    quint32 connessione = 0x1234;

    // Sends to the console over TCP.
    void InviaTcp(const QByteArray& dati)
    {
        if (m_tcp)
            m_tcp->write(dati);
    }
    // The recorder shutting down: its disconnect message to the console, sent
    // before the connection closes. False when no console is connected.
    bool Congeda()
    {
        if (!m_tcp || m_tcp->state() != QAbstractSocket::ConnectedState)
            return false;
        m_tcp->write(MessaggioRicevuto(8, {}));
        m_tcp->waitForBytesWritten(2000);
        m_tcp->disconnectFromHost();
        return true;
    }
    // Sends to the console over UDP, from port 8234 (the console's socket
    // is known from its first datagram).
    void InviaUdp(const QByteArray& dati) { m_udp.writeDatagram(dati, m_mittente, m_portaMittente); }
    // The console has sent a datagram: InviaUdp reaches it.
    bool ConosceUdp() const { return m_portaMittente != 0; }

    // A received message of `tipo` with the payload: the length word is the
    // message's size + 4, as the recorders send it.
    static QByteArray MessaggioRicevuto(quint32 tipo, const QByteArray& payload, quint32 connessione = 0x1234)
    {
        QByteArray m = vrx::Messaggio(tipo, connessione, 1, payload);
        const quint32 lunghezza = static_cast<quint32>(m.size()) + 4;
        QByteArray w;
        vrx::AggiungiParola(w, lunghezza);
        m.replace(4, 4, w);
        return m;
    }

    static QByteArray Jpeg(QColor colore, QSize dimensione = QSize(64, 48))
    {
        QImage img(dimensione, QImage::Format_RGB32);
        img.fill(colore);
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG");
        return jpeg;
    }

    // A picture of `camera`: 56 bytes of block fields (time stamp at 45 and
    // 49, camera at 53), then the JPEG.
    static QByteArray Immagine(int camera, const QByteArray& jpeg, quint32 secondi = 3600 * 10 + 61,
                               quint32 alta = 0)
    {
        QByteArray blocco(56, '\0');
        QByteArray t;
        vrx::AggiungiParola(t, alta);
        vrx::AggiungiParola(t, secondi);
        blocco.replace(44, 8, t);
        blocco[52] = static_cast<char>(camera);
        blocco.append(jpeg);
        return MessaggioRicevuto(6, blocco);
    }

    static QByteArray Rifiuto(quint32 motivo)
    {
        QByteArray p;
        vrx::AggiungiParola(p, motivo);
        vrx::AggiungiParola(p, 77);
        p.append(vrx::CampoTesto("00:11:22:33:44", 16));
        vrx::AggiungiParola(p, 88);
        vrx::AggiungiParola(p, 99);
        return MessaggioRicevuto(2, p);
    }

    QByteArray Risposta() const
    {
        QByteArray p;
        vrx::AggiungiParola(p, static_cast<quint32>(nomiCamere.size()));
        vrx::AggiungiParola(p, 0);
        vrx::AggiungiParola(p, maschera);
        vrx::AggiungiParola(p, 0);
        vrx::AggiungiParola(p, 0);
        p.append(QByteArray(8, '\0'));
        for (int n = 0; n < 16; ++n)
            p.append(vrx::CampoTesto(n < nomiCamere.size() ? nomiCamere[n].toLatin1() : QByteArray(), 28));
        p.append(QByteArray(12, '\0'));
        p.append(vrx::CampoTesto("00:11:22:33:44", 16));
        p.append(vrx::CampoTesto(nomeUnita.toLatin1(), 32));
        vrx::AggiungiParola(p, 0);
        return MessaggioRicevuto(3, p, connessione);
    }

private:
    void Ascolta(const QString& indirizzo)
    {
        m_indirizzo = QHostAddress(indirizzo);
        m_ascoltoOk = m_server.listen(m_indirizzo, vrx::kPortaVRX) && m_udp.bind(m_indirizzo, vrx::kPortaVRX);
        if (!m_ascoltoOk) {
            m_server.close();
            m_udp.close();
        }
    }
    void Collega()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                m_tcp = s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Accoda(s->readAll(), true); });
            }
        });
        connect(&m_udp, &QUdpSocket::readyRead, this, [this] {
            while (m_udp.hasPendingDatagrams()) {
                QByteArray d(static_cast<int>(m_udp.pendingDatagramSize()), '\0');
                m_udp.readDatagram(d.data(), d.size(), &m_mittente, &m_portaMittente);
                Accoda(d, false);
            }
        });
    }
    void Accoda(const QByteArray& dati, bool tcp)
    {
        m_messaggi.push_back({dati, tcp});
        if (tcp && vrx::LeggiParola(dati, 24) == 1) {
            const int motivo = m_connessioni < rifiuti.size() ? rifiuti[m_connessioni] : -1;
            ++m_connessioni;
            InviaTcp(motivo >= 0 ? Rifiuto(static_cast<quint32>(motivo)) : Risposta());
        }
    }

    QHostAddress m_indirizzo;
    QTcpServer m_server;
    QUdpSocket m_udp;
    QPointer<QTcpSocket> m_tcp;
    QHostAddress m_mittente;
    quint16 m_portaMittente = 0;
    std::vector<Ricevuto> m_messaggi;
    std::size_t m_connessioni = 0;
    bool m_ascoltoOk = false;
};

} // namespace velkor::prova
