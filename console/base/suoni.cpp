#include "console/base/suoni.h"

#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"

namespace velkor {

Tabella1<QString> gNomiSuoni(kNumSuoni);
Tabella1<QString> gFileSuoni(kNumSuoni);
Tabella1<qint16> gTipiSuoni(kNumSuoni);

void ResetSuoni()
{
    for (int n = 1; n <= kNumSuoni; ++n) {
        gNomiSuoni[n] = QStringLiteral("Sounds") + Str(n);
        gFileSuoni[n] = QString();
        gTipiSuoni[n] = 0;
    }
}

void LoadSuoni()
{
    ResetSuoni();
    try {
        Database db = Database::Apri(gPathApp, QStringLiteral("suoni.MDB"));
        Recordset rs = db.SnapshotTabella(QStringLiteral("Suoni"));
        for (int n = 1; n <= kNumSuoni && !rs.Eof(); ++n, rs.MoveNext()) {
            if (!rs.IsNull(QStringLiteral("DescrSuono")))
                gNomiSuoni[n] = rs.Testo(QStringLiteral("DescrSuono"));
            if (!rs.IsNull(QStringLiteral("FileSuono")))
                gFileSuoni[n] = rs.Testo(QStringLiteral("FileSuono"));
            if (!rs.IsNull(QStringLiteral("TipoSuono")))
                gTipiSuoni[n] = static_cast<qint16>(rs.Intero(QStringLiteral("TipoSuono")));
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error LoadSuoni"));
    }
}

} // namespace velkor
