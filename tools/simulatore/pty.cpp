#include "tools/simulatore/pty.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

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

// True when a serial lock file of a running program names the device `nome`
// ("/dev/pts/4" is locked by "LCK..pts_4"), in any of the folders the serial
// layer keeps its locks in. A lock whose program has ended (one that never
// closed its port) is stale: the serial layer takes the device all the same.
bool DispositivoBloccato(const char* nome)
{
    QString file = QString::fromLocal8Bit(nome);
    file.remove(0, file.indexOf(QLatin1String("/dev/")) == 0 ? 5 : 0);
    file = QStringLiteral("LCK..") + file.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QStringList cartelle{QStringLiteral("/var/lock"),       QStringLiteral("/etc/locks"),
                               QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"),
                               QStringLiteral("/tmp"),             QStringLiteral("/var/tmp"),
                               QStringLiteral("/var/lock/lockdev"), QStringLiteral("/run/lock"),
                               QDir::tempPath()};
    return std::any_of(cartelle.begin(), cartelle.end(), [&](const QString& cartella) {
        QFile blocco(QDir(cartella).filePath(file));
        if (!blocco.open(QIODevice::ReadOnly))
            return false;
        // The lock's first line is the process id of its program.
        bool ok = false;
        const qint64 pid = blocco.readLine().trimmed().toLongLong(&ok);
        return ok && pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
    });
}

} // namespace

Pty::Pty(Modo modo)
{
    // The serial layer locks a device with a file named after it, taken before
    // it opens the device and removed after it closes it: a program that has
    // just closed its pseudo-terminal has freed the number but may not have
    // removed its lock yet, and the system hands out the lowest free number
    // first. A pair whose device is still locked is kept open aside, so that
    // the next pair gets another number, and closed once one is found.
    std::vector<int> scartati;
    int master = -1;
    const char* nome = nullptr;
    for (int tentativo = 0; tentativo < 16 && master < 0; ++tentativo) {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0)
            break;
        if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || (nome = ::ptsname(master)) == nullptr) {
            ::close(master);
            master = -1;
            break;
        }
        if (DispositivoBloccato(nome)) {
            scartati.push_back(master);
            master = -1;
        }
    }
    for (int fd : scartati)
        ::close(fd);
    if (master < 0)
        return;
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
