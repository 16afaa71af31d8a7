// The automatic-activation trees of the panel outputs: the panel relays and
// the remote-control outputs of the supervised peripherals. Each is a tree of
// the family of alberi_attivazione.h whose owners are the peripherals of
// gListaPerOnLine and whose devices are relays 1..MaxReleCentrale(Tipo) and
// outputs 1..5.
//
// Only a stand-alone console or a server (roles 0 and 1) builds them: on any
// other station they stay empty and no panel output is switched by itself.
// A peripheral takes part when it is of this server, bound to a link and a
// slot, and has its relays (AbilitaReleCentrale) or its remote controls
// (Telecomandi) enabled; then each enabled output adds its entries.
//
// An event switches every output found on (31, 65); a restore switches one
// off (32, 68) only when its DisAuto is set and none of its entries still has
// its event active. The trees are rebuilt whenever the peripherals or their
// keys change (the key table, the peripheral lists, a saved peripheral).
#pragma once

#include "console/devices/alberi_attivazione.h"
#include "console/devices/uscite_pannello.h"

namespace velkor {

extern AlberoAuto<TNodoAuto> gTreeRelePeriferica;
extern AlberoAuto<TNodoAuto> gTreeTelecomandi;

// ---- panel relays --------------------------------------------------------------

// Empties the tree and builds it again from the on-line peripherals.
void CreaTreeRelePeriferica();
// Inserts the keys of one entry of relay `rele` of peripheral `p`.
void AddAutoRelePeriferica(qint16 p, qint16 rele, const TAutoAttivazione& a);
void InsertNodoRelePeriferica(qint16 p, qint16 rele, const QString& chiave);
// Searches the key of (code, peripheral, sector, sensor) and acts on every
// relay found: on when `attiva` is not 0, else the restore rule.
void CercaRelePeriferica(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva);
void EseguiRelePeriferica(const QString& chiave, qint16 attiva);
// -1 while an entry of the relay still has its event active.
qint16 AttivoRelePeriferica(const TRele& rele);

// ---- remote controls -----------------------------------------------------------

void CreaTreeTelecomandi();
void AddAutoTelecomando(qint16 p, qint16 uscita, const TAutoAttivazione& a);
void InsertNodoTelecomando(qint16 p, qint16 uscita, const QString& chiave);
void CercaTelecomando(qint16 TipoEvento, qint16 CodPeriferica, qint16 Settore, qint16 NumSensore, qint16 attiva);
void EseguiTelecomando(const QString& chiave, qint16 attiva);
qint16 AttivoTelecomando(const TTelecomando& uscita);

// Both trees empty (tests).
void ResetAlberiUscite();

} // namespace velkor
