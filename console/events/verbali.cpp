/*
 * Stores one operator report as a new row, opening the reports database for each call. Two kinds
 * of failure end in the same false result, both logged: an update that reports false, and an
 * exception thrown by a step around it.
 */
#include "console/events/verbali.h"

#include "common/errore.h"
#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "console/base/parametri.h"
#include "console/base/routine_comuni.h"
#include "console/events/orologio_eventi.h"

namespace velkor {

bool SaveVerbale(qint16 servId, qint16 codPeriferica, const QString& titolo1, const QString& titolo2,
                 const QString& verbale, const QString& operatore)
{
    try {
        Database db = Database::Apri(gPathDati, kFileVerbali);
        // Rows are only appended: none is read into memory.
        Recordset rs = db.Dynaset(QStringLiteral("Verbali"), QStringLiteral("0 = 1"));
        // One reading of the clock fills both fields; two readings around midnight could pair
        // 23:59:59 with the date of the following day.
        const QDateTime adesso = Adesso();
        rs.AddNew();
        rs.SetCampo(QStringLiteral("OraVerbale"), adesso.time());
        rs.SetCampo(QStringLiteral("DataVerbale"), adesso.date());
        rs.SetCampo(QStringLiteral("ServId"), servId);
        rs.SetCampo(QStringLiteral("CodPeriferica"), codPeriferica);
        rs.SetCampo(QStringLiteral("Titolo1"), titolo1);
        rs.SetCampo(QStringLiteral("Titolo2"), titolo2);
        rs.SetCampo(QStringLiteral("Operatore"), operatore);
        rs.SetCampo(QStringLiteral("Verbale"), verbale);
        // The result is held so that the database is closed before a refused update is logged.
        const bool salvato = UpdateRecordset(rs);
        db.Chiudi();
        if (!salvato)
            LogErrore(0, 0, 0, QStringLiteral("error SaveVerbale"));
        return salvato;
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error SaveVerbale"));
        return false;
    }
}

} // namespace velkor
