// Table config of the configuration database cfg.MDB. Its first row keeps the
// console's settings, each owner in columns of its own: the print layout in
// Options, the printer of each print destination in Stampa1..Stampa4, the
// operator filters, the automatic archive settings, the icon size. Its second
// and third rows hold only Options: the print font name and size. Rows are
// taken in their stored order.
#pragma once

#include "common/platform/database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace velkor {

inline const QString kFileCfg = QStringLiteral("cfg.MDB");
inline const QString kTabellaConfig = QStringLiteral("config");

// A read-only copy of every row of config in `cartella`'s cfg.MDB. Throws
// Errore (3024 no database, 3078 no table).
Recordset SnapshotConfig(const QString& cartella);

// Writes the values (column, value) into the first row of config, adding the
// row when the table is empty; the other columns keep what they hold. Throws
// Errore: 3265 for a missing column, 3163 for a text wider than its column.
void ScriviPrimaRigaConfig(const QString& cartella, const QList<QPair<QString, QVariant>>& valori);

// Adds to config, in place, each column (name, SQL type) that it lacks.
// Returns true when a column was added.
bool AggiungiColonneConfig(Database& db, const QList<QPair<QString, QString>>& colonne);

} // namespace velkor
