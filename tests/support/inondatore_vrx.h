// A video recorder that floods the console on loopback. It listens at a
// loopback address of its own (a free one, found by binding), port 8234, and
// on every TCP connection sends `apertura` once and then `ripetuto` again and
// again, as fast as the connection takes it, until the console closes the
// connection, `maxByte` bytes in all are sent or it is stopped; then it waits
// for the next connection. It reads and drops what the console sends, unless
// it is deaf: then it reads nothing, and its receive buffer is kept small.
// It runs on a thread of its own, so that it floods at loopback speed however
// busy the console's event loop is. Made paused, it accepts connections and
// sends nothing until Riprendi.
#pragma once

#include "tests/support/simulatore_vrx.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace velkor::prova {

// The floods of a recorder: what it sends once on a connection, what it then
// repeats, and whether it reads what the console sends.
struct FlussoVRX {
    const char* nome;
    QByteArray apertura;
    QByteArray ripetuto;
    bool sordo = false;
};

// A connection reply naming no camera.
inline QByteArray RispostaSenzaCamere()
{
    return SimulatoreVRX::MessaggioRicevuto(3, QByteArray(572, '\0'));
}

enum class InondazioneVRX {
    ImmaginiCamera1,     // pictures of camera 1, one shown camera
    ImmaginiCamera0,     // pictures of camera 0, dropped
    LunghezzeCorte,      // headers with the length words 0, 1, 2 and 3
    RifiutiSenzaLeggere, // rejects of every reason, from a recorder that never reads
};

inline FlussoVRX Flusso(InondazioneVRX tipo)
{
    switch (tipo) {
    case InondazioneVRX::ImmaginiCamera1:
        return {"pictures of camera 1", RispostaSenzaCamere(),
                SimulatoreVRX::Immagine(1, SimulatoreVRX::Jpeg(Qt::blue)), false};
    case InondazioneVRX::ImmaginiCamera0:
        return {"pictures of camera 0", RispostaSenzaCamere(), SimulatoreVRX::Immagine(0, {}), false};
    case InondazioneVRX::LunghezzeCorte: {
        QByteArray m;
        for (quint32 lunghezza = 0; lunghezza < 4; ++lunghezza) {
            QByteArray h = SimulatoreVRX::MessaggioRicevuto(10, {});
            QByteArray w;
            vrx::AggiungiParola(w, lunghezza);
            m += h.replace(4, 4, w);
        }
        return {"length words 0-3", RispostaSenzaCamere(), m, false};
    }
    case InondazioneVRX::RifiutiSenzaLeggere:
        break;
    }
    QByteArray rifiuti;
    for (quint32 motivo : {2u, 3u, 4u, 1u, 0u, 42u})
        rifiuti += SimulatoreVRX::Rifiuto(motivo);
    return {"rejects, never reading", {}, rifiuti, true};
}

class InondatoreVRX {
public:
    InondatoreVRX(const FlussoVRX& flusso, qint64 maxByte, bool inPausa = false)
        : InondatoreVRX(flusso.apertura, flusso.ripetuto, flusso.sordo, maxByte, inPausa)
    {
    }
    InondatoreVRX(const QByteArray& apertura, const QByteArray& ripetuto, bool sordo, qint64 maxByte,
                  bool inPausa = false)
        : m_apertura(apertura), m_sordo(sordo), m_maxByte(maxByte), m_inPausa(inPausa)
    {
        // The repeated part in blocks of about 64 kB: fewer calls to send.
        if (!ripetuto.isEmpty())
            while (m_blocco.size() < 64 * 1024)
                m_blocco += ripetuto;
        for (int tentativo = 0; tentativo < 50 && m_ascolto < 0; ++tentativo) {
            // 127.x.y.z outside 127.0.0.0/24, where tests keep fixed addresses.
            QRandomGenerator* g = QRandomGenerator::global();
            const quint32 a = (127u << 24) | (g->bounded(1u, 255u) << 16) | (g->bounded(0u, 256u) << 8)
                | g->bounded(1u, 255u);
            // Not blocking: a connection the console gives up between the
            // poll and the accept must not hold the accept.
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            const int uno = 1;
            ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
            if (m_sordo) {
                // Inherited by the accepted connections.
                const int piccolo = 2048;
                ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &piccolo, sizeof piccolo);
            }
            sockaddr_in indirizzo{};
            indirizzo.sin_family = AF_INET;
            indirizzo.sin_port = htons(8234);
            indirizzo.sin_addr.s_addr = htonl(a);
            if (::bind(s, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) == 0 && ::listen(s, 4) == 0) {
                m_ascolto = s;
                m_indirizzo = QStringLiteral("127.%1.%2.%3").arg((a >> 16) & 255).arg((a >> 8) & 255).arg(a & 255);
            } else {
                ::close(s);
            }
        }
        if (m_ascolto >= 0)
            m_filo = std::thread([this] { Servi(); });
    }
    ~InondatoreVRX()
    {
        Ferma();
        if (m_filo.joinable())
            m_filo.join();
        if (m_ascolto >= 0)
            ::close(m_ascolto);
    }
    InondatoreVRX(const InondatoreVRX&) = delete;
    InondatoreVRX& operator=(const InondatoreVRX&) = delete;

    bool InAscolto() const { return m_ascolto >= 0; }
    QString Indirizzo() const { return m_indirizzo; }
    int Connessioni() const { return m_connessioni; }
    qint64 Inviati() const { return m_inviati; }
    void Ferma() { m_fermo = true; }
    void Riprendi() { m_inPausa = false; }

private:
    // Waits up to 100 ms for `eventi` on `s`; false when stopped or when
    // the connection is gone.
    bool Attendi(int s, short eventi)
    {
        pollfd p{s, eventi, 0};
        ::poll(&p, 1, 100);
        return !m_fermo && !(p.revents & (POLLHUP | POLLERR | POLLNVAL));
    }

    void Servi()
    {
        while (!m_fermo) {
            if (!Attendi(m_ascolto, POLLIN))
                break;
            const int c = ::accept4(m_ascolto, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (c < 0)
                continue;
            ++m_connessioni;
            Inonda(c);
            ::close(c);
        }
    }

    // One connection: the opening, then the repeated part, until the console
    // closes it, the bytes are all sent or the flooder is stopped.
    void Inonda(int c)
    {
        QByteArray daInviare = m_apertura;
        qsizetype posizione = 0;
        char scarto[4096];
        while (!m_fermo) {
            if (!m_sordo) {
                const ssize_t letti = ::recv(c, scarto, sizeof scarto, MSG_DONTWAIT);
                if (letti == 0)
                    return; // closed by the console
            }
            if (m_inPausa) {
                if (!Attendi(c, m_sordo ? 0 : POLLIN))
                    return;
                continue;
            }
            if (posizione == daInviare.size()) {
                daInviare = m_blocco;
                posizione = 0;
            }
            const qint64 quanti = std::min<qint64>(daInviare.size() - posizione, m_maxByte - m_inviati);
            if (quanti <= 0) {
                // Nothing more to send: the connection stays open.
                if (!Attendi(c, m_sordo ? 0 : POLLIN))
                    return;
                continue;
            }
            const ssize_t scritti = ::send(c, daInviare.constData() + posizione, static_cast<size_t>(quanti),
                                           MSG_NOSIGNAL | MSG_DONTWAIT);
            if (scritti > 0) {
                posizione += scritti;
                m_inviati += scritti;
            } else if (scritti < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!Attendi(c, m_sordo ? POLLOUT : POLLOUT | POLLIN))
                    return;
            } else {
                return; // the connection is gone
            }
        }
    }

    QByteArray m_apertura;
    QByteArray m_blocco;
    bool m_sordo = false;
    qint64 m_maxByte = 0;
    int m_ascolto = -1;
    QString m_indirizzo;
    std::atomic<int> m_connessioni{0};
    std::atomic<qint64> m_inviati{0};
    std::atomic<bool> m_fermo{false};
    std::atomic<bool> m_inPausa{false};
    std::thread m_filo;
};

} // namespace velkor::prova
