// Deleting a peripheral of the local server: its rows in the installation
// database of its server (sectors included), the stamp database, the device
// databases and the links database, then its keys, its entry of the list of
// all peripherals and what was built from them (activation trees, map list,
// map items).
#pragma once

#include <QString>
#include <QVariantList>
#include <vector>

namespace velkor {

// One statement of a deletion, with the number it binds.
struct ComandoCancellazione {
    QString sql;
    QVariantList parametri;
};

// Deletes the peripheral's rows from every database but the links database.
// Each statement runs on its own: one the database refuses changes nothing
// and the others still run. A database or a table that does not exist (an
// older server database without Settori) holds nothing to delete. Logs one
// "Error DelPeriferica" naming the database and statement of every refusal;
// false then.
bool DelPeriferica(qint16 ServId, qint16 CodPeriferica);
// Deletes its rows from tables Controls and Terminals of the links database,
// each statement on its own as above. Logs "Error DelPeriferica"; false then.
bool DelPerifericaLinks(qint16 ServId, qint16 CodPeriferica);
// The deletion confirmed in the peripherals window, whose row is already
// gone: the databases, then the keys and bindings, the list entry, and the
// trees and map links rebuilt. The part in memory runs whatever the
// databases did.
void CancellaPerifericaLocale(qint16 CodPeriferica);

} // namespace velkor
