#include "console/base/db_server.h"

#include "common/formato.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"

namespace velkor {

QString PreparaDBServer(qint16 ServId)
{
    const qint16 id = (ServId < 1 || ServId > 99) ? qint16{1} : ServId;
    const QString nome = QStringLiteral("DBKord") + Format(id, QStringLiteral("00")) + QStringLiteral(".mdb");
    QString percorso = gPathDati + nome;
    try {
        // An existing file is found whatever the case of its name.
        percorso = CreaDatabaseDaSchema(gPathDati, nome, QStringLiteral("datatres"));
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error PreparaDBServer"));
    }
    return percorso;
}

} // namespace velkor
