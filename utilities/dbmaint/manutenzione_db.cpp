/*
 * Copies, compacts, repairs and prunes SQLite event databases, and checks operators against
 * operator.mdb. ManutenzioneDb keeps the selected file and operator.mdb open, each inside a
 * transaction that holds its write lock until ChiudiDatabase commits it, so a delete or a password
 * change becomes permanent only on that release. Compaction of the selected file therefore runs
 * between ChiudiDatabase and ApriDatabase. Copies are built in a FileProvvisorio beside the target
 * and moved onto it once complete. The operations catch Errore and report it as a Messaggio, a
 * number or a plain false.
 */
#include "utilities/dbmaint/manutenzione_db.h"

#include "common/errore.h"
#include "common/password_operatore.h"
#include "common/platform/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

namespace velkor::dbmaint {

namespace {

const QString kOperatori = QStringLiteral("operator.mdb");

// The last field is the riuscito that callers test: false here, true in Informazione.
Messaggio Esclamazione(const QString& testo)
{
    return {Messaggio::Stile::Esclamazione, testo, false};
}

Messaggio Informazione(const QString& testo)
{
    return {Messaggio::Stile::Informazione, testo, true};
}

QString DataBreve(const QDate& data)
{
    return QLocale().toString(data, QLocale::ShortFormat);
}

QString NumeroConSpazio(int numero)
{
    return QStringLiteral(" ") + QString::number(numero);
}

// Opens a file and takes its write lock; throws the layer's error.
Database ApriTenuto(const QString& percorso)
{
    const QFileInfo info(percorso);
    Database db = Database::Apri(info.absolutePath(), info.fileName());
    // SQLite reads nothing of a file when it opens it; this first query makes a file that is no
    // database fail here, before the transaction begins.
    db.Snapshot(QStringLiteral("SELECT name FROM sqlite_master"));
    db.BeginTrans();
    return db;
}

void Rilascia(Database& db)
{
    if (!db.Aperto())
        return;
    // Whatever was executed since ApriTenuto is still pending in its transaction; this commit is
    // what makes it last.
    try {
        db.CommitTrans();
    } catch (const Errore&) {
        // No transaction left open: closing is all that remains.
    }
    db.Chiudi();
}

// The files SQLite keeps beside a database; a stale one must not be joined to
// a new copy of the file.
void RimuoviCompagni(const QString& percorso)
{
    QFile::remove(percorso + QStringLiteral("-wal"));
    QFile::remove(percorso + QStringLiteral("-shm"));
    QFile::remove(percorso + QStringLiteral("-journal"));
}

// A uniquely named working file beside a target, removed with SQLite's side
// files unless it was moved onto the target.
class FileProvvisorio {
public:
    // Creating the placeholder reserves a unique name, and leaves the empty file that VACUUM INTO
    // accepts as its target, since it refuses one with content. It lies in the target's own folder
    // so that the final rename stays on one file system. If it cannot be created the path stays
    // empty and Valido() is false.
    explicit FileProvvisorio(const QFileInfo& bersaglio)
    {
        QTemporaryFile segnaposto(bersaglio.absoluteDir().filePath(bersaglio.fileName() + QStringLiteral(".XXXXXX.tmp")));
        if (!segnaposto.open())
            return;
        m_percorso = segnaposto.fileName();
        // The placeholder object ends with this constructor and would delete its file; from here
        // the destructor below is responsible for it.
        segnaposto.setAutoRemove(false);
    }
    ~FileProvvisorio()
    {
        if (m_percorso.isEmpty())
            return;
        QFile::remove(m_percorso);
        RimuoviCompagni(m_percorso);
    }
    FileProvvisorio(const FileProvvisorio&) = delete;
    FileProvvisorio& operator=(const FileProvvisorio&) = delete;

    bool Valido() const { return !m_percorso.isEmpty(); }
    const QString& Percorso() const { return m_percorso; }

    // Replaces `destinazione` with the working file: 0, or the error number
    // of MessaggioCopia.
    int SpostaSu(const QString& destinazione)
    {
        // QFile::rename does not overwrite, so an existing target has to go first.
        if (QFileInfo::exists(destinazione) && !QFile::remove(destinazione))
            return 70;
        RimuoviCompagni(destinazione);
        if (!QFile::rename(m_percorso, destinazione))
            return 75;
        // An empty path tells the destructor that there is nothing left to remove.
        m_percorso.clear();
        return 0;
    }

private:
    QString m_percorso;
};

// Copies a database into an empty file through SQLite from a connection of
// its own: one consistent snapshot of every committed row, those still in the
// write-ahead log of a program that holds the file included. A connection of
// this program that holds the file's write lock (the selection) does not keep
// it from reading, and keeps everyone else from writing meanwhile. 0, or the
// error number of MessaggioCopia.
int CopiaConSqlite(const QString& sorgente, const QString& copia)
{
    try {
        const QFileInfo info(sorgente);
        Database db = Database::Apri(info.absolutePath(), info.fileName());
        db.Execute(QStringLiteral("VACUUM INTO ?"), {copia});
        db.Chiudi();
        return 0;
    } catch (const Errore& e) {
        // Only two errors are translated to the numbers of MessaggioCopia; another keeps its own
        // number, which is printed as it is unless it equals one of the cases there.
        switch (e.numero()) {
        case NumErrore::RecordBloccato: return 70;
        case NumErrore::FileDatabaseNonTrovato: return 75;
        default: return e.numero();
        }
    }
}

} // namespace

// Equal dates pass, as a range of one day. With tutte set the dates are not looked at and may be
// invalid.
bool IntervalloValido(const Intervallo& intervallo)
{
    if (intervallo.tutte)
        return true;
    return intervallo.dal.isValid() && intervallo.al.isValid() && intervallo.dal <= intervallo.al;
}

// An empty condition stands for all events, so a caller must not paste it after WHERE unchecked.
// Otherwise both ends are included, and the parameters follow the order of the two placeholders.
CondizioneSql CriterioDate(const Intervallo& intervallo)
{
    if (intervallo.tutte)
        return {};
    return {QStringLiteral("dataEvento >= ? AND dataEvento <= ?"),
            {TestoDataIso(intervallo.dal), TestoDataIso(intervallo.al)}};
}

bool NomeDatabaseAccettato(const QString& nome)
{
    // The comparison ignores case: "EVENTS.MDB" passes, while "mdb" alone has three characters and
    // fails on length.
    return nome.size() >= 4 && nome.right(3).compare(QLatin1String("mdb"), Qt::CaseInsensitive) == 0;
}

// Reads the schema as ApriTenuto does, but begins no transaction and keeps nothing open. Any
// Errore on the way, whatever its cause, counts as not valid.
bool DatabaseValido(const QString& percorso)
{
    const QFileInfo info(percorso);
    if (!info.isFile())
        return false;
    try {
        Database db = Database::Apri(info.absolutePath(), info.fileName());
        db.Snapshot(QStringLiteral("SELECT name FROM sqlite_master"));
        db.Chiudi();
        return true;
    } catch (const Errore&) {
        return false;
    }
}

QString MessaggioCopia(int numero)
{
    switch (numero) {
    case 57: return QStringLiteral("Device I/O error !");
    case 58: return QStringLiteral("File already exist !");
    case 61: return QStringLiteral("Disk full !");
    case 64: return QStringLiteral("Bad file Name !");
    case 67: return QStringLiteral("Too many files !");
    case 68: return QStringLiteral("Device unavailable !");
    case 70: return QStringLiteral("Write protected disk or locked file !");
    case 71: return QStringLiteral("Disk not ready !");
    case 75: return QStringLiteral("Path/file access error !");
    case 76: return QStringLiteral("Path not found !");
    // The 53 that CopiaFileDatabase returns for a missing source has no case above and becomes
    // "Error copying database : 53".
    default: return QStringLiteral("Error copying database :") + NumeroConSpazio(numero);
    }
}

int CopiaFileDatabase(const QString& sorgente, const QString& destinazione)
{
    // A path ending in "/" has an empty file name and is refused here too. This check, the one on
    // the folder and the one on the source all come before any file is created.
    if (destinazione.trimmed().isEmpty() || QFileInfo(destinazione).fileName().isEmpty())
        return 64;
    const QFileInfo dest(destinazione);
    if (!dest.absoluteDir().exists())
        return 76;
    if (!QFileInfo(sorgente).isFile())
        return 53;
    FileProvvisorio copia(dest);
    if (!copia.Valido())
        return 75;
    // An existing destination is touched only by SpostaSu, so a copy that fails leaves it as it
    // was, and the working file goes with copia.
    const int numero = CopiaConSqlite(sorgente, copia.Percorso());
    return numero != 0 ? numero : copia.SpostaSu(destinazione);
}

// Success carries no text or style, because each caller words its own message. The selected file
// must be released first: this program's own open transaction would stand in the way of the
// compaction.
Messaggio CompattaFile(const QString& percorso)
{
    const QFileInfo info(percorso);
    try {
        CompattaDatabase(info.absolutePath(), info.fileName());
    } catch (const Errore& e) {
        return Esclamazione(QStringLiteral("Error compacting DataBase ! :") + NumeroConSpazio(e.numero()));
    }
    return {Messaggio::Stile::Nessuno, {}, true};
}

Messaggio CompattaQualsiasi(const QString& percorso)
{
    if (!DatabaseValido(percorso))
        return Esclamazione(percorso + QStringLiteral(" is not a valid Database !"));
    Messaggio esito = CompattaFile(percorso);
    if (!esito.riuscito)
        return esito;
    return Informazione(QStringLiteral("Compact of ") + percorso + QStringLiteral(" completed !"));
}

Messaggio RiparaQualsiasi(const QString& percorso)
{
    const QFileInfo info(percorso);
    try {
        // Thrown inside the try so that an invalid file and a failed repair end in the same
        // message.
        if (!DatabaseValido(percorso))
            throw Errore(NumErrore::FormatoNonRiconosciuto, percorso);
        RiparaDatabase(info.absolutePath(), info.fileName());
    } catch (const Errore&) {
        return Esclamazione(percorso + QStringLiteral(" is not a valid Database !"));
    }
    return Informazione(QStringLiteral("Repair of ") + percorso + QStringLiteral(" completed !"));
}

ManutenzioneDb::ManutenzioneDb(QString cartella) : m_cartella(std::move(cartella)) {}

ManutenzioneDb::~ManutenzioneDb() { ChiudiDatabase(); }

// The previous selection is released before the new file is tried, so a failure leaves nothing
// selected rather than the old file. The path is set first because ApriDatabase reads it, and made
// absolute so that it does not depend on the current folder later.
bool ManutenzioneDb::Seleziona(const QString& percorso)
{
    ChiudiDatabase();
    m_percorso = QFileInfo(percorso).absoluteFilePath();
    if (ApriDatabase())
        return true;
    m_percorso.clear();
    return false;
}

void ManutenzioneDb::Deseleziona()
{
    ChiudiDatabase();
    m_percorso.clear();
}

// Opens both files or neither: if operator.mdb is missing or cannot be locked, the event database
// already held is released again.
bool ManutenzioneDb::ApriDatabase()
{
    if (m_percorso.isEmpty())
        return false;
    try {
        m_eventi = ApriTenuto(m_percorso);
        // Looked for in the folder given to the constructor, not beside the selected database,
        // which may lie elsewhere.
        const QString operatori = Database::TrovaFile(m_cartella, kOperatori);
        if (operatori.isEmpty())
            throw Errore(NumErrore::FileDatabaseNonTrovato, kOperatori);
        m_operatori = ApriTenuto(operatori);
        return true;
    } catch (const Errore&) {
        ChiudiDatabase();
        return false;
    }
}

// m_percorso is kept, which lets ApriDatabase take the same file again after a compaction.
// Rilascia passes over a database that is not open, so this may be called with nothing selected.
void ManutenzioneDb::ChiudiDatabase()
{
    Rilascia(m_eventi);
    Rilascia(m_operatori);
}

bool ManutenzioneDb::ChiedeLogin()
{
    try {
        // One row is enough to know that operators exist, hence the LIMIT.
        return m_operatori.Snapshot(QStringLiteral("SELECT CodOperatore FROM Operatori LIMIT 1")).RecordCount() > 0;
    } catch (const Errore&) {
        return false;
    }
}

ManutenzioneDb::EsitoLogin ManutenzioneDb::VerificaPassword(const QString& codice, const QString& password)
{
    // A code is exactly four characters; an unknown code and a wrong password give the same
    // default result, so the caller cannot tell them apart.
    if (codice.isEmpty() || password.isEmpty() || codice.size() != 4)
        return {};
    try {
        Recordset riga = m_operatori.Snapshot(
            QStringLiteral("SELECT Password, Accessi FROM Operatori WHERE CodOperatore = ?"), {codice});
        if (riga.Eof())
            return {};
        const QString memorizzata = riga.Testo(QStringLiteral("Password"));
        if (!VerificaPasswordOperatore(password, memorizzata))
            return {};
        // A password still kept in the old scrambled form becomes a hash at
        // its first good login, as the console does.
        if (!PasswordHashata(memorizzata))
            m_operatori.Execute(QStringLiteral("UPDATE Operatori SET Password = ? WHERE CodOperatore = ?"),
                                {HashPasswordOperatore(password), codice});
        // The right is the fifth character of Accessi, at index 4: "00001" grants it, "00010" does
        // not, and a text of four characters or fewer yields an empty string, hence false.
        return {true, riga.Testo(QStringLiteral("Accessi")).mid(4, 1) == QLatin1String("1")};
    } catch (const Errore&) {
        return {};
    }
}

bool ManutenzioneDb::StessoFile(const QString& destinazione) const
{
    const QFileInfo dest(destinazione);
    const QFileInfo sel(m_percorso);
    // The canonical path follows symbolic links, so a link to the selected file counts as that
    // file. It is empty for a file that does not exist, which is why a new destination is compared
    // by absolute path.
    if (dest.exists())
        return dest.canonicalFilePath() == sel.canonicalFilePath();
    return dest.absoluteFilePath() == sel.absoluteFilePath();
}

Messaggio ManutenzioneDb::CopiaDatabase(const QString& destinazione)
{
    // Without this check SpostaSu would remove the selected database to put the copy in its place.
    if (StessoFile(destinazione))
        return Esclamazione(QStringLiteral("The destination is the selected DataBase !"));
    // Copied while the selection stays held: nobody writes to it meanwhile.
    const int numero = CopiaFileDatabase(m_percorso, destinazione);
    if (numero != 0)
        return Esclamazione(MessaggioCopia(numero));
    return Informazione(QStringLiteral("Copy of ") + m_percorso + QStringLiteral(" in ") + destinazione +
                        QStringLiteral(" completed!"));
}

Messaggio ManutenzioneDb::CopiaEventi(const QString& destinazione, const Intervallo& intervallo)
{
    if (StessoFile(destinazione))
        return Esclamazione(QStringLiteral("The destination is the selected DataBase !"));
    // Copied while the selection stays held: nobody writes to it meanwhile.
    Messaggio esito;
    // All events means a copy of the whole file; a range needs the working copy that
    // CopiaIntervallo thins out.
    if (intervallo.tutte) {
        const int numero = CopiaFileDatabase(m_percorso, destinazione);
        esito = numero != 0 ? Esclamazione(MessaggioCopia(numero))
                            : Informazione(QStringLiteral("Copy of all Events in ") + destinazione +
                                           QStringLiteral(" completed !"));
    } else {
        esito = CopiaIntervallo(destinazione, intervallo);
    }
    return esito;
}

// Copies the whole database and then deletes the events outside the range, so the other tables and
// the schema come along unchanged. Every step before SpostaSu works on the working copy, so a
// failure there leaves both the selection and an existing destination alone.
Messaggio ManutenzioneDb::CopiaIntervallo(const QString& destinazione, const Intervallo& intervallo)
{
    const QFileInfo dest(destinazione);
    if (!dest.absoluteDir().exists())
        return Esclamazione(MessaggioCopia(76));
    // A working copy beside the target, renamed onto it when complete.
    FileProvvisorio copia(dest);
    if (!copia.Valido())
        return Esclamazione(MessaggioCopia(75));
    const QString temporaneo = copia.Percorso();
    int numero = CopiaConSqlite(m_percorso, temporaneo);
    if (numero != 0)
        return Esclamazione(MessaggioCopia(numero));
    try {
        const QFileInfo info(temporaneo);
        Database ristretta = Database::Apri(info.absolutePath(), info.fileName());
        // The range must not be tutte: its empty condition would leave "NOT ()", which is not
        // valid SQL. A NULL date makes the comparison NULL, and NOT keeps it NULL, so without the
        // separate IS NULL test those rows would stay.
        const CondizioneSql condizione = CriterioDate(intervallo);
        // Rows without a date lie in no range.
        ristretta.Execute(QStringLiteral("DELETE FROM eventi WHERE dataEvento IS NULL OR NOT (") + condizione.where +
                          QStringLiteral(")"),
                      condizione.parametri);
        // Closed before the compaction, which opens the file by its path, and before the rename.
        ristretta.Chiudi();
    } catch (const Errore& e) {
        return Esclamazione(QStringLiteral("Error copying events :") + NumeroConSpazio(e.numero()));
    }
    // Deleted rows leave free pages in the file; compacting gives their space back before the copy
    // reaches its destination.
    Messaggio compattato = CompattaFile(temporaneo);
    if (!compattato.riuscito)
        return compattato;
    numero = copia.SpostaSu(destinazione);
    if (numero != 0)
        return Esclamazione(MessaggioCopia(numero));
    return Informazione(QStringLiteral("Copy Events from ") + DataBreve(intervallo.dal) + QStringLiteral(" to ") +
                        DataBreve(intervallo.al) + QStringLiteral(" in ") + destinazione +
                        QStringLiteral(" completed !"));
}

// Only builds the question; CancellaEventi deletes without asking, so the answer must be had
// before calling it.
QString ManutenzioneDb::DomandaCancellazione(const Intervallo& intervallo)
{
    if (intervallo.tutte)
        return QStringLiteral("Delete all events : are you sure ?");
    return QStringLiteral("Delete events from ") + DataBreve(intervallo.dal) + QStringLiteral(" to ") +
           DataBreve(intervallo.al) + QStringLiteral(" ?");
}

Messaggio ManutenzioneDb::CancellaEventi(const Intervallo& intervallo)
{
    // Empty for all events, in which case the DELETE below runs without a WHERE. If it throws, the
    // selection stays open and held.
    const CondizioneSql condizione = CriterioDate(intervallo);
    try {
        if (condizione.where.isEmpty())
            m_eventi.Execute(QStringLiteral("DELETE FROM eventi"));
        else
            m_eventi.Execute(QStringLiteral("DELETE FROM eventi WHERE ") + condizione.where, condizione.parametri);
    } catch (const Errore& e) {
        return Esclamazione(QStringLiteral("Error deleting database :") + NumeroConSpazio(e.numero()));
    }
    // Commits the delete and gives up the lock, without which the file could not be compacted.
    // From here the events are gone even if the compaction fails and its error is what the caller
    // gets.
    ChiudiDatabase();
    Messaggio esito = CompattaFile(m_percorso);
    // Reopened before the outcome is examined, so that a failed compaction also goes on to take
    // the selection back.
    ApriDatabase();
    if (!esito.riuscito)
        return esito;
    if (intervallo.tutte)
        return Informazione(QStringLiteral("Delete of all events completed !"));
    return Informazione(QStringLiteral("Delete events from ") + DataBreve(intervallo.dal) + QStringLiteral(" to ") +
                        DataBreve(intervallo.al) + QStringLiteral(" completed !"));
}

Messaggio ManutenzioneDb::CompattaSelezionato()
{
    // Same order as in CancellaEventi: release, compact, take the file again, and only then look
    // at the outcome.
    ChiudiDatabase();
    Messaggio esito = CompattaFile(m_percorso);
    ApriDatabase();
    if (!esito.riuscito)
        return esito;
    return Informazione(QStringLiteral("Compact of ") + m_percorso + QStringLiteral(" completed !"));
}

} // namespace velkor::dbmaint
