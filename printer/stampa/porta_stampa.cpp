#include "printer/stampa/porta_stampa.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <set>
#include <thread>
#include <unistd.h>

namespace velkor {

namespace {
// How long the end of the component waits for the writer before leaving it.
constexpr int kAttesaFineMs = 1000;
} // namespace

// What the port and its writer share. The writer thread keeps it alive, so
// that a writer still held by a device can be left behind safely.
struct PortaStampa::Stato {
    struct Comando {
        int fd = -1;
        qint64 lavoro = 0;
        QByteArray dati;
        bool chiudi = false;
    };

    std::mutex mutex;
    std::condition_variable cambiato;
    std::deque<Comando> coda;
    bool lavorando = false;
    bool fermo = false;
    bool finito = false;
    QStringList errori;
    // Jobs end in the order they were opened: every job up to this one has
    // ended (its device closed), written whole unless it is among `persi`.
    qint64 ultimoFinito = 0;
    std::set<qint64> persi;
    std::thread scrittore;

    void Esegui()
    {
        // The console's signals are taken by its own thread; a device whose
        // reader has gone (a pipe) fails the write with EPIPE instead of
        // ending the program.
        sigset_t tutti;
        sigfillset(&tutti);
        pthread_sigmask(SIG_BLOCK, &tutti, nullptr);
        qint64 lavoroGuasto = 0; // a job whose device failed: the rest of it is dropped
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            cambiato.wait(lock, [this] { return fermo || !coda.empty(); });
            if (fermo)
                break;
            Comando c = std::move(coda.front());
            coda.pop_front();
            lavorando = true;
            lock.unlock();
            QString errore;
            if (c.chiudi)
                ::close(c.fd);
            else if (c.lavoro != lavoroGuasto && !ScriviTutto(c.fd, c.dati, errore))
                lavoroGuasto = c.lavoro;
            lock.lock();
            lavorando = false;
            if (!errore.isEmpty()) {
                errori.append(errore);
                persi.insert(c.lavoro);
            }
            if (c.chiudi)
                ultimoFinito = c.lavoro;
            cambiato.notify_all();
        }
        // Stopped: the jobs still waiting are dropped, their devices closed.
        for (const Comando& c : coda) {
            persi.insert(c.lavoro);
            if (c.chiudi)
                ::close(c.fd);
        }
        coda.clear();
        finito = true;
        cambiato.notify_all();
    }

    static bool ScriviTutto(int fd, const QByteArray& dati, QString& errore)
    {
        qsizetype scritti = 0;
        while (scritti < dati.size()) {
            const ssize_t n = ::write(fd, dati.constData() + scritti, static_cast<size_t>(dati.size() - scritti));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const int numero = n < 0 ? errno : EIO;
                if (numero == EPIPE)
                    ScartaSigpipe();
                errore = QString::fromLocal8Bit(std::strerror(numero));
                return false;
            }
            scritti += n;
        }
        return true;
    }

    // The SIGPIPE the failed write raised on this thread, taken off.
    static void ScartaSigpipe()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        const timespec subito{};
        while (sigtimedwait(&pipe, nullptr, &subito) == SIGPIPE) {
        }
    }
};

PortaStampa::PortaStampa()
    : m_stato(std::make_shared<Stato>())
{
    std::shared_ptr<Stato> stato = m_stato;
    m_stato->scrittore = std::thread([stato] { stato->Esegui(); });
}

PortaStampa::~PortaStampa()
{
    Chiudi();
    AttendiScrittura(kAttesaFineMs);
    bool finito;
    {
        std::unique_lock<std::mutex> lock(m_stato->mutex);
        m_stato->fermo = true;
        m_stato->cambiato.notify_all();
        finito = m_stato->cambiato.wait_for(lock, std::chrono::milliseconds(kAttesaFineMs),
                                            [this] { return m_stato->finito; });
    }
    // A writer still held by its device is left to finish on its own.
    if (finito)
        m_stato->scrittore.join();
    else
        m_stato->scrittore.detach();
}

bool PortaStampa::Apri(const QString& dispositivo, QString& errore)
{
    if (m_fd >= 0) {
        errore = QStringLiteral("port already in use");
        return false;
    }
    // Opened without waiting (a device that is not ready must not hold up the
    // open); the writer's writes then wait for the device.
    const QByteArray percorso = dispositivo.toLocal8Bit();
    const int fd = ::open(percorso.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        errore = QStringLiteral("%1: %2").arg(dispositivo, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const int flag = ::fcntl(fd, F_GETFL);
    if (flag >= 0)
        ::fcntl(fd, F_SETFL, flag & ~O_NONBLOCK);
    m_fd = fd;
    ++m_ultimoLavoro;
    return true;
}

void PortaStampa::Scrivi(const QByteArray& dati)
{
    if (m_fd < 0 || dati.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_stato->mutex);
    // Consecutive pieces of one job travel together.
    if (!m_stato->coda.empty() && m_stato->coda.back().lavoro == m_ultimoLavoro && !m_stato->coda.back().chiudi)
        m_stato->coda.back().dati += dati;
    else
        m_stato->coda.push_back({m_fd, m_ultimoLavoro, dati, false});
    m_stato->cambiato.notify_all();
}

void PortaStampa::Chiudi()
{
    if (m_fd < 0)
        return;
    std::lock_guard<std::mutex> lock(m_stato->mutex);
    m_stato->coda.push_back({m_fd, m_ultimoLavoro, QByteArray(), true});
    m_stato->cambiato.notify_all();
    m_fd = -1;
}

QStringList PortaStampa::ErroriScrittura()
{
    std::lock_guard<std::mutex> lock(m_stato->mutex);
    QStringList errori;
    errori.swap(m_stato->errori);
    return errori;
}

bool PortaStampa::AttendiScrittura(int ms)
{
    std::unique_lock<std::mutex> lock(m_stato->mutex);
    return m_stato->cambiato.wait_for(lock, std::chrono::milliseconds(ms),
                                      [this] { return m_stato->finito || (m_stato->coda.empty() && !m_stato->lavorando); });
}

PortaStampa::EsitoLavoro PortaStampa::Esito(qint64 lavoro, int ms)
{
    std::unique_lock<std::mutex> lock(m_stato->mutex);
    Stato& s = *m_stato;
    s.cambiato.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)),
                        [&] { return s.finito || s.ultimoFinito >= lavoro; });
    if (s.persi.erase(lavoro) > 0)
        return EsitoLavoro::Perso;
    if (s.ultimoFinito >= lavoro)
        return EsitoLavoro::Scritto;
    return s.finito ? EsitoLavoro::Perso : EsitoLavoro::InCorso;
}

} // namespace velkor
