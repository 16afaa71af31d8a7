// The automatic-activation tree of the relay-card points: a tree of the
// family of alberi_attivazione.h whose owners are the cards of gSchedeRelay
// and whose devices are their points 1..NumRelay. Every enabled point adds
// its entries. An event switches every point found on (AccendiPuntoFenlo); a
// restore switches one off only when its DisAuto is set and none of its
// entries still has its event active.
//
// Built at start-up by CaricaRelay and again after every saved point.
#pragma once

#include "console/devices/alberi_attivazione.h"
#include "console/devices/relay.h"

namespace velkor {

extern AlberoAuto<TNodoAuto> gTreeRelay;

// Empties the tree and builds it again from every card.
void CreaTreeRelay();
// Inserts the keys of one entry of point `punto` of card `scheda`.
void AddAutoRelay(qint16 scheda, qint16 punto, const TAutoAttivazione& a);
void InsertNodoRelay(qint16 scheda, qint16 punto, const QString& chiave);
// Searches the key of (code, peripheral, sector, sensor) and acts on every
// point found: on when `attiva` is not 0, else the restore rule.
void CercaRelay(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva);
void EseguiRelay(const QString& chiave, qint16 attiva);
// -1 while an entry of the point still has its event active.
qint16 AttivoRelay(const TRelay& relay);
// Nodes of the tree; the dispatcher searches it only when it has some.
int NumNodiTreeRelay();

void ResetTreeRelay();

} // namespace velkor
