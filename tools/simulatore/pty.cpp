#include "tools/simulatore/pty.h"

#include <QElapsedTimer>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace velkor::simulatore {

namespace {

bool Raw(int fd)
{
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

Pty::Pty(Modo modo)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return;
    const char* nome = nullptr;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || (nome = ::ptsname(master)) == nullptr) {
        ::close(master);
        return;
    }
    m_slave = QString::fromLocal8Bit(nome);
    // The slave is opened once to set raw mode; its settings stay with the
    // pair while the master is open, for every later opening of the slave.
    m_slaveTenuto = ::open(nome, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slaveTenuto < 0 || !Raw(master) || !Raw(m_slaveTenuto)) {
        if (m_slaveTenuto >= 0)
            ::close(m_slaveTenuto);
        m_slaveTenuto = -1;
        ::close(master);
        m_slave.clear();
        return;
    }
    if (modo == Modo::LiberaSlave) {
        ::close(m_slaveTenuto);
        m_slaveTenuto = -1;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    m_master = master;
}

Pty::~Pty()
{
    ChiudiMaster();
    if (m_slaveTenuto >= 0)
        ::close(m_slaveTenuto);
}

bool Pty::Scrivi(const QByteArray& dati)
{
    if (m_master < 0)
        return false;
    qsizetype scritti = 0;
    QElapsedTimer tempo;
    tempo.start();
    while (scritti < dati.size()) {
        const ssize_t n = ::write(m_master, dati.constData() + scritti, size_t(dati.size() - scritti));
        if (n > 0) {
            scritti += n;
            m_scritti += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (tempo.elapsed() > 2000)
            return false;
        pollfd p { m_master, POLLOUT, 0 };
        ::poll(&p, 1, 50);
    }
    return true;
}

QByteArray Pty::Leggi(int quanti, int msMax)
{
    QByteArray letti;
    if (m_master < 0)
        return letti;
    QElapsedTimer tempo;
    tempo.start();
    while (letti.size() < quanti && tempo.elapsed() < msMax) {
        pollfd p { m_master, POLLIN, 0 };
        if (::poll(&p, 1, 20) <= 0)
            continue;
        char buf[512];
        const ssize_t n = ::read(m_master, buf, std::min<qsizetype>(sizeof buf, quanti - letti.size()));
        if (n > 0)
            letti.append(buf, n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
    return letti;
}

QByteArray Pty::Disponibili()
{
    QByteArray letti;
    if (m_master < 0)
        return letti;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        letti.append(buf, n);
    }
    return letti;
}

bool Pty::Riattaccato() const
{
    if (m_master < 0)
        return true;
    pollfd p { m_master, POLLIN, 0 };
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP) != 0;
}

int Pty::InAttesaAlloSlave() const
{
    int n = 0;
    if (m_slaveTenuto < 0 || ::ioctl(m_slaveTenuto, FIONREAD, &n) != 0)
        return -1;
    return n;
}

bool Pty::AttendiAlloSlave(int quanti, int msMax) const
{
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
        const int n = InAttesaAlloSlave();
        if (n < 0)
            return false;
        if (n >= quanti)
            return true;
        if (tempo.elapsed() >= msMax)
            return false;
        ::usleep(200);
    }
}

void Pty::ChiudiMaster()
{
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
}

} // namespace velkor::simulatore
