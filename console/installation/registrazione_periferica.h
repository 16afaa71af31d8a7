// Registration of a peripheral: the save of an edited or received
// peripheral, the refresh of the peripherals window and of the list of all
// peripherals, the announcement to the terminals of this console, and the
// event that records the change in the live event table.
#pragma once

#include "console/installation/periferica.h"

#include <QString>
#include <functional>

namespace velkor {

// What the logic asks of the peripherals window (FrmLPeriferiche): add a row
// with its code as data, remove the first row of a code. The windows layer
// fills them at start-up; until then nothing is shown.
struct PorteFinestraPeriferiche {
    std::function<void(const QString& riga, qint16 CodPeriferica)> Aggiungi = [](const QString&, qint16) {};
    std::function<void(qint16 CodPeriferica)> Togli = [](qint16) {};
};
PorteFinestraPeriferiche& FinestraPeriferiche();
void CablaFinestraPeriferiche(const PorteFinestraPeriferiche& porte);
void ResetFinestraPeriferiche();

// The row of the peripherals window: the code in three digits, a blank, the description.
QString RigaListaPeriferiche(const TPeriferica& rec);

// Whether this console tells its terminals of a changed peripheral: a
// network link, terminal links and not a restricted console.
bool AnnunciaModifiche();
// The announcement of rec's stamp to the terminals (when AnnunciaModifiche).
// A failure is thrown for the caller's log.
void AnnunciaPeriferica(const TPeriferica& rec);

// Registers a peripheral edited on this console: saves it, refreshes its row
// of the peripherals window and its entry of the list of all peripherals,
// and announces it. False when the database refused the save: then nothing
// else is done and "error RegPeriferica" is logged.
bool RegPeriferica(TPeriferica& rec);
// A peripheral received whole from a server: saved, then announced; the
// window and the lists are left alone. Logs "error AggPeriferica".
void AggPeriferica(TPeriferica& rec);
// The change event of a peripheral in the live event table: code 31, sector
// and zone 0, time to the minute, today, state 1, the operator logged in.
// Logs "error RegEvModifica".
void RegEvModifica(qint16 ServId, qint16 CodPeriferica);

// The save of the peripheral editor on gPerifericaEdit (whose fields the
// editor has already taken from its controls): a new stamp, the
// registration, the keys of the peripheral rebuilt and the change event.
// False when the database refused the save: the working copy keeps the edit,
// and neither keys, event nor announcement follow.
bool RegistraPerifericaEdit();

} // namespace velkor
