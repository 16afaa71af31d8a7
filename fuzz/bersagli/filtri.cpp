// The operator filters of cfg.MDB: six texts of the input (split at line
// feeds) put into the filter columns of the first row of table config, then
// the filter table loaded from them.
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "console/events/filtri.h"
#include "fuzz/supporto/ambiente_fuzz.h"

#include <QStringList>

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    static Database cfg = [] {
        CreaDatabaseDaSchema(fuzz::Cartella(), kFileCfg);
        Filtri predefiniti;
        ResetFiltri(predefiniti);
        SetFiltri(predefiniti);
        Database db = Database::Apri(fuzz::Cartella(), kFileCfg);
        // The target rewrites the row once an input: without this every
        // commit waits for the disk, and on a busy machine one wait can pass
        // the one-second limit of an input. Only this connection's writes are
        // affected; the reader under test opens its own.
        db.Execute(QStringLiteral("PRAGMA synchronous = OFF"));
        return db;
    }();
    QStringList testi = fuzz::TestoLatin1(dati, dimensione).split(QLatin1Char('\n'));
    while (testi.size() < 6)
        testi << QString();
    // The columns hold 200 characters.
    for (QString& t : testi)
        t.truncate(200);
    cfg.Execute(QStringLiteral("UPDATE config SET AttivaEv = ?, BeepEv = ?, MessEv = ?, StampaEv = ?, SuonoEv = ?, "
                               "RipetiSuono = ?"),
                {testi[0], testi[1], testi[2], testi[3], testi[4], testi[5]});
    Filtri t;
    LoadFiltri(t);
    return 0;
}
