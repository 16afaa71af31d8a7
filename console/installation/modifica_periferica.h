// The modification stamp of every peripheral: table Periferiche of
// "Modifica.mdb" in the data folder, one row per (ServId, codPeriferica) of
// any server. A console compares stamps to learn cheaply whether its copy of a
// peripheral is current.
#pragma once

#include "common/platform/database.h"
#include "console/installation/periferica.h"

#include <QString>

namespace velkor {

inline const QString kFileModifica = QStringLiteral("Modifica.mdb");
// The stamp of a peripheral that has no row (or a Null stamp) in Modifica.mdb.
inline const QString kModificaSconosciuta = QStringLiteral("11:11:1100000000");

// Reads the stamp of (ServId, CodPeriferica) into rec.UltimaModifica.
// Logs "errore LoadModificaPeriferica".
void LoadModificaPeriferica(qint16 ServId, qint16 CodPeriferica, TPeriferica& rec);
// The same on a record set of the stamp table that the caller holds open.
// Logs "errore ReadModificaPeriferica".
void ReadModificaPeriferica(Recordset& rs, qint16 ServId, qint16 CodPeriferica, TPeriferica& rec);
// Writes the stamp row of rec; with nuovoStamp not 0 a new stamp is taken
// from the clock first (into rec as well). Logs "error SaveModificaPeriferica".
void SaveModificaPeriferica(TPeriferica& rec, qint16 nuovoStamp);

} // namespace velkor
