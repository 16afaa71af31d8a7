/*
 * Reads porte.ini afresh on each call and returns its usable lines as pairs, keeping duplicate
 * names for the caller to settle.
 */
#include "common/platform/porte_ini.h"

#include <QDir>
#include <QFile>

namespace velkor {

QList<QPair<QString, QString>> VociPorteIni(const QString& cartella)
{
    QList<QPair<QString, QString>> voci;
    const QDir dir(cartella.isEmpty() ? QDir::currentPath() : cartella);
    QFile file(dir.filePath(QStringLiteral("porte.ini")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return voci;
    const QStringList righe = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString riga : righe) {
        // trimmed() does not count a byte order mark as white space; left in, it would hide a
        // leading '#'.
        riga.remove(QChar(0xFEFF));
        riga = riga.trimmed();
        if (riga.isEmpty() || riga.startsWith(u'#') || riga.startsWith(u';') || riga.startsWith(u'['))
            continue;
        const qsizetype uguale = riga.indexOf(u'=');
        if (uguale <= 0)
            continue;
        const QString nome = riga.left(uguale).trimmed();
        // Only the first "=" splits the line: "1=/dev/a=b" gives the device "/dev/a=b".
        const QString dispositivo = riga.mid(uguale + 1).trimmed();
        if (!nome.isEmpty() && !dispositivo.isEmpty())
            voci.append({nome, dispositivo});
    }
    return voci;
}

} // namespace velkor
