// A printer's device that takes nothing (a printer off-line, a line that
// blocks): a named pipe in a folder of the test, held open for reading by
// the test and filled up, so that a write to it waits until the test reads.
// The test can let it take what was written (Leggi), go away as a reader
// that ends (ChiudiLettore: a write then fails) and come back (Riapri).
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkor::prova {

class DispositivoFermo {
public:
    explicit DispositivoFermo(const QString& percorso) : m_percorso(percorso)
    {
        const QByteArray nome = percorso.toLocal8Bit();
        if (::mkfifo(nome.constData(), 0600) != 0)
            return;
        // Reader and writer in one: a writer's open finds a reader, and the
        // test fills the pipe itself.
        m_fd = ::open(nome.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0)
            return;
        ::fcntl(m_fd, F_SETPIPE_SZ, 4096);
        const QByteArray pieno(4096, '\0');
        for (;;) {
            const ssize_t n = ::write(m_fd, pieno.constData(), static_cast<size_t>(pieno.size()));
            if (n > 0)
                m_riempimento += n;
            else if (n < 0 && errno != EINTR)
                break;
        }
        if (errno != EAGAIN)
            ChiudiLettore();
    }
    ~DispositivoFermo() { ChiudiLettore(); }
    DispositivoFermo(const DispositivoFermo&) = delete;
    DispositivoFermo& operator=(const DispositivoFermo&) = delete;

    // The pipe is there, open and full.
    bool Valido() const { return m_fd >= 0 && m_riempimento > 0; }
    QString Percorso() const { return m_percorso; }

    // Reads what the pipe holds now, making room for the writer: every byte
    // written to the device so far, the filling left out.
    QByteArray Leggi()
    {
        char buffer[4096];
        ssize_t n = 0;
        while (m_fd >= 0 && ((n = ::read(m_fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))) {
            if (n < 0)
                continue;
            const qint64 scarto = std::min<qint64>(m_riempimento, n);
            m_riempimento -= scarto;
            m_letti.append(buffer + scarto, static_cast<qsizetype>(n - scarto));
        }
        return m_letti;
    }

    // The reader goes: a write to the device fails from now on.
    void ChiudiLettore()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // A reader again, once nobody holds the pipe (what it held is gone): the
    // device takes what is written whenever the test reads.
    bool Riapri()
    {
        ChiudiLettore();
        m_fd = ::open(m_percorso.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        m_riempimento = 0;
        m_letti.clear();
        return m_fd >= 0;
    }

private:
    QString m_percorso;
    int m_fd = -1;
    qint64 m_riempimento = 0;
    QByteArray m_letti;
};

} // namespace velkor::prova
