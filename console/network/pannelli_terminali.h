// Which panels each terminal of this server may supervise, and which event
// codes a remote terminal is sent: the work of the terminal panels dialog on
// the working copy of the link table (gCollegamentiTmp) and its Registra,
// which applies the working copy to the live terminals of the first "TER"
// link.
//
// A terminal's panel list in the working copy keeps its holes (entries whose
// index into gListaTotalePeriferiche is 0, left by a removal or by a panel
// missing at start-up) until Registra, which drops them.
#pragma once

#include "common/record_collegamenti.h"

#include <QList>
#include <QString>

namespace velkor {

// The first "TER" link of a link table; -1 when there is none.
qint16 PrimoLinkTerminali(const Tabella1<Collegamento>& collegamenti);

// A terminal slot's line: GetDescrSlot when the slot has no description;
// otherwise the ServId as "00", for a local terminal "-" and the terminal
// number as "00", then a blank and the description.
QString RigaTerminale(const Collegamento& link, const Schedino& slot);

// A panel's line: ServId as "00", "-", CodPeriferica as "000", a blank and the
// description of entry `indice` of gListaTotalePeriferiche.
QString RigaPannelloTerminale(qint16 ServId, qint16 CodPeriferica, int indice);

// The entries of gListaTotalePeriferiche (their indexes, in list order) that
// may be added to the terminal's list: panels with a code, not already on the
// list, and for a remote terminal only this server's.
QList<int> PannelliOffribili(const Schedino& terminale);

// Appends panel `indice` of gListaTotalePeriferiche to the terminal's list
// (not subscribed); returns the new entry's number.
int AggiungiPannelloTerminale(Schedino& terminale, int indice);

// Makes entry `voce` of the terminal's list a hole (its ServId, code and index
// 0; the count stays); returns the index it held.
int TogliPannelloTerminale(Schedino& terminale, int voce);

// Registra of the terminal panels dialog for link `link` (the first "TER"
// link), slot by slot: an edited event filter goes into the live slot and its
// Schedini row; a changed panel list becomes the live list without its holes,
// is sent to the terminal when its lists were sent or it is local, and the
// link's timer is set again; table Terminals is rewritten once at the end
// when some list changed. Runs to its end without yielding to the event loop.
// Returns whether some list changed.
bool RegistraTerminali(qint16 link);

} // namespace velkor
