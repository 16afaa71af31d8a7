/*
 * Builds one SELECT with bound values from the search criteria and keeps its result open on a
 * connection that cannot write. Apri makes the condition and its values once; each call of Leggi
 * then runs the statement afresh for one page, starting at the key that Chiave took from a row.
 * One result for events and one for reports are held at file level, and the windows and the print
 * job reach them through RicercaAperta and RicercaVerbaliAperta. CriteriValidi is meant to run
 * before a search, since the condition builder drops incomplete criteria without an error.
 */
#include "console/events/ricerca_archivio.h"

#include "common/componenti/stampa.h"
#include "common/errore.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/descrizioni_link.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/events/codici_evento.h"
#include "console/events/layout_stampa.h"
#include "console/events/riga_stampa.h"
#include "console/installation/liste_periferiche.h"

#include <QFileInfo>

namespace velkor {

QString gArchivioRicerca;
QString gArchivioVerbali;
bool gElencoVerbali = false;

namespace {

// RicercaAperta and RicercaVerbaliAperta hand out pointers into these two objects, so a pointer
// kept across a new search, a close or a reset no longer points to a live result.
std::optional<RisultatoArchivio> g_ricerca;
std::optional<RisultatoArchivio> g_ricercaVerbali;

constexpr qint16 kDestinazioneRicerca = 2;
constexpr int kRighePerLettura = 500;

struct Colonne {
    const char* tabella;
    const char* data;
    const char* ora;
};

// SQL cannot bind table and column names as parameters, so they are spliced into the statement
// text from these fixed literals; values typed by the operator go through placeholders instead.
Colonne ColonneDi(RisultatoArchivio::Tipo tipo)
{
    if (tipo == RisultatoArchivio::Tipo::Eventi)
        return {"Eventi", "dataEvento", "oraEvento"};
    return {"Verbali", "DataVerbale", "OraVerbale"};
}

// For n = 3 the result is "?,?,?". Zero gives an empty text, which is why the callers test that
// their list is not empty first.
QString Segnaposti(qsizetype n)
{
    QStringList s;
    for (qsizetype i = 0; i < n; ++i)
        s << QStringLiteral("?");
    return s.join(QLatin1Char(','));
}

// The condition of the criteria with its values.
QString CondizioneCriteri(RisultatoArchivio::Tipo tipo, const CriteriRicerca& c, QVariantList& parametri)
{
    // Each placeholder added to the text needs its value appended at the same step: the values are
    // bound by position, so a condition moved without its values would compare the wrong columns.
    const Colonne col = ColonneDi(tipo);
    QStringList parti;
    if (!c.DataTutte) {
        parti << QStringLiteral("%1 >= ? AND %1 <= ?").arg(QLatin1String(col.data));
        parametri << LeggiDataDigitata(c.Dal) << LeggiDataDigitata(c.Al);
    }
    if (!c.OraTutte) {
        parti << QStringLiteral("%1 >= ? AND %1 <= ?").arg(QLatin1String(col.ora));
        // The seconds are added to both ends, so typed hours 08:30 and 09:00 become "08:30:00" and
        // "09:00:00"; a row at 09:00:00 is still in, one at 09:00:01 is not.
        parametri << LeggiOraDigitata(c.Dalle) + QStringLiteral(":00") << LeggiOraDigitata(c.Alle) + QStringLiteral(":00");
    }
    // With ClienteTutti false and no peripheral chosen, no condition is added and every peripheral
    // matches; CriteriValidi refuses that combination beforehand. The same holds for the empty
    // lists below when it is called with conListe true.
    if (!c.ClienteTutti && c.Periferica) {
        parti << QStringLiteral("ServId = ? AND CodPeriferica = ?");
        parametri << c.Periferica->first << c.Periferica->second;
    }
    if (tipo == RisultatoArchivio::Tipo::Eventi) {
        if (!c.EvTutti && !c.Codici.isEmpty()) {
            parti << QStringLiteral("TipoEvento IN (%1)").arg(Segnaposti(c.Codici.size()));
            for (qint16 codice : c.Codici)
                parametri << codice;
        }
        if (!c.OpTutti && !c.Operatori.isEmpty()) {
            parti << QStringLiteral("OperatoreEvento IN (%1)").arg(Segnaposti(c.Operatori.size()));
            for (const QString& op : c.Operatori)
                parametri << op;
        }
    }
    // Without criteria the condition is the constant 1, true for every row, so Leggi can append
    // its own AND part without a special case.
    return parti.isEmpty() ? QStringLiteral("1") : parti.join(QStringLiteral(" AND "));
}

// Turns an exception of the action into false and a log entry under `testo`. A plain false from
// the action passes through without an entry here.
bool Riuscita(const std::function<bool()>& azione, const QString& testo)
{
    try {
        return azione();
    } catch (const std::exception& e) {
        LogErrore(e, testo);
        return false;
    }
}

// The printer's column of one description that fills the description and
// partition columns.
void AddColonnaUnica(QString& riga, const QString& testo)
{
    const LayoutStampa& l = gLayoutStampa;
    const bool d = l.SiCampo[0] == 1;
    const bool p = l.SiCampo[1] == 1;
    if (!d && !p)
        return;
    // When both columns are printed, the text takes their two widths plus one position for the
    // separator between them: widths 30 and 20 give 51. With one column on, only its own width
    // counts.
    const int larghezza = d && p ? l.NumCaratteri[0] + l.NumCaratteri[1] + 1 : (d ? l.NumCaratteri[0] : l.NumCaratteri[1]);
    riga += PadCampo(testo, larghezza);
    AddSeparatore(riga);
}

QString DueCifre(int n)
{
    return Format(n, QStringLiteral("00"));
}

} // namespace

bool CriteriValidi(const CriteriRicerca& c, bool conListe)
{
    if (gArchiviazioneRichiesta || gCreaStoricoRichiesto || gTravasaRichiesto)
        return false;
    if (!c.DataTutte && !CheckPeriodo(c.Dal, c.Al))
        return false;
    // Both hours must pass CheckOra before they are compared, because the comparison works on the
    // texts that LeggiOraDigitata returns.
    if (!c.OraTutte) {
        if (!CheckOra(c.Dalle) || !CheckOra(c.Alle))
            return false;
        const bool piuGiorni = !c.DataTutte && LeggiDataDigitata(c.Dal) != LeggiDataDigitata(c.Al);
        if (LeggiOraDigitata(c.Dalle) > LeggiOraDigitata(c.Alle) && !piuGiorni)
            return false;
    }
    if (!c.ClienteTutti && !c.Periferica)
        return false;
    if (conListe && ((!c.EvTutti && c.Codici.isEmpty()) || (!c.OpTutti && c.Operatori.isEmpty())))
        return false;
    return true;
}

std::optional<RisultatoArchivio> RisultatoArchivio::Apri(const QString& percorso, Tipo tipo, const CriteriRicerca& criteri)
{
    try {
        const QFileInfo file(percorso);
        RisultatoArchivio r;
        r.m_db = Database::Apri(file.absolutePath(), file.fileName());
        // The operator only reads: no statement of this connection may write.
        r.m_db.Execute(QStringLiteral("PRAGMA query_only = 1"));
        // Type, condition and values must be set before the trial read below, since Leggi builds
        // its statement from them.
        r.m_tipo = tipo;
        r.m_condizione = CondizioneCriteri(tipo, criteri, r.m_parametri);
        r.Leggi(std::nullopt, 1); // a missing table fails here
        return r;
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error Open : ") + percorso);
        return std::nullopt;
    }
}

bool RisultatoArchivio::Vuoto() const
{
    // Runs a one-row query at each call; the answer is not remembered.
    return Leggi(std::nullopt, 1).Eof();
}

Recordset RisultatoArchivio::Leggi(const std::optional<ChiaveRiga>& da, int quante) const
{
    const Colonne col = ColonneDi(m_tipo);
    // A copy, because the key and the row limit are added for this page only; the stored values
    // must stay those of the bare condition.
    QVariantList parametri = m_parametri;
    QString dove = QStringLiteral("(") + m_condizione + QStringLiteral(")");
    QString ordine;
    if (m_tipo == Tipo::Eventi) {
        if (da) {
            // Compares the three columns as one key, in the same order as the sort. From the key
            // (2024-03-05, 10:00:00, 7) the page starts with row 7 itself, then lower rowids of
            // the same second, then earlier times. Without rowid, rows of the same second could be
            // repeated or lost between pages.
            dove += QStringLiteral(" AND (%1, %2, rowid) <= (?, ?, ?)").arg(QLatin1String(col.data), QLatin1String(col.ora));
            parametri << da->data << da->ora << da->riga;
        }
        ordine = QStringLiteral("%1 DESC, %2 DESC, rowid DESC").arg(QLatin1String(col.data), QLatin1String(col.ora));
    } else {
        if (da) {
            // Reports are read in ascending rowid, so the page goes upwards and the date and time
            // of the key are not used.
            dove += QStringLiteral(" AND rowid >= ?");
            parametri << da->riga;
        }
        ordine = QStringLiteral("rowid");
    }
    // The limit is the last placeholder of the statement, so its value has to be appended after
    // those of the condition and the key.
    parametri << quante;
    // The rowid gets an alias of its own because * does not normally include it; Chiave reads it
    // back by that name.
    return m_db.Snapshot(QStringLiteral("SELECT rowid AS velkor_riga, * FROM %1 WHERE %2 ORDER BY %3 LIMIT ?")
                             .arg(QLatin1String(col.tabella), dove, ordine),
                         parametri);
}

// The record set must stand on a row, not at its end, and must come from a result of the same
// type, as the column names depend on it.
ChiaveRiga RisultatoArchivio::Chiave(const Recordset& rs) const
{
    const Colonne col = ColonneDi(m_tipo);
    return {rs.Testo(QLatin1String(col.data)), rs.Testo(QLatin1String(col.ora)),
            rs.Campo(QStringLiteral("velkor_riga")).toLongLong()};
}

bool BuildCriteriaRicerca(const CriteriRicerca& criteri)
{
    // Closed before the attempt, so a search that fails leaves no result open instead of showing
    // the rows of the previous one.
    ChiudiRicerca();
    return Riuscita([&] {
        g_ricerca = RisultatoArchivio::Apri(gArchivioRicerca, RisultatoArchivio::Tipo::Eventi, criteri);
        return g_ricerca.has_value();
    }, QStringLiteral("error BuildCriteriaRicerca"));
}

bool BuildCriteriaRicercaVerbali(const CriteriRicerca& criteri)
{
    ChiudiRicercaVerbali();
    return Riuscita([&] {
        g_ricercaVerbali = RisultatoArchivio::Apri(gArchivioVerbali, RisultatoArchivio::Tipo::Verbali, criteri);
        return g_ricercaVerbali.has_value();
    }, QStringLiteral("error BuildCriteriaRicercaVerbali"));
}

const RisultatoArchivio* RicercaAperta()
{
    return g_ricerca ? &*g_ricerca : nullptr;
}

const RisultatoArchivio* RicercaVerbaliAperta()
{
    return g_ricercaVerbali ? &*g_ricercaVerbali : nullptr;
}

void ChiudiRicerca()
{
    g_ricerca.reset();
}

void ChiudiRicercaVerbali()
{
    g_ricercaVerbali.reset();
}

bool ArchivioLeggibile(const QString& percorso, RisultatoArchivio::Tipo tipo)
{
    try {
        const QFileInfo file(percorso);
        Database db = Database::Apri(file.absolutePath(), file.fileName());
        // Reading a row proves that the table exists, which opening the file alone would not.
        db.Snapshot(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(QLatin1String(ColonneDi(tipo).tabella)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool NomeArchivioAccettato(const QString& nome)
{
    // The test is case-sensitive and does not ask for a dot: "a.mdb" passes, "A.MDB" does not.
    return nome.size() >= 4 && nome.right(3) == QLatin1String("mdb");
}

QStringList ElencoOperatoriArchivio()
{
    QStringList elenco;
    try {
        // A missing file is tested first, so that it gives an empty list without an error entry.
        if (Database::TrovaFile(gPathDati, QStringLiteral("operator.mdb")).isEmpty())
            return elenco;
        Database db = Database::Apri(gPathDati, QStringLiteral("operator.mdb"));
        Recordset rs = db.SnapshotTabella(QStringLiteral("operatori"));
        // The code is cut to four characters and followed by one space, so the surname of a
        // four-character code starts at index 5, where NomeOperatoreArchivio cuts.
        for (; !rs.Eof(); rs.MoveNext())
            elenco << rs.Testo(QStringLiteral("codOperatore")).left(4) + QLatin1Char(' ') + rs.Testo(QStringLiteral("Cognome"))
                          + QLatin1Char(' ') + rs.Testo(QStringLiteral("Nome"));
    } catch (const std::exception& e) {
        // Entries read before the error stay in the list and are returned.
        LogErrore(e, QStringLiteral("error ElencoOperatoriArchivio"));
    }
    return elenco;
}

QString NomeOperatoreArchivio(const QStringList& operatori, const QString& codice)
{
    // Goes backwards so that the last of several entries with the same code wins.
    for (qsizetype i = operatori.size() - 1; i >= 0; --i)
        if (operatori[i].left(4) == codice)
            return operatori[i].mid(5);
    return QString();
}

void GetRigaArchivio(const Recordset& rs, const QStringList& operatori, QString& riga1, QString& riga2)
{
    const QTime ora = rs.Ora(QStringLiteral("oraEvento"));
    const QDate data = rs.Data(QStringLiteral("dataEvento"));
    const qint16 servId = rs.Intero16(QStringLiteral("ServId"));
    const qint16 cod = rs.Intero16(QStringLiteral("CodPeriferica"));
    const qint16 zona = rs.Intero16(QStringLiteral("NumZona"));
    const qint16 tipo = rs.Intero16(QStringLiteral("TipoEvento"));
    const qint16 evAck = rs.Intero16(QStringLiteral("EvAck"));
    const qint16 stato = rs.Intero16(QStringLiteral("stato"));
    const qint16 settore = rs.Intero16(QStringLiteral("NumSettore"));
    const QString operatore = rs.Testo(QStringLiteral("OperatoreEvento"));
    const int jolly = rs.IsNull(QStringLiteral("Jolly")) ? 0 : rs.Intero(QStringLiteral("Jolly"));
    // Jolly packs two numbers: 1207 gives s = 12 and t = 7, printed as "12-07". A null column
    // counts as 0.
    const int s = jolly / 100;
    const int t = jolly % 100;

    IniziaRigheStampa(ora, data, riga1, riga2);
    // The range test protects the index into gCodiciEvento; a code outside it gets no description
    // and no event text.
    if (tipo >= 1 && tipo <= gMaxCodEvento) {
        QString suffisso;
        if (gCodiciEvento[tipo].EventodiCentrale != 0) {
            QString testoSettore;
            // Also fills `suffisso`, which the event column further down uses; in the other
            // branches it stays empty.
            const QString descrizione = getDescrPer(servId, cod, settore, tipo, zona, suffisso, testoSettore);
            AddColonneDescrizione(riga1, descrizione, testoSettore);
        } else if (tipo >= 43 && tipo <= 49) {
            AddColonnaUnica(riga1, cod != 0 ? GetDescrTerminale(servId, cod) : GetDescrServer(servId));
        } else {
            QString nome = NomeOperatoreArchivio(operatori, operatore);
            if (s != 0)
                nome = DueCifre(s) + QLatin1Char('-') + DueCifre(t) + QLatin1Char(' ') + nome;
            AddColonnaUnica(riga1, nome);
        }
        if (gLayoutStampa.SiCampo[4] == 1) {
            // On the second line the event text gets all the room left after what that line
            // already holds.
            AddColonnaEvento(riga2, stato, tipo, evAck, suffisso, kLunghezzaRigaStampa - static_cast<int>(riga2.size()));
        } else {
            // An empty second line tells AvviaStampaRicerca to print only the first.
            riga2.clear();
            AddColonnaEvento(riga1, stato, tipo, evAck, suffisso, gLayoutStampa.NumCaratteri[2]);
        }
    } else {
        riga2.clear();
    }
    if (gLayoutStampa.SiCampo[3] == 1) {
        AddSeparatore(riga1);
        if (operatore != QLatin1String("0000"))
            riga1 += QLatin1Char(' ') + operatore;
        if (stato == 2 || stato == 3)
            riga1 += QLatin1Char(' ') + DueCifre(s) + QLatin1Char('-') + DueCifre(t);
    }
    riga1 = PadCampo(riga1, kLunghezzaRigaStampa);
}

bool AvviaStampaRicerca(const QStringList& operatori)
{
    const RisultatoArchivio* r = RicercaAperta();
    IStampa* stampa = gStampa();
    if (!r || !stampa)
        return false;
    try {
        // Emptiness is tested before the printer is opened, so an empty result starts no job.
        if (r->Vuoto() || !stampa->ApriStampante(kDestinazioneRicerca))
            return false;
    } catch (const std::exception& e) {
        LogErrore(0, 22, NumeroDi(e), QString());
        return false;
    }
    try {
        std::optional<ChiaveRiga> da;
        for (;;) {
            // Asks for one row more than it prints. With 1200 rows the pages print 500, 500 and
            // 200; the 501st row of a read is not printed but gives the key of the next page,
            // which begins with that same row.
            Recordset rs = r->Leggi(da, kRighePerLettura + 1);
            int n = 0;
            for (; !rs.Eof() && n < kRighePerLettura; rs.MoveNext(), ++n) {
                QString riga1;
                QString riga2;
                GetRigaArchivio(rs, operatori, riga1, riga2);
                stampa->StampaLinea(kDestinazioneRicerca, 0, riga1, true);
                if (!riga2.isEmpty())
                    stampa->StampaLinea(kDestinazioneRicerca, 0, riga2, true);
            }
            if (rs.Eof())
                break;
            da = r->Chiave(rs);
        }
    } catch (const std::exception& e) {
        // The error ends the loop only; the printer is still closed below.
        LogErrore(0, 22, NumeroDi(e), QString());
    }
    try {
        stampa->ChiudiStampante(kDestinazioneRicerca);
    } catch (const std::exception& e) {
        LogErrore(0, 22, NumeroDi(e), QString());
    }
    return true;
}

void ResetRicercaArchivio()
{
    ChiudiRicerca();
    ChiudiRicercaVerbali();
    gArchivioRicerca.clear();
    gArchivioVerbali.clear();
    gElencoVerbali = false;
}

} // namespace velkor
