// The pages of the archive list window: a search result shown about 50
// fixed-width lines at a time. Each page known is remembered by the sort key
// of its first row (ricerca_archivio.h), so that going back reads again from
// there; the next page becomes known when the current one is shown. Events
// show one or two lines per row, and a row that starts on line 49 or 50 is
// shown whole (a page of 51 lines); reports show one line per report, 50 per
// page. While a page is read, gStampaInCorso holds the record dispatch.
#pragma once

#include "console/events/ricerca_archivio.h"

#include <QStringList>
#include <vector>

namespace velkor {

constexpr int kRigheElenco = 50;

// What the list window keeps of each report of the page shown.
struct RigaVerbale {
    QString OraVerbale;
    QString DataVerbale;
    QString Titolo1;
    QString Titolo2;
    QString Verbale;
    QString Operatore;
    QString NomeOperatore;
};

// Where each known page begins, 1..gNumPagine; the page shown.
extern std::vector<ChiaveRiga> gSegnalibriPagine;
extern qint16 gNumPagine;
extern qint16 gPaginaCorrente;
// The reports of the page shown, one per line, from line 0.
extern std::vector<RigaVerbale> gVerbaliPagina;

// The lines of the first page, or of page n (1..gNumPagine), of the open
// event result; empty when there is none. `operatori` names the operators.
QStringList LoadPrimaPaginaEventi(const QStringList& operatori);
QStringList LoadPaginaEventi(qint16 pagina, const QStringList& operatori);
// The same over the open report result.
QStringList LoadPrimaPaginaVerbali(const QStringList& operatori);
QStringList LoadPaginaVerbali(qint16 pagina, const QStringList& operatori);

// The list line of the current report of a record set, and its entry n - 1
// of gVerbaliPagina (n 1..50).
QString GetRigaVerbale(const Recordset& rs, int n, const QStringList& operatori);

// No page known (tests).
void ResetElencoArchivio();

} // namespace velkor
