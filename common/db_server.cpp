#include "common/db_server.h"

#include "common/formato.h"
#include "common/platform/schema.h"

namespace velkor {

QString NomeDbServer(qint16 ServId)
{
    return QStringLiteral("DBKord") + Format(ServId, QStringLiteral("00")) + QStringLiteral(".mdb");
}

QString CreaDatabaseServer(const QString& cartella, qint16 ServId, bool* creato)
{
    // An existing file is found whatever the case of its name.
    return CreaDatabaseDaSchema(cartella, NomeDbServer(ServId), QStringLiteral("datatres"), creato);
}

} // namespace velkor
