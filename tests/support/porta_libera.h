// The loopback ports of the tests: free ones, never the same for two tests
// that run at once.
#pragma once

#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpServer>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace velkor::prova {

// The ports given to the test programs running now, across programs: each
// holds a lock on the byte of each of its ports in one file of the temporary
// folder, which the system lets go when the program ends, however it ends.
// -1 when the file cannot be opened.
inline int FilePorteDate()
{
    static const int file = [] {
        const QByteArray percorso = QDir(QDir::tempPath())
                                        .filePath(QStringLiteral("velkor-porte-prova-%1").arg(::getuid()))
                                        .toLocal8Bit();
        return ::open(percorso.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }();
    return file;
}

// Takes `porta` for this program (or, with `prendi` false, lets it go);
// false only when another program running now has it. Where the system
// cannot lock, each program knows only its own.
inline bool PrendiPorta(int porta, bool prendi = true)
{
    if (FilePorteDate() < 0)
        return true;
    struct flock blocco {};
    blocco.l_type = prendi ? F_WRLCK : F_UNLCK;
    blocco.l_whence = SEEK_SET;
    blocco.l_start = porta;
    blocco.l_len = 1;
    return ::fcntl(FilePorteDate(), F_OFD_SETLK, &blocco) == 0 || (errno != EAGAIN && errno != EACCES);
}

// A port nobody listens on at the moment, chosen at random from a band of
// its own: below the system's ephemeral ports (32768 up), which any
// program's socket bound without a port of its own may take between this
// choice and the listening, and keep the listener out for as long as it
// lasts; clear of the bands the system tests choose their consoles' ports
// from (1100 to 1499, 11500 up) and of the video recorders' port (8234).
// A port given to a test program is its own for as long as it runs: no
// other test program is given it meanwhile, even while it listens on none
// (between the choice and the listening, or while a server of the test is
// down and comes back on it), and the program itself is not given it again
// (a test that asks for two gets two).
inline int PortaLibera()
{
    constexpr int kInizio = 2048;
    constexpr int kFine = 8000;
    static QSet<int> dati;
    for (int tentativo = 0; tentativo < 10 * (kFine - kInizio); ++tentativo) {
        const int porta = QRandomGenerator::global()->bounded(kInizio, kFine);
        if (dati.contains(porta) || !PrendiPorta(porta))
            continue;
        QTcpServer s;
        if (s.listen(QHostAddress::Any, static_cast<quint16>(porta))) {
            dati.insert(porta);
            return porta;
        }
        PrendiPorta(porta, false);
    }
    return 0;
}

} // namespace velkor::prova
