#include "common/db_server.h"

#include "common/formato.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"

namespace velkor {

QString NomeDbServer(qint16 ServId)
{
    return QStringLiteral("DBKord") + Format(ServId, QStringLiteral("00")) + QStringLiteral(".mdb");
}

QString CreaDatabaseServer(const QString& cartella, qint16 ServId, bool* creato)
{
    const QString nome = NomeDbServer(ServId);
    const bool esisteva = !Database::TrovaFile(cartella, nome).isEmpty();
    // An existing file is found whatever the case of its name.
    const QString percorso = CreaDatabaseDaSchema(cartella, nome, QStringLiteral("datatres"));
    if (creato)
        *creato = !esisteva;
    return percorso;
}

} // namespace velkor
