// Sensor records in table Sensori of a server's installation database: every
// own sensor, auxiliary input, slot input, analogue-line sensor and type-11
// zone element, addressed by (CodPeriferica, Slot, Linea, Modulo, NumSensore);
// and the deletion of type-11 zones from table Zone.
#pragma once

#include "common/platform/database.h"
#include "console/installation/periferica.h"

namespace velkor {

// Copies the fields of the current row into `sensore` (NumSensore untouched).
// A Null column keeps the field; a sector outside 1..32 or a zone outside
// 1..99 reads as 1; placement n+1 is read only after placement n.
void ReadSensore(TSensore& sensore, const Recordset& rs);
// Writes one row (edited when the row exists, added otherwise) through a
// dynaset of Sensori. Logs "error SaveSensore".
void WriteSensore(Recordset& rs, qint16 CodPeriferica, qint16 numero, qint16 slot, qint16 linea, qint16 modulo,
                  const TSensore& sensore);
// Own sensors, slot inputs and analogue-line sensors of a peripheral (rows
// with Slot >= 0). Logs "error LoadSensori".
void LoadSensori(Database& db, qint16 CodPeriferica, TPeriferica& rec);
// Elements of the type-11 zones (rows with Slot < 0, zone = -Slot).
// Logs "error LoadElementi".
void LoadElementi(Database& db, qint16 CodPeriferica, TPeriferica& rec);
// Writes every entry 1..conta that is not free, under the given address.
// Logs "error SaveSensori".
void SaveSensori(Database& db, qint16 CodPeriferica, const Tabella1<TSensore>& sensori, qint16 conta, qint16 slot,
                 qint16 linea, qint16 modulo);
// Deletes the rows of the entries 1..conta marked deleted. Logs "error DelSensori".
void DelSensori(Database& db, qint16 CodPeriferica, const Tabella1<TSensore>& sensori, qint16 conta, qint16 slot,
                qint16 linea, qint16 modulo);
// Deletes the row of one point. Logs "error DelSensore".
void DelSensore(Database& db, qint16 CodPeriferica, qint16 numero, qint16 slot, qint16 linea, qint16 modulo);
// Stores one point on its own in the database of server ServId.
// Logs "error SaveSensore".
void SaveSensore(qint16 ServId, qint16 CodPeriferica, qint16 numero, qint16 slot, qint16 linea, qint16 modulo,
                 const TSensore& sensore);
// Deletes the type-11 zones marked deleted (Numero -1): their Zone row and the
// rows of their elements. Logs "error DelZoneBrisko".
void DelZoneBrisko(Database& db, const TPeriferica& rec);
// Deletes one row of table Zone. Logs "error DelZona".
void DelZona(Database& db, qint16 CodPeriferica, qint16 numslot, qint16 numlinea, qint16 numzona);

} // namespace velkor
