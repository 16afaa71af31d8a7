// A program run by a benchmark (the console, started as the system tests
// start it), read from outside through /proc.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace velkor::banco {

// A memory field of /proc/<pid>/status in kB: "VmRSS" (resident now) or
// "VmHWM" (peak resident); -1 when it cannot be read.
inline qint64 MemoriaKB(qint64 pid, const QByteArray& campo)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& riga : file.readAll().split('\n'))
        if (riga.startsWith(campo + ':'))
            return riga.mid(campo.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The processor time of a process so far, user and system, in seconds.
inline double TempoProcessore(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    // After the command name in brackets come the state (field 3), ...,
    // utime (field 14) and stime (field 15).
    const QList<QByteArray> campi = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (campi.size() < 13)
        return 0;
    return static_cast<double>(campi[11].toLongLong() + campi[12].toLongLong())
        / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace velkor::banco
