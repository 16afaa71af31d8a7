/*
 * Saves a list of strings as UTF-8 text, one per line, and reads it back, logging what was kept,
 * lost or left out. The two functions share no state, just the line format: a newline ends an
 * item, so an item must not contain one. The writer works through QSaveFile, which replaces the
 * target only on commit, and the reader passes each non-empty line to the caller's test.
 */
#include "console/events/righe_tenute.h"

#include "common/errore.h"
#include "common/registro_errori.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velkor {

bool ScriviRigheTenute(const QString& percorso, const QStringList& righe, const QString& procedura,
                       const QString& cosa, qint16 b)
{
    QSaveFile file(percorso);
    bool scritto = file.open(QIODevice::WriteOnly | QIODevice::Text);
    for (const QString& riga : righe)
        scritto = scritto && file.write((riga + QLatin1Char('\n')).toUtf8()) >= 0;
    // After a failed step the rest is skipped and commit is not reached, so a previous file keeps
    // its content. An empty list commits an empty file.
    scritto = scritto && file.commit();
    const QString nome = QFileInfo(percorso).fileName();
    if (scritto)
        LogErrore(0, b, 0,
                  QStringLiteral("%1: %2 %3 kept in %4 for the next start").arg(procedura).arg(righe.size()).arg(cosa, nome));
    else
        LogErrore(0, b, NumErrore::Generico,
                  QStringLiteral("error %1: %2 %3 lost, %4 cannot be written: %5")
                      .arg(procedura)
                      .arg(righe.size())
                      .arg(cosa, nome, file.errorString()));
    return scritto;
}

// As much of a line left out as the error log shows of it: enough to tell
// and mend it, its file going once every line in it is left out.
constexpr qsizetype kRigaNelLog = 200;

bool LeggiRigheTenute(const QString& percorso, QStringList& righe, const QString& procedura, qint16 b,
                      const std::function<bool(const QString&)>& leggibile)
{
    righe.clear();
    QFile file(percorso);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LogErrore(0, b, NumErrore::Generico,
                  QStringLiteral("error %1: %2: %3").arg(procedura, QFileInfo(percorso).fileName(), file.errorString()));
        return false;
    }
    // Empty lines are counted too, so the logged number matches the file: if the third line is
    // refused after an empty second one, the log says 3.
    for (qsizetype numero = 1; !file.atEnd(); ++numero) {
        QString riga = QString::fromUtf8(file.readLine());
        while (riga.endsWith(QLatin1Char('\n')) || riga.endsWith(QLatin1Char('\r')))
            riga.chop(1);
        if (riga.isEmpty())
            continue;
        if (leggibile(riga))
            righe << riga;
        else
            LogErrore(0, b, NumErrore::Generico,
                      QStringLiteral("error %1: line %2 of %3 unreadable, left out: %4")
                          .arg(procedura)
                          .arg(numero)
                          .arg(QFileInfo(percorso).fileName(), riga.left(kRigaNelLog)));
    }
    return true;
}

} // namespace velkor
