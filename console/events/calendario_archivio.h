// The calendar of the history archive: how often the live rows move into the
// history (daily, weekly on Mondays, monthly) and how often a new history
// begins (monthly, quarterly, half-yearly, yearly), the next due day of each,
// and the jobs the main tick runs: the periodic check (requested about every
// 60,000 main ticks) and the two jobs an operator asks for in the automatic
// archiving window. The window only raises the request flags of
// console/base/stato_console.h; the main tick runs one job per tick.
//
// The settings live in their own columns of cfg.MDB (impostazioni_config.h);
// the due days only in memory: after a restart they are computed again from
// the day of the start.
#pragma once

#include "console/base/impostazioni_config.h"

#include <QDate>

namespace velkor {

struct DatiStorico : ImpostazioniStorico {
    QDate ProssimaCreazione; // day on which the next new history is due
    QDate ProssimoTravaso;   // day on which the next transfer is due
};

extern DatiStorico gDatiStorico;

// Loads gDatiStorico (defaults when cfg.MDB holds nothing) and computes both
// due days. Logs "errore GetDatiStorico".
void GetDatiStorico();
// Stores the three settings; the option text of cfg.MDB is left as it was.
// Logs "errore SaveDatiStorico".
void SaveDatiStorico();

// The next due day after today (Adesso() of orologio_eventi.h). A period
// outside its range is set to 1 in the caller's variable.
QDate CalcolaProssimaCreazione(qint16& periodo);
QDate CalcolaProssimoTravaso(qint16& periodo);

// Start-up of a console that is not restricted: no check pending, the
// settings loaded.
void InitStorico();
// The calendar check: with automatic archiving on, a due new history (a
// transfer up to its day, then, when it succeeded, the new history), else a
// due transfer.
void ControllaArchiviazione();
// A transfer up to today, then a new history.
void CreaStoricoOra();
// A transfer up to today.
void TravasaOra();

// Defaults, no due day (tests).
void ResetDatiStorico();

} // namespace velkor
