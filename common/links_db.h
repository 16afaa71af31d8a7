// Readers and writers of the links database "Links.mdb": table Config (one row
// per link), CfgWKS (the workstation, first row) and Schedini (the slots of
// every link). The console reads them once at start-up; the links
// configuration program reads them when it starts and writes them when the
// user confirms. Both pass their own folder and tables.
//
// Master keys are held in clear in the records and stored scrambled
// (CriptaTesto). A missing (Null) key reads as the installation's default
// master key (common/chiave_master.h).
//
// Every reader and writer traps its own errors: a field that cannot be read
// keeps its previous value and the reader goes on; the last error is logged
// with the reader's text. Each writer rewrites its table in one transaction,
// so that a failure leaves the table as it was before; the links program
// commits all of them together in one (ScriviLinks).
#pragma once

#include "common/record_collegamenti.h"

#include <QString>

namespace velkor {

inline const QString kFileLinks = QStringLiteral("Links.mdb");

// Reads the first row of CfgWKS of `cartella`/Links.mdb into `postazione`. An
// empty table (or one that cannot be read) gives station code 10, role 0
// (stand-alone), empty description and folder. ServId and NumTerminale follow
// from the station code. Logs "Error loading wks settings".
void LoadCfgPostazione(const QString& cartella, Postazione& postazione);

// Rebuilds `collegamenti` from the rows of Config in table order (links other
// than MON take the ServId and terminal number of `postazione` as it stands),
// then reads the workstation with LoadCfgPostazione. Logs "Error loading
// serial settings".
void LoadCfgSeriali(const QString& cartella, Tabella1<Collegamento>& collegamenti, Postazione& postazione);

// Appends one slot per row of Schedini with IDScheda above 0 to the link whose
// IDseriale it names (the last one of that id; a row naming no link is
// skipped). Logs "Error loading serial settings".
void LoadCfgSchedini(const QString& cartella, Tabella1<Collegamento>& collegamenti, const Postazione& postazione);

// Rewrites Config from the live links (IDseriale not -1), in table order,
// and removes the Controls rows of every deleted link (by IDserialePrec);
// then writes the workstation with SaveCfgWKS and empties Terminals when no
// live TER link is left. A key that is not 8 characters long is first
// replaced, in the record too, by the default key. Logs "Error Saving
// CfgSeriale " (or "Error Del controls links"). A missing Links.mdb is
// created.
void SaveCfgSeriale(const QString& cartella, Tabella1<Collegamento>& collegamenti, Postazione& postazione);

// Writes the first row of CfgWKS (added when the table is empty; other rows are
// left as they are). Logs "Error Saving CfgWKS ".
void SaveCfgWKS(const QString& cartella, Postazione& postazione);

// Rewrites Schedini from the live slots (IdScheda not -1) of the live links, in
// link order and slot order, and removes the Terminals rows of every deleted
// terminal of a live TER link (by IdSchedaPrec). Logs "Error Saving CfgSchede "
// (or "Error Del terminals links").
void SaveCfgSchede(const QString& cartella, Tabella1<Collegamento>& collegamenti);

// The links program's commit of the whole links database in ONE transaction:
// Config and the Controls rows of deleted links, CfgWKS, Terminals emptied
// when no live TER link is left, Schedini and the Terminals rows of deleted
// terminals. Either all of it is stored or nothing: a failure leaves Links.mdb
// as it was, is logged with the text of the step that failed and gives false,
// with that text (without its trailing blank) in `passoFallito`.
bool ScriviLinks(const QString& cartella, Tabella1<Collegamento>& collegamenti, Postazione& postazione,
                 QString* passoFallito = nullptr);

// The clean-ups of the links program, each in a transaction of its own: the
// Controls rows of one link ("Error Del controls links"), the Terminals rows
// of one terminal, the whole of Terminals ("Error Del terminals links").
void DelControlsLink(const QString& cartella, qint16 IDseriale);
void DelTerminalLinks(const QString& cartella, qint16 IdScheda);
void DelTerminalsLinks(const QString& cartella);

} // namespace velkor
