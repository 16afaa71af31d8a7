// Archive searches: what happened, by days, hours of the day, one peripheral,
// a set of event codes and a set of operators, in the live database or in any
// history file; and the reports of the acknowledgement window by days, hours
// and peripheral. The criteria become one statement with bound values (dates
// as ISO texts, a bound "hh:mm" as "hh:mm:00", the hours applying to each day
// of the range, codes as integers, operator codes as text). The result stays
// open, read-only, until the next search replaces it, and is read a page at a
// time from the sort key of a page's first row (newest events first; reports
// in the order of their table), so that a result of millions of rows costs no
// memory.
#pragma once

#include "common/platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velkor {

// What the search windows collect.
struct CriteriRicerca {
    bool DataTutte = true;
    QString Dal, Al;       // as typed
    bool OraTutte = true;
    QString Dalle, Alle;   // as typed
    bool ClienteTutti = true;
    std::optional<std::pair<qint16, qint16>> Periferica; // ServId, CodPeriferica of the peripheral chosen
    bool EvTutti = true;
    QList<qint16> Codici;  // the event codes chosen (events only)
    bool OpTutti = true;
    QStringList Operatori; // the operator codes chosen (events only)
};

// Whether a search may start: no archive job pending; days, hours and each
// list all or valid (a day range "from" not after "to"; hours "from" not
// after "to" unless the days are restricted to more than one day). An
// invalid date or time beeps. `conListe` false: codes and operators are not
// asked (the report search).
bool CriteriValidi(const CriteriRicerca& criteri, bool conListe = true);

// The position of a row in a result: what a page starts from.
struct ChiaveRiga {
    QString data;
    QString ora;
    qint64 riga = 0;
    bool operator==(const ChiaveRiga&) const = default;
};

// One open result over table Eventi or Verbali of one database.
class RisultatoArchivio {
public:
    enum class Tipo { Eventi, Verbali };
    // Opens `percorso` read-only and the rows that satisfy the criteria;
    // nothing when the database or its table cannot be read (logged as
    // "error Open : " and the path).
    static std::optional<RisultatoArchivio> Apri(const QString& percorso, Tipo tipo, const CriteriRicerca& criteri);

    bool Vuoto() const;
    // Up to `quante` rows from `da` (the first row when empty), in order.
    Recordset Leggi(const std::optional<ChiaveRiga>& da, int quante) const;
    // The key of the current row of a record set from Leggi.
    ChiaveRiga Chiave(const Recordset& rs) const;
    Tipo TipoRisultato() const { return m_tipo; }
    QString Percorso() const { return m_db.Percorso(); }

    // The condition and its values (tests and the benchmark).
    QString Condizione() const { return m_condizione; }
    QVariantList Parametri() const { return m_parametri; }

private:
    RisultatoArchivio() = default;
    Database m_db;
    Tipo m_tipo = Tipo::Eventi;
    QString m_condizione;
    QVariantList m_parametri;
};

// The database searched by the event search: evtres.mdb of the data folder
// each time the search window loads.
extern QString gArchivioRicerca;
// The database searched by the report search: Reports.mdb of the data folder.
extern QString gArchivioVerbali;
// Which search the list window and the file chooser serve: false events, true reports.
extern bool gElencoVerbali;

// The event search: opens the result on gArchivioRicerca (the previous one is
// closed first). False when it could not be opened. Logs
// "error BuildCriteriaRicerca".
bool BuildCriteriaRicerca(const CriteriRicerca& criteri);
// The report search on gArchivioVerbali. Logs "error BuildCriteriaRicercaVerbali".
bool BuildCriteriaRicercaVerbali(const CriteriRicerca& criteri);
// The open results, or null.
const RisultatoArchivio* RicercaAperta();
const RisultatoArchivio* RicercaVerbaliAperta();
void ChiudiRicerca();
void ChiudiRicercaVerbali();

// Whether `percorso` holds a readable table of that kind (the file chooser's
// choice is refused otherwise, logging "Invalid Database").
bool ArchivioLeggibile(const QString& percorso, RisultatoArchivio::Tipo tipo);
// Whether the chooser accepts a name: at least 4 characters, the last three
// exactly "mdb".
bool NomeArchivioAccettato(const QString& nome);

// The operators for the search windows: "code surname name" for each row of
// table operatori of operator.mdb in the data folder; empty when there is none.
QStringList ElencoOperatoriArchivio();
// The name of an operator: the text from the sixth character on of the last
// entry whose first four characters are the code; "" when none.
QString NomeOperatoreArchivio(const QStringList& operatori, const QString& codice);

// The two print lines of the current event row of a result, laid out as the
// event printer lays out a live event.
void GetRigaArchivio(const Recordset& rs, const QStringList& operatori, QString& riga1, QString& riga2);

// Prints every row of the open event result, newest first, in one job on
// destination 2. False when nothing was printed (no result, an empty result,
// no printer). An error ends the print and logs (0, 22).
bool AvviaStampaRicerca(const QStringList& operatori);

// Everything closed, the paths emptied (tests).
void ResetRicercaArchivio();

} // namespace velkor
