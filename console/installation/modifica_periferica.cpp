/*
 * Reads and writes the modification stamp of a peripheral in Modifica.mdb, moving it between the
 * table row and rec.UltimaModifica. LoadModificaPeriferica opens the database and hands its record
 * set to ReadModificaPeriferica, which callers with an open set can use directly.
 * SaveModificaPeriferica adds or edits the row and, when the stamp column proves too narrow,
 * widens it and starts over. Exceptions derived from std::exception end in a log line here, so
 * callers see a failure only in the log.
 */
#include "console/installation/modifica_periferica.h"

#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/parametri.h"
#include "console/events/data_ora_evento.h"
#include "console/installation/database_installazione.h"


namespace velkor {

namespace {

Criterio CriterioStamp(qint16 ServId, qint16 CodPeriferica)
{
    return Criterio().Eq(QStringLiteral("ServId"), ServId).Eq(QStringLiteral("codPeriferica"), CodPeriferica);
}

// An older stamp column too narrow for the 16 characters of a stamp is made
// TEXT(50) in place, keeping every stamp it holds: the new column is filled
// from the old one before the old one is dropped.
void AllargaColonnaStamp(Database& db)
{
    // The order matters: the last statement can reuse the old column name only because the one
    // before it has dropped that column.
    const QStringList istruzioni = {
        QStringLiteral("ALTER TABLE Periferiche ADD COLUMN UltimaModifica_larga TEXT(50)"),
        QStringLiteral("UPDATE Periferiche SET UltimaModifica_larga = UltimaModifica"),
        QStringLiteral("ALTER TABLE Periferiche DROP COLUMN UltimaModifica"),
        QStringLiteral("ALTER TABLE Periferiche RENAME COLUMN UltimaModifica_larga TO UltimaModifica"),
    };
    // All four statements stand or fall together. On a failure the table goes back to its old
    // column, and the exception travels on to the caller's log.
    db.BeginTrans();
    try {
        for (const QString& sql : istruzioni)
            db.Execute(sql);
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

} // namespace

// The unknown stamp is set first, so a missing row, a Null field or a failed read all leave
// kModificaSconosciuta and not an older value of rec.
void ReadModificaPeriferica(Recordset& rs, qint16 ServId, qint16 CodPeriferica, TPeriferica& rec)
{
    rec.UltimaModifica = kModificaSconosciuta;
    try {
        rs.FindFirst(CriterioStamp(ServId, CodPeriferica));
        if (!rs.NoMatch())
            LeggiSeNonNull(rs, QStringLiteral("UltimaModifica"), rec.UltimaModifica);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore ReadModificaPeriferica"));
    }
}

void LoadModificaPeriferica(qint16 ServId, qint16 CodPeriferica, TPeriferica& rec)
{
    // Set here as well, because ReadModificaPeriferica is not reached when opening the database or
    // the query fails.
    rec.UltimaModifica = kModificaSconosciuta;
    try {
        Database db = ApriDBDati(kFileModifica);
        Recordset rs = db.Snapshot(QStringLiteral("SELECT * FROM Periferiche WHERE ServId = ? AND codPeriferica = ?"),
                                   {ServId, CodPeriferica});
        ReadModificaPeriferica(rs, ServId, CodPeriferica, rec);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore LoadModificaPeriferica"));
    }
}

void SaveModificaPeriferica(TPeriferica& rec, qint16 nuovoStamp)
{
    bool allargata = false;
    // Runs at most twice: the second round comes only after the column has been widened, and
    // allargata turns a second field-too-small error into an ordinary logged failure.
    for (;;) {
        try {
            Database db = ApriDBDati(kFileModifica);
            Recordset rs = db.Dynaset(QStringLiteral("Periferiche"), QStringLiteral("ServId = ? AND codPeriferica = ?"),
                                      {rec.ServId, rec.CodPeriferica});
            if (rs.RecordCount() == 0) {
                rs.AddNew();
            } else {
                rs.FindFirst(CriterioStamp(rec.ServId, rec.CodPeriferica));
                if (rs.NoMatch())
                    rs.AddNew();
                else
                    rs.Edit();
            }
            if (nuovoStamp != 0)
                rec.UltimaModifica = GetDataOra();
            try {
                rs.SetCampo(QStringLiteral("ServId"), rec.ServId);
                rs.SetCampo(QStringLiteral("codPeriferica"), rec.CodPeriferica);
                rs.SetCampo(QStringLiteral("UltimaModifica"), rec.UltimaModifica);
            } catch (const Errore& e) {
                if (e.numero() != NumErrore::CampoTroppoPiccolo || allargata)
                    throw;
                allargata = true;
                // The record set is closed before the table it reads is altered. The next round
                // opens both database and set again, so it sees the wider column.
                rs.Chiudi();
                AllargaColonnaStamp(db);
                nuovoStamp = 0; // the stamp is already taken
                continue;
            }
            // Outside the inner try, so an error raised by the update itself is logged and not
            // answered with a widening.
            UpdateRecordset(rs);
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("error SaveModificaPeriferica"));
        }
        return;
    }
}

} // namespace velkor
