// Opening the databases of the installation data: the installation database
// of a server and the databases of the data folder (stamps, panel outputs).
#pragma once

#include "common/platform/database.h"
#include "console/base/parametri.h"

#include <QString>
#include <QVariant>

namespace velkor {

// The installation database of server ServId (PreparaDBServer), open.
Database ApriDBServer(qint16 ServId);
// `nomeFile` of the data folder, open; made from its schema first when the
// folder has no such file.
Database ApriDBDati(const QString& nomeFile);

// A load of many peripherals (the lists and the key table at start-up).
// While one lives, ApriDBServer and ApriDBDati open each database once and
// hand out the same connection, and RighePerCodice reads a table once per
// database and hands each peripheral its own rows. Sessions nest: the
// outermost one keeps the databases, which close when it ends.
class SessioneCaricamento {
public:
    SessioneCaricamento();
    ~SessioneCaricamento();
    SessioneCaricamento(const SessioneCaricamento&) = delete;
    SessioneCaricamento& operator=(const SessioneCaricamento&) = delete;
    static bool Attiva();

private:
    bool m_esterna = false;
};

// What the session keeps of server ServId's database goes: the file is
// closed and its rows are dropped, so that a load of 99 servers holds one
// server's rows at a time. Nothing outside a session.
void LasciaDBServer(qint16 ServId);

// The rows of `tabella` whose integer column `colonna` equals `codice`, in
// the order `SELECT * FROM tabella WHERE colonna = ?` gives them (the
// table's index on that column). Inside a load session the table is read
// once per database and read again only after a change through that
// connection; outside one this is that SELECT.
Recordset RighePerCodice(const Database& db, const QString& tabella, const QString& colonna, qint64 codice);

// Inside a load session: reads ahead, on the thread beside this one, the
// tables that RighePerCodice has read on another server's database, so that
// they are ready when the load of server database `db` asks for them
// (Database::AnticipaLettura). Nothing outside a session.
void AnticipaRighePerCodice(const Database& db);

// A text read during a load session, as one copy shared by every record
// that holds the same text (sector and sensor names, use codes, flag
// strings repeat across thousands of peripherals). The texts of one server
// are shared until LasciaDBServer; outside a session the text itself.
QString TestoCondiviso(const QString& testo);

// A column that a loader reads on every row of a record set, looked up once
// by name (a missing one is reported when it is read, as by name).
struct ColonnaLetta {
    ColonnaLetta(const Recordset& rs, const QString& nome) : nome(nome), posizione(rs.PosizioneColonna(nome)) {}
    QString nome;
    int posizione;
};

// The field of a column of the current row as Recordset::Intero and
// Intero16 read it (Null gives 0); a missing column throws 3265.
int InteroIn(const Recordset& rs, const ColonnaLetta& colonna);
inline qint16 Intero16In(const Recordset& rs, const ColonnaLetta& colonna)
{
    return static_cast<qint16>(InteroIn(rs, colonna));
}

// Reads a column into `campo` when it is not Null; a Null column leaves the
// field as it was. A missing column throws 3265. Texts are shared during a
// load session (TestoCondiviso).
void LeggiSeNonNull(const Recordset& rs, const QString& colonna, QString& campo);
void LeggiSeNonNull(const Recordset& rs, const QString& colonna, qint16& campo);
void LeggiSeNonNull(const Recordset& rs, const QString& colonna, float& campo);
void LeggiSeNonNull(const Recordset& rs, const ColonnaLetta& colonna, QString& campo);
void LeggiSeNonNull(const Recordset& rs, const ColonnaLetta& colonna, qint16& campo);
void LeggiSeNonNull(const Recordset& rs, const ColonnaLetta& colonna, float& campo);
// A yes/no column: any value but 0 reads as -1.
void LeggiFlagSeNonNull(const Recordset& rs, const QString& colonna, qint16& campo);
void LeggiFlagSeNonNull(const Recordset& rs, const ColonnaLetta& colonna, qint16& campo);
// A text column with blanks trimmed at both ends.
void LeggiTrimSeNonNull(const Recordset& rs, const QString& colonna, QString& campo);
void LeggiTrimSeNonNull(const Recordset& rs, const ColonnaLetta& colonna, QString& campo);

// Drops the pending AddNew or Edit of a record set; never throws.
void AnnullaModifica(Recordset& rs) noexcept;

enum class Aggiornamento {
    ConRiprova, // UpdateRecordset: retried while another user holds the row; logged, never thrown
    UnaVolta,   // one Update; a failure is thrown
};

// Edits the row the criterion finds in a dynaset (an empty one, or no match:
// a new row is added), lets `scrivi` set its fields and stores it.
template <typename F>
void ScriviRiga(Recordset& rs, const Criterio& criterio, F scrivi, Aggiornamento modo = Aggiornamento::ConRiprova)
{
    if (rs.RecordCount() == 0) {
        rs.AddNew();
    } else {
        rs.FindFirst(criterio);
        if (rs.NoMatch())
            rs.AddNew();
        else
            rs.Edit();
    }
    try {
        scrivi(rs);
        if (modo == Aggiornamento::ConRiprova)
            UpdateRecordset(rs);
        else
            rs.Update();
    } catch (...) {
        AnnullaModifica(rs);
        throw;
    }
}

// A transaction that is used when it can be had: the writes of one save go to
// the file together. When another console holds the write lock the writes go
// one by one as they would without it. Commit() stores them; a transaction
// still open when the object ends is committed as well, since each write
// already stands on its own.
class TransazioneFacoltativa {
public:
    explicit TransazioneFacoltativa(Database& db);
    ~TransazioneFacoltativa();
    TransazioneFacoltativa(const TransazioneFacoltativa&) = delete;
    TransazioneFacoltativa& operator=(const TransazioneFacoltativa&) = delete;
    // Throws when the commit fails (the writes are then undone).
    void Commit();

private:
    Database& m_db;
    bool m_attiva = false;
};

} // namespace velkor
