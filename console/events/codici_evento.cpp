/*
 * Loads the table of event codes from the database into memory and answers questions about single
 * codes. LoadCodEventi empties the table, then passes each row to LeggiRiga, which files it under
 * its own code and grows the table when a higher code turns up. The lookups go through
 * CodiceValido first, so a code outside the table gives a neutral answer instead of an index out
 * of range.
 */
#include "console/events/codici_evento.h"

#include "common/errore.h"
#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/routine_comuni.h"

#include <QSet>

namespace velkor {

Tabella1<CodiceEvento> gCodiciEvento;
qint16 gMaxCodEvento = 0;
qint16 gMaxCodFiltro = kMaxCodFiltro;

namespace {

const QString kProcedura = QStringLiteral("error LoadCodEventi");

// A column of table "eventi" and the field it fills; numbers are read as they
// stand, yes/no columns as -1 / 0.
struct Colonna {
    const char* nome;
    qint16 CodiceEvento::*campo;
    bool siNo;
};

// CodEvento is absent here because LeggiRiga reads it first, as the index of the record. A further
// attribute needs a field in CodiceEvento and one line in this table.
const Colonna kColonneCodici[] = {
    {"NumLang", &CodiceEvento::NumLang, false},
    {"IconaEvento", &CodiceEvento::IconaEvento, false},
    {"IconaRicezione", &CodiceEvento::IconaRicezione, false},
    {"EventodiGruppo", &CodiceEvento::EventodiGruppo, false},
    {"Priorita", &CodiceEvento::Priorita, false},
    {"GruppodiEventi", &CodiceEvento::GruppodiEventi, true},
    {"EventodiZona", &CodiceEvento::EventodiZona, true},
    {"EventoinAttivazione", &CodiceEvento::EventoinAttivazione, true},
    {"EventoinRicezione", &CodiceEvento::EventoinRicezione, true},
    {"EventoaiTerminali", &CodiceEvento::EventoaiTerminali, true},
    {"EventodiCentrale", &CodiceEvento::EventodiCentrale, true},
    {"EventoTuttiSettori", &CodiceEvento::EventoTuttiSettori, true},
    {"EventoinArchivio", &CodiceEvento::EventoinArchivio, true},
    {"EventoinFiltro", &CodiceEvento::EventoinFiltro, true},
    {"AttesaTacitazione", &CodiceEvento::AttesaTacitazione, true},
};

// Reads one row into its code's record. A column that cannot be read leaves
// its field as it was; its failure is logged once per load (`segnalate`).
void LeggiRiga(const Recordset& rs, QSet<QString>& segnalate)
{
    // This read stands outside the column-by-column try: a row without a readable code has no
    // place to go, so the exception leaves LeggiRiga and LoadCodEventi drops that row.
    const int codice = rs.Intero(QStringLiteral("CodEvento"));
    if (codice < 1 || codice > kMaxCodiceRecord) {
        LogErrore(0, 0, NumErrore::Generico,
                  kProcedura + QStringLiteral(": code %1 outside 1..%2 left out").arg(codice).arg(kMaxCodiceRecord));
        return;
    }
    // The table grows only for a new highest code. With rows 3 and then 7 it reaches 7, and a
    // later row 5 finds its place already there.
    if (codice > gMaxCodEvento) {
        gCodiciEvento.Ridimensiona(codice);
        gMaxCodEvento = static_cast<qint16>(codice);
    }
    CodiceEvento& voce = gCodiciEvento[codice];
    voce.CodEvento = static_cast<qint16>(codice);
    for (const Colonna& c : kColonneCodici) {
        const QString nome = QString::fromLatin1(c.nome);
        try {
            const int valore = rs.Intero(nome);
            // Whatever non-zero value the database gives for yes becomes -1, the form in which
            // flags are held.
            voce.*c.campo = c.siNo ? qint16(valore != 0 ? -1 : 0) : static_cast<qint16>(valore);
        } catch (const std::exception& e) {
            if (!segnalate.contains(nome)) {
                segnalate.insert(nome);
                LogErrore(e, kProcedura + QLatin1Char(' ') + nome);
            }
        }
    }
}

} // namespace

void LoadCodEventi()
{
    gMaxCodEvento = 0;
    gCodiciEvento.Svuota();
    gMaxCodFiltro = kMaxCodFiltro;
    try {
        Database db = Database::Apri(gPathDati, QStringLiteral("codevent.mdb"));
        Recordset rs = db.SnapshotTabella(QStringLiteral("eventi"));
        QSet<QString> segnalate;
        while (!rs.Eof()) {
            // The inner try limits a failure to its own row. MoveNext stays after it, so the loop
            // also advances past a row that failed; inside the try it would meet the same row for
            // ever.
            try {
                LeggiRiga(rs, segnalate);
            } catch (const std::exception& e) {
                LogErrore(e, kProcedura);
            }
            rs.MoveNext();
        }
    } catch (const std::exception& e) {
        // Without the table no event is raised, shown or archived: say so.
        LogErrore(e, kProcedura);
    }
}

bool CodiceValido(qint16 codice)
{
    return codice >= 1 && codice <= gMaxCodEvento && codice <= gCodiciEvento.Conta();
}

const CodiceEvento& Codice(qint16 codice)
{
    return gCodiciEvento[codice];
}

QString GetDescrEvento(qint16 codice)
{
    // A NumLang of 0 or less counts as no text. Code 7 without a text then comes out as "Evento
    // 007".
    if (CodiceValido(codice) && Codice(codice).NumLang > 0) {
        const QString testo = TestiLingua::Istanza().Testo(Codice(codice).NumLang);
        if (!testo.isEmpty())
            return testo;
    }
    return QStringLiteral("Evento ") + Format(codice, QStringLiteral("000"));
}

qint16 GetPrioritaEvento(qint16 codice)
{
    return CodiceValido(codice) ? Codice(codice).Priorita : qint16(-1);
}

bool IsEventoDelGruppo(qint16 codice, qint16 gruppo)
{
    // A code without a parent holds 0, so asking for group 0 matches the loaded codes that belong
    // to no group.
    return CodiceValido(codice) && Codice(codice).EventodiGruppo == gruppo;
}

void ResetCodiciEvento()
{
    gCodiciEvento.Svuota();
    gMaxCodEvento = 0;
    gMaxCodFiltro = kMaxCodFiltro;
}

} // namespace velkor
