// Operator reports: the text an operator writes about an event while
// acknowledging it, kept one row each in table "Verbali" of "Reports.mdb" in
// the data folder, with the moment of saving, the unit, the two heading lines
// of the acknowledgement window and the operator's code.
#pragma once

#include <QString>

namespace velkor {

inline const QString kFileVerbali = QStringLiteral("Reports.mdb");

// Appends one report row, time and date of now. Returns false when the row
// could not be stored (no database, no table, a lock that did not clear, a
// text too wide): the failure is logged as "error SaveVerbale" and the caller
// keeps the text so that the operator can try again.
bool SaveVerbale(qint16 servId, qint16 codPeriferica, const QString& titolo1, const QString& titolo2,
                 const QString& verbale, const QString& operatore);

} // namespace velkor
