// The databases of the system: SQLite files that keep their historical names
// (`cfg.MDB`, `Links.mdb`, `DBKord01.mdb`, ...), reached through this layer
// only; nothing above common/platform includes Qt SQL.
//
// How to use it:
//
//   Database db = Database::Apri(gPathApp, "cfg.MDB");   // name matched without regard to case
//   Recordset rs = db.SnapshotTabella("Parametri");     // read-only copy of the rows
//   while (!rs.Eof()) { int id = rs.Intero("id"); ...; rs.MoveNext(); }
//
//   Recordset per = db.Dynaset("Periferiche", "ServId = ?", {servId}, "CodPeriferica");
//   per.FindFirst(Criterio().Eq("CodPeriferica", 5));
//   if (per.NoMatch()) per.AddNew(); else per.Edit();
//   per.SetCampo("Descrizione", testo);
//   UpdateRecordset(per);                                // or per.Update()
//
//   db.Execute("DELETE FROM Zone WHERE codperiferica = ? AND numslot = ?", {cod, slot});
//
// Errors are thrown as `Errore` with the numbers the system reacts to:
//   3024 file not found          3078 table missing            3265 column missing
//   3163 text wider than the declared width of its column (`TEXT(20)`, `TEXT (30)`)
//   3186 the database is locked by another connection (retry: `UpdateRecordset`)
//   3020 Update/SetCampo without AddNew/Edit   3021 no current record (Eof/Bof)
//   3027 write on a snapshot     3167 record deleted           3343 not a database
//   3034 commit/rollback without BeginTrans    3420 database or record set closed
//   3146 any other failure of the engine
//
// Values always travel as bound parameters (`?` in the SQL, a QVariantList
// beside it), never pasted into the SQL text. A QDate is stored as
// "YYYY-MM-DD", a QTime as "HH:MM:SS", a QDateTime as "YYYY-MM-DD HH:MM:SS"
// (texts that sort), a bool as the system's -1/0, a null QVariant as Null.
// Read dates back with `Data()`/`Ora()` or `DataDaIso()`/`OraDaIso()`.
//
// Record sets hold their rows in memory, so an open record set never blocks
// another writer; a dynaset writes each change to the file at Update/Delete.
// Column and table names are matched without regard to case. Column types in
// DDL are SQLite's: declare texts as TEXT or TEXT(n) (Jet's NOTE/MEMO columns
// become TEXT), so that a text of digits keeps its leading zeros.
//
// A missing database is made from its schema file with CreaDatabaseDaSchema
// (schema.h), never by opening. The file stays open while its Database or
// any of its record sets lives; Database::Chiudi closes it at once. Objects
// of the layer belong to the thread that made them (the user-interface one);
// the layer's own thread beside it only reads ahead on connections of its
// own and frees reads handed to it (AnticipaLettura, LiberaAParte).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace velkor {

namespace dettaglio {
struct Connessione;
struct Tavola;
}
class Recordset;
class GruppiDiRighe;

// A table or column name quoted for SQL text ("Zone" -> "\"Zone\""), for
// statements whose table is chosen at run time. Values never go this way.
QString IdentificatoreSql(const QString& nome);

// Storage texts of dates and times.
QString TestoDataIso(const QDate& data);           // "YYYY-MM-DD"
QString TestoOraIso(const QTime& ora);             // "HH:MM:SS"
QString TestoDataOraIso(const QDateTime& dataOra); // "YYYY-MM-DD HH:MM:SS"
QDate DataDaIso(const QString& testo);             // invalid QDate when unreadable
QTime OraDaIso(const QString& testo);              // invalid QTime when unreadable

// A search criterion for FindFirst/FindNext: conditions on columns joined by
// AND. Text comparisons ignore case; Null never equals anything (use Nullo).
//   Criterio().Eq("ServId", 1).Eq("CodPeriferica", 5)
class Criterio {
public:
    enum class Operatore { Uguale, Diverso, Minore, MinoreUguale, Maggiore, MaggioreUguale, Nullo };
    struct Condizione {
        QString colonna;
        Operatore operatore;
        QVariant valore;
    };

    Criterio& Eq(const QString& colonna, const QVariant& valore);
    Criterio& Ne(const QString& colonna, const QVariant& valore);
    Criterio& Lt(const QString& colonna, const QVariant& valore);
    Criterio& Le(const QString& colonna, const QVariant& valore);
    Criterio& Gt(const QString& colonna, const QVariant& valore);
    Criterio& Ge(const QString& colonna, const QVariant& valore);
    Criterio& Nullo(const QString& colonna);

    const std::vector<Condizione>& Condizioni() const { return m_condizioni; }

private:
    Criterio& Aggiungi(const QString& colonna, Operatore op, const QVariant& valore);
    std::vector<Condizione> m_condizioni;
};

// What UpdateRecordset needs of a record set: storing its pending AddNew or
// Edit. Tests give UpdateRecordset a fake that fails the way they need.
class Aggiornabile {
public:
    virtual ~Aggiornabile() = default;
    virtual void Update() = 0;
};

class Database {
public:
    // Opens `nomeFile` inside `cartella`; the name is matched without regard
    // to case (an exact match wins). A missing file or folder throws 3024,
    // a file that is not a database 3343.
    static Database Apri(const QString& cartella, const QString& nomeFile);
    // Full path of the file that `nomeFile` names inside `cartella`, matched
    // without regard to case; empty when there is none.
    static QString TrovaFile(const QString& cartella, const QString& nomeFile);

    // How long a statement waits for a lock held by another connection
    // before it fails with 3186. Applies to databases opened afterwards.
    static void SetAttesaBloccoMs(int ms);
    static int AttesaBloccoMs();

    Database(); // a closed database: every use throws 3420
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Closes the file; a transaction still open is rolled back. Record sets
    // of this database keep their rows but can no longer write.
    void Chiudi();
    bool Aperto() const;
    QString Percorso() const;
    // Another handle on the same open file (a load that hands one database
    // to many readers). Chiudi on any handle closes the file for all.
    Database Condividi() const;
    bool StessaConnessione(const Database& altro) const { return m_conn && m_conn == altro.m_conn; }
    // The identity of the connection, the same for the handles that share it
    // (null for a closed handle): a key for what is kept per connection.
    const void* IdConnessione() const { return m_conn.get(); }
    // Grows with every change written through this connection (rows and
    // schema), so that a copy of rows read earlier knows it is stale.
    quint64 Versione() const;

    // Runs one statement with bound values; returns the rows it changed.
    // A statement without a change of schema is prepared once per connection
    // and reused by later calls with the same SQL text.
    int Execute(const QString& sql, const QVariantList& parametri = {});

    // One transaction at a time; it takes the write lock at once (3186 when
    // another connection holds it).
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    bool EsisteTabella(const QString& tabella) const;
    // Column names of a table in their order; a missing table throws 3078.
    QStringList Colonne(const QString& tabella) const;

    // Read-only record set of the rows of a SELECT.
    Recordset Snapshot(const QString& sql, const QVariantList& parametri = {}) const;
    // The rows of a SELECT split by the integer value of one of its columns:
    // one read-only record set per value, each holding its rows in the order
    // of the SELECT. Rows whose value is Null are left out. Loaders use it to
    // read a table once and hand each peripheral its own rows.
    QHash<qint64, Recordset> SnapshotPerGruppo(const QString& sql, const QVariantList& parametri,
                                               const QString& colonna) const;
    // The same groups kept as one read: each group is handed out on demand
    // as a record set over its rows, without a copy of them. A load that
    // reads a table once and every peripheral's rows from it uses this.
    GruppiDiRighe SnapshotGruppi(const QString& sql, const QVariantList& parametri, const QString& colonna) const;
    // Read-only record set of a whole table.
    Recordset SnapshotTabella(const QString& tabella) const;

    // Reads the rows of a SELECT without parameters ahead, on the thread
    // beside this one and a read-only connection of its own, while this
    // thread does other work: the next Snapshot, SnapshotGruppi or
    // SnapshotTabella of the same SQL text on this connection takes them,
    // when nothing was written through this connection or committed by any
    // other since the read began and no transaction is open; otherwise that
    // read is made again here, as without this call (and so is one whose
    // read ahead failed). A load reads the next server's tables this way
    // while it builds the current one's records. AnticipaTabella reads ahead
    // what SnapshotTabella reads.
    void AnticipaLettura(const QString& sql) const;
    void AnticipaTabella(const QString& tabella) const;
    // Returns when the thread beside this one has done every read ahead and
    // every freeing asked so far (the end of a load leaves nothing running).
    static void AttendiLavoriDiFondo();
    // How many reads made ahead a read has taken so far (the rest were made
    // again on their connection): what a load gained from reading ahead.
    static quint64 LettureAnticipatePrese();
    // Updatable record set of the rows of one table that satisfy `where`
    // (SQL with `?` for each of `parametri`; empty = all rows), sorted by
    // `ordine` (an ORDER BY list, empty = as stored).
    Recordset Dynaset(const QString& tabella, const QString& where = {},
                      const QVariantList& parametri = {}, const QString& ordine = {}) const;

private:
    friend class CreatoreDatabase; // schema.cpp: creation of a new file
    static Database ApriPercorso(const QString& percorso, bool crea);
    dettaglio::Connessione& Conn() const;

    std::shared_ptr<dettaglio::Connessione> m_conn;
};

// Runs `lavoro`(db) in one transaction: either all of it is stored or, when
// it throws, none of it, and the error goes on to the caller.
template <typename F>
void InTransazione(Database& db, F&& lavoro)
{
    db.BeginTrans();
    try {
        lavoro(db);
        db.CommitTrans();
    } catch (...) {
        try {
            db.Rollback();
        } catch (const std::exception&) {
            // Closing the database rolls the transaction back all the same.
        }
        throw;
    }
}

// The rows of a snapshot or dynaset, with a current record. A new record set
// stands on its first row; an empty one is both Eof and Bof.
class Recordset : public Aggiornabile {
public:
    Recordset(); // a closed record set: every use throws 3420

    bool Eof() const;
    bool Bof() const;
    // Rows of the record set (deleted rows excluded, added rows included).
    int RecordCount() const;
    // 3021 on an empty record set (MoveFirst/MoveLast), after the last row
    // (MoveNext) or before the first (MovePrevious). Moving drops an edit
    // that was not stored, as the original engine did.
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    // Moves to the row stored by the last Update (an added row is last).
    void MoveLastModified();

    // The columns of the record set in their order.
    QStringList Colonne() const;
    // A field of the current record (of the pending record during AddNew or
    // Edit). Null is a null QVariant. 3265 for an unknown column, 3021 with
    // no current record, 3167 on a deleted record.
    QVariant Campo(const QString& nome) const;
    bool IsNull(const QString& nome) const;
    // A loader that reads many rows looks its columns up once and reads the
    // fields by position: the position of a column, -1 when the record set
    // has no such column (matched as Campo matches it), and the field at a
    // position of the current record (as Campo; 3265 for -1, naming `nome`).
    int PosizioneColonna(const QString& nome) const;
    const QVariant& CampoIn(int posizione, const QString& nome) const;
    QString Testo(const QString& nome) const; // Null gives ""
    int Intero(const QString& nome) const;    // Null gives 0
    qint16 Intero16(const QString& nome) const; // a 16-bit column as the system holds it; Null gives 0
    double Reale(const QString& nome) const;  // Null gives 0
    QDate Data(const QString& nome) const;    // from "YYYY-MM-DD"
    QTime Ora(const QString& nome) const;     // from "HH:MM:SS"

    // Searches from the first (last) row, or from the row after (before) the
    // current one, for a row that satisfies the criterion, and stands on it.
    // Without a match NoMatch() is true and the current record does not
    // change. An unknown column in the criterion throws 3265.
    void FindFirst(const Criterio& criterio);
    void FindNext(const Criterio& criterio);
    void FindLast(const Criterio& criterio);
    void FindPrevious(const Criterio& criterio);
    bool NoMatch() const { return m_noMatch; }

    // Dynaset only (3027 on a snapshot).
    // AddNew starts a new record, all fields Null (the table's defaults
    // apply to fields left unset); Edit starts a change of the current one.
    void AddNew();
    void Edit();
    // Sets a field of the pending record: 3020 without AddNew/Edit, 3265 for
    // an unknown column, 3163 for a text wider than the column's width.
    void SetCampo(const QString& nome, const QVariant& valore);
    // Stores the pending record (3020 without AddNew/Edit). On failure the
    // pending record stays, so that Update can be tried again. After an
    // AddNew the current record does not change; the new row is the last.
    void Update() override;
    void CancelUpdate();
    // Deletes the current record from the table; the record set stays on it
    // (reading it throws 3167) until the next move.
    void Delete();

    void Chiudi();

private:
    friend class Database;
    friend class GruppiDiRighe;
    enum class Modo { Nessuno, Nuovo, Modifica };

    int IndiceColonna(const QString& nome) const;
    void ControllaAperto() const;
    void ControllaScrivibile() const;
    void ControllaCorrente() const;
    bool Corrente() const;
    int Successiva(int da) const;
    int Precedente(int da) const;
    void Cerca(const Criterio& criterio, int da, int passo);
    void RileggiRiga(int riga) noexcept;
    int Larghezza() const;
    const QVariant& Valore(int riga, int colonna) const;
    QVariant* CampiDellaRiga(int riga);
    bool Cancellata(int riga) const { return riga < static_cast<int>(m_cancellata.size()) && m_cancellata[riga]; }
    dettaglio::Tavola& TavolaPropria();

    std::shared_ptr<dettaglio::Connessione> m_conn;
    bool m_aperto = false;
    bool m_dynaset = false;
    QString m_tabella;
    // The columns and fields of the read, shared by the copies of a record
    // set and by the groups of one read; this record set's rows are
    // m_inizio .. m_inizio + m_righe - 1 of it. A dynaset copies what it
    // holds before its first change of them.
    std::shared_ptr<dettaglio::Tavola> m_tavola;
    qsizetype m_inizio = 0;
    int m_righe = 0;                 // deleted rows included
    std::vector<qint64> m_rowid;     // dynaset: the identity of each row
    std::vector<bool> m_cancellata;  // dynaset: the rows deleted
    int m_cancellate = 0;
    int m_pos = 0;
    int m_ultimaModificata = -1;
    bool m_noMatch = false;
    Modo m_modo = Modo::Nessuno;
    QVariantList m_buffer;
    std::vector<bool> m_cambiati;
};

// The rows of one SELECT split by the integer value of one of its columns
// (Database::SnapshotGruppi): one read kept whole, its groups handed out as
// read-only record sets that share it. Rows whose value is Null belong to
// no group.
class GruppiDiRighe {
public:
    GruppiDiRighe(); // no read: Gruppo throws 3420
    // The rows whose value is `codice`, in the order of the SELECT; a code
    // without rows gives an empty record set with the SELECT's columns.
    Recordset Gruppo(qint64 codice) const;
    // The codes that have rows.
    QList<qint64> Codici() const { return m_gruppi.keys(); }
    // Drops the read: its fields are freed on the thread beside this one
    // (tens of thousands of fields of a load's table), unless record sets of
    // its groups still hold them. The groups are then empty, as a new one's.
    void LiberaAParte();

private:
    friend class Database;
    struct Intervallo {
        qsizetype inizio;
        int righe;
    };
    std::shared_ptr<dettaglio::Connessione> m_conn;
    std::shared_ptr<dettaglio::Tavola> m_tavola;
    QHash<qint64, Intervallo> m_gruppi;
};

// Starts writing the row at `posizione` (from 1, in the stored order) of a
// dynaset: Edit of that row when the table has it, else AddNew (the new row
// becomes the last). The caller sets the fields and calls Update.
void ModificaRigaInPosizione(Recordset& righe, int posizione);

} // namespace velkor
