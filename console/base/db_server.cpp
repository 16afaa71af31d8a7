/*
 * Builds the database path first and then lets CreaDatabaseServer replace it, so that a
 * std::exception there still leaves a path to return. ServId 0 and 100 both lead to server 1.
 */
#include "console/base/db_server.h"

#include "common/db_server.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"

namespace velkor {

QString PreparaDBServer(qint16 ServId)
{
    const qint16 id = (ServId < 1 || ServId > 99) ? qint16{1} : ServId;
    QString percorso = gPathDati + NomeDbServer(id);
    try {
        percorso = CreaDatabaseServer(gPathDati, id);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error PreparaDBServer"));
    }
    return percorso;
}

} // namespace velkor
