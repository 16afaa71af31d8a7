// The two peripheral lists of the console. gListaTotalePeriferiche holds every
// peripheral this console may show or configure: those of its own server and
// those of the servers it reaches through enabled MON links.
// gListaPerOnLine holds the supervised ones, bound to a slot of one of this
// console's links (or, on a terminal, received from its servers); the keys of
// the key table point into it. Entries are deep copies (CopyPeriferica), and
// a peripheral is always matched by the pair (ServId, CodPeriferica).
#pragma once

#include "common/formato.h"
#include "console/installation/periferica.h"

#include <QString>

namespace velkor {

// The counts are 32-bit: 99 servers of 999 peripherals (98,901 entries) go
// well past what a 16-bit count holds.
extern Tabella1<TPeriferica> gListaTotalePeriferiche; // 1..gNumTotalePeriferiche
extern int gNumTotalePeriferiche;                      // a removed entry stays counted with the pair 0, 0
extern Tabella1<TPeriferica> gListaPerOnLine;          // 1..gNumPerOnLine
extern int gNumPerOnLine;

// The most entries a list holds: 99 servers of 999 peripherals each. An entry
// beyond it is refused with a log line that names the limit and the
// peripheral left out.
constexpr int kMaxServer = 99;
constexpr int kMaxPerifericheServer = 999;
constexpr int kMaxVociListaPeriferiche = kMaxServer * kMaxPerifericheServer;

// Empties both lists (tests and rebuilds).
void ResetListePeriferiche();
// Appends a fresh entry to gListaTotalePeriferiche and returns it; throws
// Errore 9 when the list holds kMaxVociListaPeriferiche entries already.
TPeriferica& NuovaVoceListaTotale();
// Room for `n` more entries in gListaTotalePeriferiche, so that a load grows
// it once rather than entry by entry.
void RiservaListaTotale(int n);

// Rebuilds the list of all peripherals: the local server and every server of
// an enabled MON link, on a stand-alone console or a server; a terminal keeps
// it empty. Logs "errore LoadListaTotalePeriferiche".
void LoadListaTotalePeriferiche();
// Rebuilds the list of on-line peripherals with the key table, then what
// depends on the keys (map list, activation trees, map items).
// Logs "errore LoadSchede".
void LoadSchede();
// Stores a copy of rec in gListaPerOnLine over the entry of the same
// peripheral, or as a new last entry; returns the entry's index.
// Logs "error NewPerOnLine".
int NewPerOnLine(const TPeriferica& rec);
// isNuovo -1: appends a copy of rec; otherwise overwrites the entry of the
// pair, when there is one. Logs "error UpdateListaTotalePeriferiche".
void UpdateListaTotalePeriferiche(const TPeriferica& rec, qint16 isNuovo);
// Every entry of the pair gets the pair 0, 0 and stays in the list.
void TogliListaTotale(qint16 ServId, qint16 CodPeriferica);
// Index of the first entry of the pair in gListaTotalePeriferiche, 0 when none.
int IndicePeriferica(qint16 ServId, qint16 CodPeriferica);
bool EsistePeriferica(qint16 ServId, qint16 CodPeriferica);
// A copy of the first entry of the pair; false when none.
bool GetPeriferica(qint16 ServId, qint16 CodPeriferica, TPeriferica& rec);
// Binds every entry of the pair, in both lists, to link and slot.
void SetLinkPeriferica(qint16 ServId, qint16 CodPeriferica, qint16 link, qint16 slot);
// Binds every peripheral to the link and slot that carry it.
void SetLinkPeriferiche();
// The lowest CodPeriferica in 1..999 that no peripheral of the local server
// uses; 1 when all are used.
qint16 PrimaPerLibera();
// The name of a peripheral for an event line, with the sector and zone texts.
// Logs "errore getDescrPer".
QString getDescrPer(qint16 ServId, qint16 CodPeriferica, qint16 settore, qint16 codiceEvento, qint16 zona,
                    QString& testoZona, QString& testoSettore);
// Copies a slot-card point learnt from a panel into the list of all
// peripherals, with the new stamp.
void AggSensoreListaTotale(qint16 ServId, qint16 CodPeriferica, qint16 numero, qint16 slot, qint16 linea,
                           qint16 modulo, const TSensore& sensore, const QString& stamp);
// Called by the key table for a peripheral reached through a MON link: no effect.
void RefreshPerifericaVuota(const TPeriferica& rec);

} // namespace velkor
