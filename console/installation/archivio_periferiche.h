// Reading and saving a peripheral in the installation database of its server
// (DBKord01.mdb .. DBKord99.mdb): the Periferiche row, then its sectors, slot
// cards, lines, zone names, type-11 zones and sensors, then its panel outputs,
// and the modification stamp. Older databases are upgraded in place the first
// time they are met: the three relay-enable columns are added to Periferiche,
// and a missing Settori table is created and filled from the sector columns
// that older databases kept in the peripheral row.
#pragma once

#include "common/platform/database.h"
#include "console/installation/periferica.h"

namespace velkor {

// Clears rec for the pair and reads the peripheral and its stamp.
// Logs "errore LoadPeriferica".
void LoadPeriferica(qint16 ServId, qint16 CodPeriferica, TPeriferica& rec);
// Appends every peripheral of server ServId, with its stamp, to
// gListaTotalePeriferiche. A database that cannot be read, or a list that is
// full, stops the server there: logged with the server and the reason as
// "errore LoadPerifericheServer".
void LoadPerifericheServer(qint16 ServId);
// Inside a load session: reads ahead what LoadPerifericheServer(ServId) will
// read (its Periferiche and the tables the last server's peripherals read),
// on the thread beside this one, while the caller loads another server.
// Nothing outside a session; a database that cannot be opened is left to
// LoadPerifericheServer to report.
void AnticipaPerifericheServer(qint16 ServId);
// The number of rows of Periferiche of server ServId; 0 when its database
// cannot be read (LoadPerifericheServer then logs why).
int ContaPerifericheServer(qint16 ServId);
// Reads the current row of rs into rec and everything below it. rs may be
// replaced by a new record set on the first row when the row upgraded the
// table. Logs "errore ReadPeriferica".
void ReadPeriferica(Database& db, Recordset& rs, qint16 ServId, qint16 CodPeriferica, TPeriferica& rec);
// Writes rec and everything below it, then its stamp (not when the database
// refused the Periferiche row). True when the Periferiche row was added,
// false when an existing row was updated.
// Logs "error SavePeriferica".
bool SavePeriferica(TPeriferica& rec);
// The same; `salvata` tells whether the database took the peripheral's row
// (false when the database could not be opened, refused the row or its
// commit), so that an editor can keep an edit the database did not store.
bool SavePeriferica(TPeriferica& rec, bool& salvata);

// Loaders on an open server database.
void LoadSettori(Database& db, qint16 CodPeriferica, TPeriferica& rec);
void LoadSlots(Database& db, qint16 CodPeriferica, TPeriferica& rec);
void LoadLinee(Database& db, qint16 CodPeriferica, TPeriferica& rec);
void LoadZone(Database& db, qint16 CodPeriferica, TPeriferica& rec);
void LoadSlotLineeZone(Database& db, qint16 CodPeriferica, TPeriferica& rec);
void LoadZoneBrisko(Database& db, qint16 CodPeriferica, TPeriferica& rec);

// Savers on an open server database.
void SaveSettori(Database& db, const TPeriferica& rec);
void SaveSlots(Database& db, const TPeriferica& rec);
void SaveLinee(Database& db, const TPeriferica& rec);
void SaveZone(Database& db, const TPeriferica& rec);
void SaveZoneBrisko(Database& db, const TPeriferica& rec);

// Fills table Settori from the sector columns of the rows of Periferiche of a
// sectored type. Logs "error TravasaSettori".
void TravasaSettori(Database& db);
// Sectors 1..8 of rec from the old sector columns of the current row of rs.
// Logs "errore ReadSettoriPeriferica".
void ReadSettoriPeriferica(const Recordset& rs, TPeriferica& rec);

} // namespace velkor
