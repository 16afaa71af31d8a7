/*
 * Remembers in a static set the names already logged, so repeated requests for one window add no
 * further lines.
 */
#include "console/base/errori_trappati.h"

#include "common/registro_errori.h"

#include <QSet>

namespace velkor {

bool FinestraNonDisponibile(const QString& nome)
{
    static QSet<QString> segnalate;
    if (!segnalate.contains(nome)) {
        segnalate.insert(nome);
        LogErrore(0, 0, 0, nome + QStringLiteral(": not available"));
    }
    return false;
}

} // namespace velkor
