/*
 * Loads the numbered parameters into a table that starts at zero, and stores records with retries
 * on a lock. Errors are logged here and do not reach the caller, so start-up and record writers go
 * on after a failure.
 */
#include "console/base/parametri.h"

#include "common/errore.h"
#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"

namespace velkor {

Tabella1<int> gParametri(kNumParametri);

namespace {
constexpr int kDefaultIntervalloEsclusioni = 10000; // parameter 11
constexpr int kDefaultMezzoIntervalloZone = 60000;  // parameter 12
constexpr int kTentativiAggiornamento = 20;
} // namespace

int Parametro(int n)
{
    return gParametri.Valido(n) ? gParametri[n] : 0;
}

void ResetParametri()
{
    gParametri = Tabella1<int>(kNumParametri);
}

void LoadParametri()
{
    int righe = 0;
    int numeroErrore = 0;
    bool errore = false;
    ResetParametri();
    try {
        Database db = Database::Apri(gPathApp, QStringLiteral("cfg.MDB"));
        Recordset rs = db.SnapshotTabella(QStringLiteral("Parametri"));
        if (rs.Eof()) {
            LogErrore(0, 0, 0, QStringLiteral("Config.mdb empty!"));
        } else {
            while (!rs.Eof()) {
                const int id = rs.Intero(QStringLiteral("id"));
                // Rows with an id outside 1..20 are skipped and not counted, so they also lead to
                // the log entry at the end.
                if (id >= 1 && id <= kNumParametri) {
                    gParametri[id] = rs.Intero(QStringLiteral("valore"));
                    ++righe;
                }
                rs.MoveNext();
            }
        }
    } catch (const std::exception& e) {
        errore = true;
        numeroErrore = NumeroDi(e);
    }
    // Runs after a failed load too, so 11 and 12 are never left at 0; a stored 0 also counts as
    // not set.
    if (gParametri[11] == 0)
        gParametri[11] = kDefaultIntervalloEsclusioni;
    if (gParametri[12] == 0)
        gParametri[12] = kDefaultMezzoIntervalloZone;
    // With 19 usable rows the error is logged, yet the 19 values stay in use.
    if (errore || righe != kNumParametri)
        LogErrore(0, 0, numeroErrore, QStringLiteral("Error loading Parametri"));
}

bool UpdateRecordset(Aggiornabile& rs)
{
    int fallimenti = 0;
    for (;;) {
        try {
            rs.Update();
            // A single failed try before success goes unlogged; from two on, the recovery is
            // noted.
            if (fallimenti >= 2)
                LogErrore(0, 0, 0, QStringLiteral("error corretto"));
            return true;
        } catch (const std::exception& e) {
            ++fallimenti;
            const int numero = NumeroDi(e);
            // Only a lock is worth another try. The 20th failure, or the first of any other kind,
            // falls through to the log and false.
            if (numero == NumErrore::RecordBloccato && fallimenti < kTentativiAggiornamento)
                continue;
            LogErrore(0, 0, numero, QStringLiteral("error UpdateRecordset"));
            return false;
        }
    }
}

} // namespace velkor
