/*
 * Moves the outputs of one peripheral between memory and the databases of the data folder: remote
 * controls, panel relays, transmission devices and activation elements. Each kind has output rows
 * and automatic entries, and the last three also have map placements. Loaders select rows by the
 * peripheral's code and fill the record passed in; savers update output rows in place, but delete
 * and insert again the entries and placements. Database access runs through SuDatabase, which logs
 * failures once per operation. For activation elements the list must be loaded first, because it
 * creates the groups and elements that placements and entries attach to.
 */
#include "console/devices/database_uscite.h"

#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/testi_lingua.h"
#include "console/installation/database_installazione.h"

#include <QPair>
#include <QSet>
#include <algorithm>

namespace velkor {

namespace {

// Runs one loader on a database of the data folder; every failure is
// remembered and `testoErrore` is logged once.
template <typename F>
void SuDatabase(const QString& nomeFile, const QString& testoErrore, F corpo)
{
    // The same object guards two levels: here the opening and the whole body, and inside the body
    // the single rows. When the database cannot be opened the body never runs and memory stays as
    // it was; when a row fails, the loop goes on with the next.
    ErrorePendente passo;
    passo([&] {
        Database db = ApriDBDati(nomeFile);
        corpo(db, passo);
    });
    passo.LogSeFallito(testoErrore);
}

// The same for a saver, whose writes go in one transaction when it can be had.
template <typename F>
void ScriviSuDatabase(const QString& nomeFile, const QString& testoErrore, F corpo)
{
    // The commit follows the body, so an error that leaves the body skips it. A failure caught by
    // an inner step does not leave the body, and the rows that went through are still committed.
    SuDatabase(nomeFile, testoErrore, [&](Database& db, ErrorePendente& passo) {
        TransazioneFacoltativa transazione(db);
        corpo(db, passo);
        transazione.Commit();
    });
}

// The number is padded to three digits: with n = 7 the language text is followed by a space and
// 007.
QString DescrizioneNumerata(int testo, int n)
{
    return TestiLingua::Istanza().Testo(static_cast<qint16>(testo)) + QLatin1Char(' ') + Format(n, QStringLiteral("000"));
}

// The columns of an automatic entry (tables Telecom and Rele), looked up
// once per record set; `numero` is the column of the output's number.
struct ColonneAuto {
    // In the first initializer the numero in brackets is the parameter, the column's name, which
    // hides the member of the same name. That name differs by table, NumRele or NumTelecom; the
    // other four columns are named alike in both.
    ColonneAuto(const Recordset& rs, const QString& numero)
        : numero(rs, numero)
        , tipoEvento(rs, QStringLiteral("TipoEvento"))
        , codPeriferica(rs, QStringLiteral("CodPeriferica"))
        , settore(rs, QStringLiteral("Settore"))
        , numSensore(rs, QStringLiteral("NumSensore"))
    {
    }
    ColonnaLetta numero, tipoEvento, codPeriferica, settore, numSensore;
};

// The CodPeriferica read here is the one of the event, not the peripheral that owns the output.
// The owner stands in a column of its own, CodPerifRele or CodPerifTelecomando, by which the rows
// were selected.
TAutoAttivazione LeggiAuto(const Recordset& rs, const ColonneAuto& c)
{
    TAutoAttivazione a;
    a.TipoEvento = Intero16In(rs, c.tipoEvento);
    a.CodPeriferica = Intero16In(rs, c.codPeriferica);
    a.Settore = Intero16In(rs, c.settore);
    a.NumSensore = Intero16In(rs, c.numSensore);
    return a;
}

// The columns of an output row (tables Telecoms and Reles), looked up once
// per record set; `numero` is the column of the output's number.
struct ColonneUscita {
    // Polarita is looked up for each table that uses this struct, but its value is taken only for
    // panel relays, not for transmission devices or remote controls.
    ColonneUscita(const Recordset& rs, const QString& numero)
        : numero(rs, numero)
        , abilitato(rs, QStringLiteral("abilitato"))
        , disAuto(rs, QStringLiteral("DisAuto"))
        , polarita(rs, QStringLiteral("Polarita"))
        , descrizione(rs, QStringLiteral("Descrizione"))
    {
    }
    ColonnaLetta numero, abilitato, disAuto, polarita, descrizione;
};

// The result of Aggiungi is taken as the new count, so the counter follows the table: a third
// entry sets NumAuto to 3. Remote controls and relays share this, as both carry Auto and NumAuto.
template <typename Uscita>
void AggiungiAuto(Uscita& uscita, const TAutoAttivazione& a)
{
    uscita.NumAuto = static_cast<qint16>(uscita.Auto.Aggiungi(a));
}

// Counter and table are reset together. ScriviAuto stops at the smaller of the two, so resetting
// just one would leave them in disagreement about what is held.
template <typename Uscita>
void AzzeraAuto(Uscita& uscita)
{
    uscita.NumAuto = 0;
    uscita.Auto.Svuota();
}

void AzzeraMappe(TRele& rele)
{
    rele.NumMappe = 0;
    rele.Mappe.Svuota();
}

// Placements are appended, so their order in memory follows the rows, and a loader has to clear
// the old ones first.
void AggiungiMappa(TRele& rele, const Recordset& rs)
{
    TMappaDevice m;
    m.nomefile = rs.Testo(QStringLiteral("nomefile"));
    m.left = static_cast<float>(rs.Reale(QStringLiteral("left")));
    m.top = static_cast<float>(rs.Reale(QStringLiteral("top")));
    rele.NumMappe = static_cast<qint16>(rele.Mappe.Aggiungi(m));
}

// The rows of the peripheral in one table, in table order.
Recordset RighePeriferica(Database& db, const QString& tabella, const QString& colonna, qint16 CodPeriferica)
{
    return RighePerCodice(db, tabella, colonna, CodPeriferica);
}

// Reads the output rows (Telecoms or Reles) of the peripheral with a number in
// 1..massimo and hands each to `leggi` with its number.
template <typename F>
void LeggiRigheUscite(Database& db, ErrorePendente& passo, const QString& tabella, const QString& colonnaNumero,
                      qint16 CodPeriferica, int massimo, F leggi)
{
    // The query selects the peripheral, the test below the number. With massimo 16, for example,
    // rows numbered 0 or 17 are passed over without an error, which keeps the callback from
    // indexing outside its table.
    Recordset rs = RighePeriferica(db, tabella, QStringLiteral("CodPeriferica"), CodPeriferica);
    const ColonneUscita colonne(rs, colonnaNumero);
    // MoveNext stands outside the guarded step, so a row that fails is still left behind and the
    // loop cannot stay on it.
    for (; !rs.Eof(); rs.MoveNext()) {
        passo([&] {
            const int n = InteroIn(rs, colonne.numero);
            if (n >= 1 && n <= massimo)
                leggi(rs, colonne, n);
        });
    }
}

// The output rows are stored once, without retries: a row locked by another
// user stays as it was and the save goes on with the next output.
template <typename F>
void ScriviRigaUnaVolta(Recordset& rs, const Criterio& criterio, F scrivi)
{
    ScriviRiga(rs, criterio, scrivi, Aggiornamento::UnaVolta);
}

// Rewrites the automatic entries of the peripheral in table Telecom or Rele.
void ScriviAuto(Database& db, ErrorePendente& passo, const QString& tabella, const QString& colonnaProprietario,
                const QString& colonneUscita, qint16 CodPeriferica, const QVariantList& numeriUscita,
                const Tabella1<TAutoAttivazione>& voci, qint16 conta)
{
    // A row consists of the owner, the output's numbers and four event values. A relay passes one
    // number, giving 1 + 1 + 4 = 6 placeholders; an activation element passes two, giving 7.
    // Values are bound by position, so numeriUscita must follow the order of the names in
    // colonneUscita.
    const int colonneExtra = static_cast<int>(numeriUscita.size());
    QString segnaposto;
    for (int i = 0; i < colonneExtra; ++i)
        segnaposto += QStringLiteral("?, ");
    const QString sql = QStringLiteral("INSERT INTO ") + IdentificatoreSql(tabella) + QStringLiteral(" (")
        + IdentificatoreSql(colonnaProprietario) + QStringLiteral(", ") + colonneUscita
        + QStringLiteral(", TipoEvento, CodPeriferica, Settore, NumSensore) VALUES (?, ") + segnaposto
        + QStringLiteral("?, ?, ?, ?)");
    for (int i = 1; i <= conta && i <= voci.Conta(); ++i) {
        const TAutoAttivazione& a = voci[i];
        // An entry with event type -1 is left out. As the callers have already deleted the old
        // rows, it disappears from the table: of three entries with the second at -1, the first
        // and third are written and load again as 1 and 2.
        if (a.TipoEvento == -1)
            continue;
        passo([&] {
            QVariantList valori{CodPeriferica};
            valori += numeriUscita;
            valori += QVariantList{a.TipoEvento, a.CodPeriferica, a.Settore, a.NumSensore};
            db.Execute(sql, valori);
        });
    }
}

// Removes the peripheral's rows whatever their output number. It must run before the inserts of
// the same save, which it would otherwise delete too.
void CancellaRighe(Database& db, ErrorePendente& passo, const QString& tabella, const QString& colonna,
                   qint16 CodPeriferica)
{
    passo([&] {
        db.Execute(QStringLiteral("DELETE FROM ") + IdentificatoreSql(tabella) + QStringLiteral(" WHERE ")
                       + IdentificatoreSql(colonna) + QStringLiteral(" = ?"),
                   {CodPeriferica});
    });
}

// The values in chiave belong to the columns named in colonneChiave, in the same order: the number
// alone for a relay, group and number for an activation element. With the owner and the three
// placement values that makes 5 or 6 placeholders.
void ScriviMappe(Database& db, ErrorePendente& passo, qint16 CodPeriferica, const QVariantList& chiave,
                 const QString& colonneChiave, const TRele& rele)
{
    for (int m = 1; m <= rele.NumMappe && m <= rele.Mappe.Conta(); ++m) {
        const TMappaDevice& mappa = rele.Mappe[m];
        // A placement without a file name is not written; since the old rows are already deleted,
        // this is also how a placement is removed for good.
        if (mappa.nomefile.isEmpty())
            continue;
        passo([&] {
            QVariantList valori{CodPeriferica};
            valori += chiave;
            valori += QVariantList{mappa.nomefile, mappa.left, mappa.top};
            QString segnaposto;
            for (int i = 0; i < chiave.size(); ++i)
                segnaposto += QStringLiteral("?, ");
            // The column left is quoted because LEFT is a keyword in SQL.
            db.Execute(QStringLiteral("INSERT INTO Mappa (CodPeriferica, ") + colonneChiave
                           + QStringLiteral(", nomefile, \"left\", top) VALUES (?, ") + segnaposto
                           + QStringLiteral("?, ?, ?)"),
                       valori);
        });
    }
}

// ---- panel relays and transmission devices share their layout -------------------

struct TipoRele {
    // Both kinds use the same table names, Reles, Mappa and Rele, so the file is what keeps their
    // rows apart.
    QString file;
    int massimoLettura;      // highest number accepted from the rows
    int testoDescrizione;    // default description of a row without one
    // When false, the column is neither read nor written and the field in memory keeps its value.
    bool polarita;
    QString erroreLista;
    QString erroreMappe;
    QString erroreAuto;
    QString erroreSalva;
    QString erroreSalvaMappe;
    QString erroreSalvaAuto;
};

const TipoRele& ReleCentrale()
{
    // Filled by position. A field added to TipoRele has to be added at the same place here and in
    // Trasmissione; the error texts are all strings, so two of them swapped would still compile.
    static const TipoRele tipo{kFileRele,
                               kMaxRele,
                               575,
                               true,
                               QStringLiteral("Error loading Rele list"),
                               QStringLiteral("Error loading Mappa Rele list"),
                               QStringLiteral("Error loading automatico list"),
                               QStringLiteral("Error save Rele "),
                               QStringLiteral("Error save Mappa list"),
                               QStringLiteral("Error save automatico list")};
    return tipo;
}

const TipoRele& Trasmissione()
{
    static const TipoRele tipo{kFileTrasmDevice,
                               kMaxTrasmDevice,
                               633,
                               false,
                               QStringLiteral("Error loading TrasmDevice list"),
                               QStringLiteral("Error loading Mappa TrasmDevice list"),
                               QStringLiteral("Error loading automatico TrasmDevice"),
                               QStringLiteral("Error save TrasmDevice "),
                               QStringLiteral("Error save Mappa TrasmDevice"),
                               QStringLiteral("Error save automatico TrasmDevice")};
    return tipo;
}

// Clears and refills the placements of outputs 1 to ultimo. The clearing is inside the database
// step, so when the file cannot be opened the placements in memory are kept.
template <int N>
void CaricaMappe(const TipoRele& tipo, TPeriferica& per, TabellaVoci<TRele, N>& uscite, int ultimo)
{
    SuDatabase(tipo.file, tipo.erroreMappe, [&](Database& db, ErrorePendente& passo) {
        // Only the outputs held can have placements: the others read cleared.
        uscite.PerOgniVoce(1, ultimo, [](int, TRele& r) { AzzeraMappe(r); });
        Recordset rs = RighePeriferica(db, QStringLiteral("Mappa"), QStringLiteral("CodPeriferica"), per.CodPeriferica);
        for (; !rs.Eof(); rs.MoveNext()) {
            passo([&] {
                const int n = rs.Intero(QStringLiteral("NumRele"));
                // Rows with a number above ultimo stay in the table but are not loaded.
                if (n >= 1 && n <= ultimo)
                    AggiungiMappa(uscite[n], rs);
            });
        }
    });
}

// Changes just the outputs that have a row. Nothing is cleared first, so an output without a row
// keeps its flags and description. Rows are accepted up to massimoLettura, which does not depend
// on the panel type, whereas placements and entries stop at the limit given by the caller.
template <int N>
void CaricaLista(const TipoRele& tipo, TPeriferica& per, TabellaVoci<TRele, N>& uscite)
{
    SuDatabase(tipo.file, tipo.erroreLista, [&](Database& db, ErrorePendente& passo) {
        LeggiRigheUscite(db, passo, QStringLiteral("Reles"), QStringLiteral("NumRele"), per.CodPeriferica,
                         tipo.massimoLettura, [&](const Recordset& rs, const ColonneUscita& c, int n) {
                             TRele& r = uscite[n];
                             r.abilitato = Intero16In(rs, c.abilitato);
                             r.DisAuto = Intero16In(rs, c.disAuto);
                             if (tipo.polarita)
                                 LeggiFlagSeNonNull(rs, c.polarita, r.Polarita);
                             const QVariant& descrizione = rs.CampoIn(c.descrizione.posizione, c.descrizione.nome);
                             // The default text replaces a null only; a description stored as an
                             // empty string stays empty.
                             if (descrizione.isNull())
                                 r.Descrizione = DescrizioneNumerata(tipo.testoDescrizione, n);
                             else
                                 r.Descrizione = TestoCondiviso(descrizione.toString());
                         });
    });
}

// The clearing before the loop makes a repeated load give the same entries instead of doubling
// them. Several rows may carry the same output number, one for each event that acts on it, and
// they are kept in the order read.
template <int N>
void CaricaAuto(const TipoRele& tipo, TPeriferica& per, TabellaVoci<TRele, N>& uscite, int ultimo)
{
    SuDatabase(tipo.file, tipo.erroreAuto, [&](Database& db, ErrorePendente& passo) {
        uscite.PerOgniVoce(1, ultimo, [](int, TRele& r) { AzzeraAuto(r); });
        Recordset rs = RighePeriferica(db, QStringLiteral("Rele"), QStringLiteral("CodPerifRele"), per.CodPeriferica);
        const ColonneAuto colonne(rs, QStringLiteral("NumRele"));
        for (; !rs.Eof(); rs.MoveNext()) {
            passo([&] {
                const int n = InteroIn(rs, colonne.numero);
                if (n >= 1 && n <= ultimo)
                    AggiungiAuto(uscite[n], LeggiAuto(rs, colonne));
            });
        }
    });
}

// Placements are deleted and inserted again because their rows carry no number of their own by
// which a single one could be found and updated. The delete covers the whole peripheral, the
// inserts outputs 1 to ultimo.
template <int N>
void SalvaMappe(const TipoRele& tipo, const TPeriferica& per, const TabellaVoci<TRele, N>& uscite, int ultimo)
{
    ScriviSuDatabase(tipo.file, tipo.erroreSalvaMappe, [&](Database& db, ErrorePendente& passo) {
        CancellaRighe(db, passo, QStringLiteral("Mappa"), QStringLiteral("CodPeriferica"), per.CodPeriferica);
        for (int i = 1; i <= ultimo; ++i)
            ScriviMappe(db, passo, per.CodPeriferica, {i}, QStringLiteral("NumRele"), uscite[i]);
    });
}

// Each number from 1 to ultimo is written, enabled or not, in the row that matches peripheral and
// number. Nothing is deleted here, so rows with higher numbers stay as they are.
template <int N>
void SalvaLista(const TipoRele& tipo, const TPeriferica& per, const TabellaVoci<TRele, N>& uscite, int ultimo)
{
    ScriviSuDatabase(tipo.file, tipo.erroreSalva, [&](Database& db, ErrorePendente& passo) {
        Recordset rs = db.Dynaset(QStringLiteral("Reles"), QStringLiteral("CodPeriferica = ?"), {per.CodPeriferica});
        for (int i = 1; i <= ultimo; ++i) {
            passo([&] {
                const TRele& r = uscite[i];
                ScriviRigaUnaVolta(rs, Criterio().Eq(QStringLiteral("CodPeriferica"), per.CodPeriferica).Eq(QStringLiteral("NumRele"), i),
                           [&](Recordset& riga) {
                               // The two key columns are set along with the values, so that a row
                               // added for a number that had none is complete.
                               riga.SetCampo(QStringLiteral("CodPeriferica"), per.CodPeriferica);
                               riga.SetCampo(QStringLiteral("NumRele"), i);
                               riga.SetCampo(QStringLiteral("abilitato"), r.abilitato);
                               riga.SetCampo(QStringLiteral("DisAuto"), r.DisAuto);
                               // Whatever is not 0 is stored as -1: a value of 1 in memory reads
                               // back as -1.
                               if (tipo.polarita)
                                   riga.SetCampo(QStringLiteral("Polarita"), r.Polarita != 0 ? -1 : 0);
                               riga.SetCampo(QStringLiteral("Descrizione"), r.Descrizione);
                           });
            });
        }
    });
}

// The delete goes by CodPerifRele, the owner. Entries of other peripherals' relays that merely
// name this one as the source of their event are left alone.
template <int N>
void SalvaAuto(const TipoRele& tipo, const TPeriferica& per, const TabellaVoci<TRele, N>& uscite, int ultimo)
{
    ScriviSuDatabase(tipo.file, tipo.erroreSalvaAuto, [&](Database& db, ErrorePendente& passo) {
        CancellaRighe(db, passo, QStringLiteral("Rele"), QStringLiteral("CodPerifRele"), per.CodPeriferica);
        for (int i = 1; i <= ultimo; ++i)
            ScriviAuto(db, passo, QStringLiteral("Rele"), QStringLiteral("CodPerifRele"), QStringLiteral("NumRele"),
                       per.CodPeriferica, {i}, uscite[i].Auto, uscite[i].NumAuto);
    });
}

// Calls `f(gruppo, numero, elemento)` for every element 1..NumElementi of every group 1..NumAttuazioni.
template <typename P, typename F>
void PerOgniElemento(P& per, F f)
{
    // Counters and table sizes both bound the loops, so a counter ahead of its table reaches no
    // missing element. P is deduced with its const: loaders get elements they can change, savers
    // read-only ones. Elements set free and deleted groups are visited too; a caller that has to
    // skip them tests for it itself.
    for (int g = 1; g <= per.NumAttuazioni && g <= per.Attuazioni.Conta(); ++g) {
        auto& gruppo = per.Attuazioni[g];
        for (int e = 1; e <= gruppo.NumElementi && e <= gruppo.Elementi.Conta(); ++e)
            f(g, e, gruppo.Elementi[e]);
    }
}

} // namespace

// ---- remote controls ---------------------------------------------------------------

void LoadListaTelecom(TPeriferica& per)
{
    SuDatabase(kFileTelecom, QStringLiteral("Error loading Telecom list"), [&](Database& db, ErrorePendente& passo) {
        LeggiRigheUscite(db, passo, QStringLiteral("Telecoms"), QStringLiteral("NumTelecom"), per.CodPeriferica,
                         kNumTelecomandi, [&](const Recordset& rs, const ColonneUscita& c, int n) {
                             TTelecomando& t = per.ListaTelecomandi[n];
                             t.abilitato = Intero16In(rs, c.abilitato);
                             t.DisAuto = Intero16In(rs, c.disAuto);
                             const QVariant& descrizione = rs.CampoIn(c.descrizione.posizione, c.descrizione.nome);
                             // This default is fixed here and does not come from the language
                             // texts: number 5 becomes Telecom 005.
                             if (descrizione.isNull())
                                 t.Descrizione = QStringLiteral("Telecom ") + Format(n, QStringLiteral("000"));
                             else
                                 t.Descrizione = TestoCondiviso(descrizione.toString());
                         });
    });
}

// Entries are in table Telecom, the outputs themselves in Telecoms. As for the relays, the old
// entries are cleared once the database is open, and rows with a number outside 1 to
// kNumTelecomandi are skipped.
void LoadAutoTelecom(TPeriferica& per)
{
    SuDatabase(kFileTelecom, QStringLiteral("Error loading automatico list"), [&](Database& db, ErrorePendente& passo) {
        per.ListaTelecomandi.PerOgniVoce(1, kNumTelecomandi, [](int, TTelecomando& t) { AzzeraAuto(t); });
        Recordset rs =
            RighePeriferica(db, QStringLiteral("Telecom"), QStringLiteral("CodPerifTelecomando"), per.CodPeriferica);
        const ColonneAuto colonne(rs, QStringLiteral("NumTelecom"));
        for (; !rs.Eof(); rs.MoveNext()) {
            passo([&] {
                const int n = InteroIn(rs, colonne.numero);
                if (n >= 1 && n <= kNumTelecomandi)
                    AggiungiAuto(per.ListaTelecomandi[n], LeggiAuto(rs, colonne));
            });
        }
    });
}

// Writes all numbers from 1 to kNumTelecomandi, including remote controls that are not enabled.
// The automatic entries are not touched; SaveAutoTelecom stores them in a transaction of its own.
void SaveTelecom(const TPeriferica& per)
{
    ScriviSuDatabase(kFileTelecom, QStringLiteral("Error save Telecom "), [&](Database& db, ErrorePendente& passo) {
        Recordset rs = db.Dynaset(QStringLiteral("Telecoms"), QStringLiteral("CodPeriferica = ?"), {per.CodPeriferica});
        for (int i = 1; i <= kNumTelecomandi; ++i) {
            passo([&] {
                const TTelecomando& t = per.ListaTelecomandi[i];
                ScriviRigaUnaVolta(rs, Criterio().Eq(QStringLiteral("CodPeriferica"), per.CodPeriferica).Eq(QStringLiteral("NumTelecom"), i),
                           [&](Recordset& riga) {
                               riga.SetCampo(QStringLiteral("CodPeriferica"), per.CodPeriferica);
                               riga.SetCampo(QStringLiteral("NumTelecom"), i);
                               riga.SetCampo(QStringLiteral("abilitato"), t.abilitato);
                               riga.SetCampo(QStringLiteral("DisAuto"), t.DisAuto);
                               riga.SetCampo(QStringLiteral("Descrizione"), t.Descrizione);
                           });
            });
        }
    });
}

void SaveAutoTelecom(const TPeriferica& per)
{
    ScriviSuDatabase(kFileTelecom, QStringLiteral("Error save automatico list"), [&](Database& db, ErrorePendente& passo) {
        CancellaRighe(db, passo, QStringLiteral("Telecom"), QStringLiteral("CodPerifTelecomando"), per.CodPeriferica);
        for (int i = 1; i <= kNumTelecomandi; ++i)
            ScriviAuto(db, passo, QStringLiteral("Telecom"), QStringLiteral("CodPerifTelecomando"),
                       QStringLiteral("NumTelecom"), per.CodPeriferica, {i}, per.ListaTelecomandi[i].Auto,
                       per.ListaTelecomandi[i].NumAuto);
    });
}

// ---- panel relays ---------------------------------------------------------------------

void LoadListaRele(TPeriferica& per)
{
    // The automatic entries are not part of this and need their own call to LoadAutoRele. Each
    // step handles its failures itself, so placements are read even when the list could not be.
    CaricaLista(ReleCentrale(), per, per.Rele);
    LoadMappaRele(per);
}

// The limit comes from per.Tipo, so the panel type has to be set before placements or entries are
// loaded or saved.
void LoadMappaRele(TPeriferica& per)
{
    CaricaMappe(ReleCentrale(), per, per.Rele, MaxReleCentrale(per.Tipo));
}

void LoadAutoRele(TPeriferica& per)
{
    CaricaAuto(ReleCentrale(), per, per.Rele, MaxReleCentrale(per.Tipo));
}

// List and placements go in two separate transactions, so one can be stored when the other fails.
void SaveRele(const TPeriferica& per)
{
    SalvaLista(ReleCentrale(), per, per.Rele, MaxReleCentrale(per.Tipo));
    SaveMappaRele(per);
}

void SaveMappaRele(const TPeriferica& per)
{
    SalvaMappe(ReleCentrale(), per, per.Rele, MaxReleCentrale(per.Tipo));
}

void SaveAutoRele(const TPeriferica& per)
{
    SalvaAuto(ReleCentrale(), per, per.Rele, MaxReleCentrale(per.Tipo));
}

// ---- transmission devices ----------------------------------------------------------------

void LoadListaTrasmDevice(TPeriferica& per)
{
    CaricaLista(Trasmissione(), per, per.TrasmDevice);
    LoadMappaTrasmDevice(per);
}

// Loading goes up to kMaxTrasmDevice whatever the panel type, unlike the panel relays.
void LoadMappaTrasmDevice(TPeriferica& per)
{
    CaricaMappe(Trasmissione(), per, per.TrasmDevice, kMaxTrasmDevice);
}

void LoadAutoTrasmDevice(TPeriferica& per)
{
    CaricaAuto(Trasmissione(), per, per.TrasmDevice, kMaxTrasmDevice);
}

void SaveTrasmDevice(const TPeriferica& per)
{
    // Saving stops at the smaller of the panel's relay maximum and kMaxTrasmDevice: with 8 and 16,
    // for example, devices 1 to 8 are written. The explicit int gives both arguments one type.
    SalvaLista(Trasmissione(), per, per.TrasmDevice, std::min<int>(MaxReleCentrale(per.Tipo), kMaxTrasmDevice));
    SaveMappaTrasmDevice(per);
}

void SaveMappaTrasmDevice(const TPeriferica& per)
{
    SalvaMappe(Trasmissione(), per, per.TrasmDevice, std::min<int>(MaxReleCentrale(per.Tipo), kMaxTrasmDevice));
}

void SaveAutoTrasmDevice(const TPeriferica& per)
{
    SalvaAuto(Trasmissione(), per, per.TrasmDevice, std::min<int>(MaxReleCentrale(per.Tipo), kMaxTrasmDevice));
}

// ---- activation elements -------------------------------------------------------------------

void LoadListaElemAttuazione(TPeriferica& per)
{
    SuDatabase(kFileAttuazioni, QStringLiteral("Error loading Elementi list"), [&](Database& db, ErrorePendente& passo) {
        Recordset rs = RighePeriferica(db, QStringLiteral("Reles"), QStringLiteral("CodPeriferica"), per.CodPeriferica);
        for (; !rs.Eof(); rs.MoveNext()) {
            passo([&] {
                const qint16 n = rs.Intero16(QStringLiteral("NumRele"));
                const qint16 g = rs.Intero16(QStringLiteral("IdxAttuazione"));
                // Groups and elements count from 1. The return ends just this row's step, and the
                // loop goes on with the next row.
                if (n <= 0 || g <= 0)
                    return;
                // Has to come before the references below, because the row may name a group or
                // element for the first time: a row for group 2, element 3 needs both in place
                // before it can be filled.
                NewElementiAttuazioni(g, n, per);
                TAttuazione& gruppo = per.Attuazioni[g];
                // The group's code is repeated on the rows of its elements, so the row read last
                // decides it.
                gruppo.Codice = rs.Intero16(QStringLiteral("IdAttuazione"));
                TRele& e = gruppo.Elementi[n];
                e.abilitato = rs.Intero16(QStringLiteral("abilitato"));
                e.DisAuto = rs.Intero16(QStringLiteral("DisAuto"));
                if (rs.IsNull(QStringLiteral("Descrizione")))
                    e.Descrizione = DescrizioneNumerata(575, n);
                else
                    e.Descrizione = TestoCondiviso(rs.Testo(QStringLiteral("Descrizione")));
                // 0 marks the element as in use; SaveElemAttuazione removes the rows of elements
                // marked -1.
                e.Libero = 0;
            });
        }
    });
    // Follows the list because placements are accepted only within NumAttuazioni and NumElementi,
    // which must already cover the elements just read.
    LoadMappaElemAttuazione(per);
}

void LoadMappaElemAttuazione(TPeriferica& per)
{
    SuDatabase(kFileAttuazioni, QStringLiteral("Error loading Mappa Elementi list"),
               [&](Database& db, ErrorePendente& passo) {
                   PerOgniElemento(per, [](int, int, TRele& e) { AzzeraMappe(e); });
                   Recordset rs =
                       RighePeriferica(db, QStringLiteral("Mappa"), QStringLiteral("CodPeriferica"), per.CodPeriferica);
                   for (; !rs.Eof(); rs.MoveNext()) {
                       passo([&] {
                           const int g = rs.Intero(QStringLiteral("IdxAttuazione"));
                           const int n = rs.Intero(QStringLiteral("NumRele"));
                           // The group is tested before it is indexed: the condition stops at the
                           // first false part, so a row for an unknown group is skipped without
                           // touching the table.
                           if (g >= 1 && g <= per.NumAttuazioni && n >= 1 && n <= per.Attuazioni[g].NumElementi)
                               AggiungiMappa(per.Attuazioni[g].Elementi[n], rs);
                       });
                   }
               });
}

// Needs the list loaded before it: with NumAttuazioni still 0, each row would fail the range test
// and no entry would be kept.
void LoadAutoElemAttuazione(TPeriferica& per)
{
    SuDatabase(kFileAttuazioni, QStringLiteral("Error loading automatico list"), [&](Database& db, ErrorePendente& passo) {
        PerOgniElemento(per, [](int, int, TRele& e) { AzzeraAuto(e); });
        Recordset rs = RighePeriferica(db, QStringLiteral("Rele"), QStringLiteral("CodPerifRele"), per.CodPeriferica);
        const ColonneAuto colonne(rs, QStringLiteral("NumRele"));
        // The element number alone does not identify an element, since each group counts its own
        // from 1; the group is therefore read next to the shared columns.
        const ColonnaLetta gruppo(rs, QStringLiteral("IdxAttuazione"));
        for (; !rs.Eof(); rs.MoveNext()) {
            passo([&] {
                const int g = InteroIn(rs, gruppo);
                const int n = InteroIn(rs, colonne.numero);
                if (g >= 1 && g <= per.NumAttuazioni && n >= 1 && n <= per.Attuazioni[g].NumElementi)
                    AggiungiAuto(per.Attuazioni[g].Elementi[n], LeggiAuto(rs, colonne));
            });
        }
    });
}

// Works in two passes, because elements can be removed as well as changed: the first writes the
// defined ones and notes their keys, the second deletes the peripheral's rows whose key was not
// noted.
void SaveElemAttuazione(const TPeriferica& per)
{
    ScriviSuDatabase(kFileAttuazioni, QStringLiteral("Error save Elementi "), [&](Database& db, ErrorePendente& passo) {
        Recordset rs = db.Dynaset(QStringLiteral("Reles"), QStringLiteral("CodPeriferica = ?"), {per.CodPeriferica});
        // The rows that stay: one per defined element of a group not deleted.
        QSet<QPair<int, int>> definiti;
        PerOgniElemento(per, [&](int g, int n, const TRele& e) {
            const TAttuazione& gruppo = per.Attuazioni[g];
            if (gruppo.Numero == -1 || e.Libero == -1)
                return;
            // Noted before the write, so that an element whose row is locked or fails to be
            // written still counts as defined and keeps its old row in the second pass.
            definiti.insert({g, n});
            passo([&] {
                ScriviRigaUnaVolta(rs,
                           Criterio()
                               .Eq(QStringLiteral("CodPeriferica"), per.CodPeriferica)
                               .Eq(QStringLiteral("IdxAttuazione"), g)
                               .Eq(QStringLiteral("NumRele"), n),
                           [&](Recordset& riga) {
                               riga.SetCampo(QStringLiteral("CodPeriferica"), per.CodPeriferica);
                               riga.SetCampo(QStringLiteral("NumRele"), n);
                               riga.SetCampo(QStringLiteral("IdxAttuazione"), g);
                               riga.SetCampo(QStringLiteral("IdAttuazione"), gruppo.Codice);
                               riga.SetCampo(QStringLiteral("abilitato"), e.abilitato);
                               riga.SetCampo(QStringLiteral("DisAuto"), e.DisAuto);
                               riga.SetCampo(QStringLiteral("Descrizione"), e.Descrizione);
                           });
            });
        });
        // Rows of elements set free (or of deleted groups) go.
        Recordset righe = db.Dynaset(QStringLiteral("Reles"), QStringLiteral("CodPeriferica = ?"), {per.CodPeriferica});
        // If group 2 has elements 1 to 3 and element 2 was set free, the set holds (2,1) and
        // (2,3), and the row (2,2) is deleted. The pair is built as group, number, the same order
        // as when it was noted.
        for (; !righe.Eof(); righe.MoveNext()) {
            passo([&] {
                if (!definiti.contains({righe.Intero(QStringLiteral("IdxAttuazione")), righe.Intero(QStringLiteral("NumRele"))}))
                    righe.Delete();
            });
        }
    });
    // Runs after the list's transaction has ended and opens one of its own.
    SaveMappaElemAttuazione(per);
}

void SaveMappaElemAttuazione(const TPeriferica& per)
{
    ScriviSuDatabase(kFileAttuazioni, QStringLiteral("Error save Mappa list"), [&](Database& db, ErrorePendente& passo) {
        CancellaRighe(db, passo, QStringLiteral("Mappa"), QStringLiteral("CodPeriferica"), per.CodPeriferica);
        // The key is group then number here, matching the column names beside it; the entries
        // below use number then group with their own list. Values and names must be changed
        // together.
        PerOgniElemento(per, [&](int g, int n, const TRele& e) {
            ScriviMappe(db, passo, per.CodPeriferica, {g, n}, QStringLiteral("IdxAttuazione, NumRele"), e);
        });
    });
}

void SaveAutoElemAttuazione(const TPeriferica& per)
{
    ScriviSuDatabase(kFileAttuazioni, QStringLiteral("Error save automatico list"), [&](Database& db, ErrorePendente& passo) {
        // Entries are replaced as a whole: the old rows of this owner go first, then the entries
        // in memory are inserted element by element.
        CancellaRighe(db, passo, QStringLiteral("Rele"), QStringLiteral("CodPerifRele"), per.CodPeriferica);
        PerOgniElemento(per, [&](int g, int n, const TRele& e) {
            ScriviAuto(db, passo, QStringLiteral("Rele"), QStringLiteral("CodPerifRele"),
                       QStringLiteral("NumRele, IdxAttuazione"), per.CodPeriferica, {n, g}, e.Auto, e.NumAuto);
        });
    });
}

} // namespace velkor
