// The relay I/O cards of the monitoring-centre computer as the links
// configuration program writes them and the console reads them: table Fenlo
// of "Relay.MDB" in the application folder, one row per card (id, model, base
// address, interrupt, card number in its library). The points of each card
// and their automatic entries (tables Relays and Relay) belong to the console
// (console/devices/relay.h).
#pragma once

#include "common/formato.h"

#include <QString>

namespace velkor {

class Recordset;

inline const QString kFileRelay = QStringLiteral("Relay.MDB");

// One card, a row of Fenlo. The links program marks a deleted card with id -1
// and leaves it out when it writes the table.
struct SchedaRelay {
    qint16 IdFenlo = 0;
    qint16 Tipo = 0;      // 1, 2, 3; any other model has no points
    QString AddrLed;      // "&H" + three hexadecimal digits
    qint32 CardIndex = 0; // the card number in its library
    qint32 Irq = 0;
};

// Points of a card model: 24, 48, 144; 0 for any other model.
qint16 PuntiSchedaRelay(qint16 tipo);

// The card of the current row of Fenlo: id and model, and for a model with
// points its address (trimmed), interrupt and card number. Throws the
// database layer's errors.
void LeggiSchedaRelay(const Recordset& rs, SchedaRelay& scheda);

// Every card of `cartella`/Relay.MDB, in table order. A folder without the
// file has no cards; any other failure is logged as "Error loading relay
// list" and leaves the cards read so far.
void LoadCfgFenlo(const QString& cartella, Tabella1<SchedaRelay>& schede);

// Rewrites Fenlo with one row per card whose id is not -1, in one
// transaction; a missing Relay.MDB is first made from its schema. A failure
// leaves the table as it was, is logged as "Error Saving CfgFenlo " and gives
// false.
bool SaveCfgFenlo(const QString& cartella, const Tabella1<SchedaRelay>& schede);

} // namespace velkor
