// Which panel is carried where, in the links database Links.mdb of the
// application folder: table Controls binds each peripheral to one slot of one
// link, table Terminals lists the panels each terminal of a server receives,
// and column FiltroEventi of table Schedini holds a terminal slot's event
// filter (one character per event code, "1" = forwarded).
//
// Every operation opens Links.mdb, works, closes it, and logs a failure with
// its own text; the writers work in one transaction, so a failure leaves the
// table as it was.
#pragma once

#include <QtGlobal>

namespace velkor {

struct Schedino;

// Binds the peripherals of table Controls to their slots (links of types LIR,
// SCH, PAD, TCP, TTV, TOB, TBK, TVL, BRK, OBX, DIR; other rows are skipped). A later
// row for the same slot replaces an earlier one. Logs "errore LoadControlsCfgSeriale".
void LoadControlsCfgSeriale();
// Fills the panel lists of the slots of the first TER link from table
// Terminals. Logs "errore LoadTerminalControls".
void LoadTerminalControls();
// Writes the binding of one peripheral (link index 0 or less: not bound).
// Logs "Error saving controls links".
void SaveControlsLinks(qint16 ServId, qint16 CodPeriferica, qint16 link, qint16 slot);
// Binds a peripheral to slot `slot` of link `link` (0, 0: to no slot): the
// link and slot recorded in every entry of the peripheral in both peripheral
// lists, then its row of table Controls written.
void AssegnaLinkPeriferica(qint16 ServId, qint16 CodPeriferica, qint16 link, qint16 slot);
// Rewrites table Terminals from the panel lists of that link's slots; entries
// marked 0 or -1 are dropped. Logs "Error saving terminals links".
void SaveTerminalsLinks(qint16 link);
// Writes the slot's FiltroEventi into its row of Schedini. Logs "Error SaveFiltroEventi".
void SaveFiltroEventi(const Schedino& slot);

} // namespace velkor
