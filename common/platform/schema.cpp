#include "common/platform/schema.h"
#include "common/errore.h"
#include "common/platform/database.h"
#include "common/platform/file_riservati.h"
#include "common/registro_errori.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velkor {

// The one way to make a new database file; schema.cpp only. `percorso` is
// where it is built, `nomeFile` the name it will have: a database that holds
// secrets is private from its first byte (the engine gives its journal files
// the database's mode).
class CreatoreDatabase {
public:
    static Database Crea(const QString& percorso, const QString& nomeFile)
    {
        if (FileRiservato(nomeFile) && !CreaFileRiservato(percorso))
            throw Errore(NumErrore::ErroreDatabase, QStringLiteral("impossibile creare ") + percorso);
        return Database::ApriPercorso(percorso, true);
    }
};

namespace {

void RimuoviFileDatabase(const QString& percorso)
{
    for (const char* suffisso : {"", "-wal", "-shm", "-journal"})
        QFile::remove(percorso + QLatin1String(suffisso));
}

enum class EsitoNome { Dato, NonDato, SenzaNomiLiberi };

// Gives the complete file `provvisorio` the name `percorso` only while no
// entry holds that name: never over a file another program put there
// meanwhile, nor through a link. QFile::rename would copy the file over the
// other one when the system refuses the rename. NonDato when the name is
// taken (or the system refuses for another reason); SenzaNomiLiberi when the
// file system has neither such a rename nor hard links.
EsitoNome DaiNomeLibero(const QString& provvisorio, const QString& percorso)
{
    const QByteArray da = QFile::encodeName(provvisorio);
    const QByteArray a = QFile::encodeName(percorso);
    const ChiamateNomeLibero& chiamate = ChiamateNomeDatabase();
    if (chiamate.rinomina(da.constData(), a.constData()) == 0)
        return EsitoNome::Dato;
    if (errno != EINVAL && errno != ENOSYS)
        return EsitoNome::NonDato;
    // A file system without that rename: a hard link takes a free name only.
    if (chiamate.collega(da.constData(), a.constData()) != 0)
        return errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS ? EsitoNome::SenzaNomiLiberi
                                                                         : EsitoNome::NonDato;
    ::unlink(da.constData());
    return EsitoNome::Dato;
}

// Makes the empty file `percorso` only while no entry holds that name (never
// through a link left there), private from its first byte when it holds
// secrets. False when the name is taken or the file cannot be made.
bool CreaNomeLibero(const QString& percorso)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          FileRiservato(percorso) ? 0600 : 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A line without its "--" comment; a "--" inside quotes is text.
QString SenzaCommento(const QString& riga)
{
    QChar virgolette;
    for (int i = 0; i < riga.size(); ++i) {
        const QChar c = riga[i];
        if (!virgolette.isNull()) {
            if (c == virgolette)
                virgolette = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            virgolette = c;
        } else if (c == QLatin1Char('-') && i + 1 < riga.size() && riga[i + 1] == QLatin1Char('-')) {
            return riga.left(i);
        }
    }
    return riga;
}

// The statements of a schema built into the program; none when there is no
// such schema.
std::optional<QStringList> LeggiSchema(const QString& schema)
{
    QFile file(QStringLiteral(":/schema/%1.sql").arg(schema));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return IstruzioniSql(QString::fromUtf8(file.readAll()));
}

// The names of the tables that the statements create.
QStringList TabelleCreate(const QStringList& istruzioni)
{
    static const QRegularExpression creaTabella(
        QStringLiteral("^CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?[\"`\\[]?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList tabelle;
    for (const QString& sql : istruzioni) {
        const QRegularExpressionMatch m = creaTabella.match(sql);
        if (m.hasMatch())
            tabelle << m.captured(1);
    }
    return tabelle;
}

// The tables of an open database.
QStringList TabelleDi(const Database& db)
{
    QStringList tabelle;
    for (Recordset rs = db.Snapshot(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
         !rs.Eof(); rs.MoveNext())
        tabelle << rs.Testo(QStringLiteral("name"));
    return tabelle;
}

// The existing file `percorso` of a database made from `istruzioni`. A file
// that holds any table is left as it is, and logged with the tables it lacks
// when it holds none of its schema's. Only a file with no table at all (left
// empty, or by a look with a database shell) is filled from the schema where
// it is, in one exclusive transaction on a connection to the file itself:
// the engine first replays what another program left in its journal or log,
// and a program that holds the file makes the transaction fail after the
// usual wait for a lock instead of losing its work. Nothing of the database
// is deleted, renamed or replaced: a program that has it open goes on with
// the same file. A file that cannot be used is logged. True when the file
// was filled now.
bool UsaFileEsistente(const QString& percorso, const QStringList& istruzioni)
{
    const QFileInfo info(percorso);
    const QString mancanti = TabelleCreate(istruzioni).join(QStringLiteral(", "));
    QStringList presenti;
    // Its tables were read (a file that cannot be read now may hold them all).
    bool lette = false;
    try {
        Database db = Database::Apri(info.absolutePath(), info.fileName());
        presenti = TabelleDi(db);
        lette = true;
        if (presenti.isEmpty()) {
            // The file to itself: in the write-ahead log's mode a writer
            // does not wait for readers, and a program that read the file
            // empty in a transaction still open could no longer write its
            // own tables. Every other connection to the file makes it busy.
            db.Execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            // A transaction left open by a failure is rolled back when the
            // database closes.
            db.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
            // Another program may have filled it meanwhile.
            presenti = TabelleDi(db);
            if (presenti.isEmpty()) {
                if (FileRiservato(percorso)) {
                    // Private before its secrets come, with the engine's
                    // files beside it; changed in mode only, never replaced.
                    for (const char* accanto : {"", "-wal", "-shm", "-journal"}) {
                        if (QFile::exists(percorso + QLatin1String(accanto)))
                            QFile::setPermissions(percorso + QLatin1String(accanto), QFile::ReadOwner | QFile::WriteOwner);
                    }
                }
                for (const QString& sql : istruzioni)
                    db.Execute(sql);
                db.Execute(QStringLiteral("COMMIT"));
                db.Chiudi();
                return true;
            }
            db.Execute(QStringLiteral("ROLLBACK"));
        }
    } catch (const std::exception& e) {
        const auto* errore = dynamic_cast<const Errore*>(&e);
        const QString motivo = errore && errore->numero() == NumErrore::RecordBloccato
                                   ? QStringLiteral("another program is using it, left as it is")
                                   : QStringLiteral("left as it is");
        const QString quale = lette ? QStringLiteral("which lacks its tables ") + mancanti
                                    : QStringLiteral("whose tables cannot be read");
        LogErrore(e, QStringLiteral("CreaDatabaseDaSchema: cannot use %1, %2: %3 (%4)")
                         .arg(info.fileName(), quale, motivo, QString::fromUtf8(e.what())));
        return false;
    }
    for (const QString& tabella : TabelleCreate(istruzioni)) {
        if (presenti.contains(tabella, Qt::CaseInsensitive))
            return false;
    }
    LogErrore(0, 0, NumErrore::ErroreDatabase,
              QStringLiteral("CreaDatabaseDaSchema: cannot use %1, which lacks its tables %2: it holds other tables "
                             "(%3), left as it is")
                  .arg(info.fileName(), mancanti, presenti.join(QStringLiteral(", "))));
    return false;
}

int RinominaSenzaSostituire(const char* da, const char* a)
{
    return ::renameat2(AT_FDCWD, da, AT_FDCWD, a, RENAME_NOREPLACE);
}

} // namespace

ChiamateNomeLibero& ChiamateNomeDatabase()
{
    static ChiamateNomeLibero chiamate{RinominaSenzaSostituire, ::link};
    return chiamate;
}

QString NomeSchema(const QString& nomeFile)
{
    return QFileInfo(nomeFile).completeBaseName().toLower();
}

QStringList IstruzioniSql(const QString& testo)
{
    QStringList istruzioni;
    QString corrente;
    const auto chiudi = [&] {
        const QString s = corrente.trimmed();
        if (!s.isEmpty())
            istruzioni << s;
        corrente.clear();
    };
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
        QString pulita = SenzaCommento(riga).trimmed();
        const bool fine = pulita.endsWith(QLatin1Char(';'));
        if (fine)
            pulita.chop(1);
        if (!pulita.isEmpty())
            corrente += (corrente.isEmpty() ? QString() : QStringLiteral("\n")) + pulita;
        if (fine)
            chiudi();
    }
    chiudi();
    return istruzioni;
}

QString CreaDatabaseDaSchema(const QString& cartella, const QString& nomeFile, const QString& nomeSchema, bool* fatto)
{
    if (fatto)
        *fatto = false;
    const QString schema = nomeSchema.isEmpty() ? NomeSchema(nomeFile) : nomeSchema.toLower();
    const std::optional<QStringList> istruzioni = LeggiSchema(schema);
    const QString esistente = Database::TrovaFile(cartella, nomeFile);
    if (!esistente.isEmpty()) {
        if (istruzioni && UsaFileEsistente(esistente, *istruzioni) && fatto)
            *fatto = true;
        return esistente;
    }
    const QDir dir(cartella.isEmpty() ? QStringLiteral(".") : cartella);
    if (!dir.exists())
        throw Errore(NumErrore::ErrorePercorso, QStringLiteral("cartella non trovata: ") + cartella);
    if (!istruzioni)
        throw Errore(NumErrore::FileNonTrovato, QStringLiteral("schema non trovato: ") + schema);

    // Built under a temporary name of this program's own and renamed when
    // complete, so that nobody opens a half-made database, a failure leaves
    // nothing behind, and two programs making it at once never share one.
    static QAtomicInteger<int> numeroProvvisorio;
    const QString percorso = dir.filePath(nomeFile);
    const QString provvisorio =
        percorso + QStringLiteral(".nuovo-%1-%2").arg(::getpid()).arg(numeroProvvisorio.fetchAndAddRelaxed(1));
    RimuoviFileDatabase(provvisorio);
    try {
        Database db = CreatoreDatabase::Crea(provvisorio, nomeFile);
        db.BeginTrans();
        for (const QString& sql : *istruzioni)
            db.Execute(sql);
        db.CommitTrans();
        db.Chiudi();
    } catch (...) {
        RimuoviFileDatabase(provvisorio);
        throw;
    }
    // Never over a file another program made meanwhile.
    const EsitoNome nome = DaiNomeLibero(provvisorio, percorso);
    if (nome == EsitoNome::SenzaNomiLiberi) {
        // A mount with neither: the name is taken empty while it is free and
        // filled from the schema in place, in one exclusive transaction, as
        // an empty file found there is; a program that opens it meanwhile
        // finds it empty or complete, and one that filled it first keeps it.
        RimuoviFileDatabase(provvisorio);
        if (CreaNomeLibero(percorso)) {
            const bool riempito = UsaFileEsistente(percorso, *istruzioni);
            if (fatto)
                *fatto = riempito;
            return percorso;
        }
    }
    if (nome != EsitoNome::Dato) {
        RimuoviFileDatabase(provvisorio);
        const QString altro = Database::TrovaFile(cartella, nomeFile);
        if (altro.isEmpty())
            throw Errore(NumErrore::ErroreDatabase, QStringLiteral("impossibile creare ") + percorso);
        return altro;
    }
    if (fatto)
        *fatto = true;
    return percorso;
}

void CompattaDatabase(const QString& cartella, const QString& nomeFile)
{
    Database db = Database::Apri(cartella, nomeFile);
    db.Execute(QStringLiteral("VACUUM"));
    // The compacted pages sit in the write-ahead log until it is written back.
    db.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db.Chiudi();
}

EsitoRiparazione RiparaDatabase(const QString& cartella, const QString& nomeFile)
{
    const QString percorso = Database::TrovaFile(cartella, nomeFile);
    if (percorso.isEmpty())
        throw Errore(NumErrore::FileDatabaseNonTrovato, QStringLiteral("file di database non trovato: ") + nomeFile);

    Database vecchio = Database::Apri(cartella, QFileInfo(percorso).fileName());
    try {
        Recordset esito = vecchio.Snapshot(QStringLiteral("PRAGMA integrity_check"));
        if (esito.RecordCount() == 1 && esito.Testo(QStringLiteral("integrity_check")) == QLatin1String("ok"))
            return EsitoRiparazione::Integro;
    } catch (const Errore& e) {
        // A file damaged beyond the check is rebuilt from what can be read.
        if (e.numero() != NumErrore::FormatoNonRiconosciuto)
            throw;
    }

    struct Oggetto {
        QString tipo;
        QString nome;
        QString sql;
    };
    std::vector<Oggetto> oggetti;
    Recordset schema = vecchio.Snapshot(QStringLiteral(
        "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    for (; !schema.Eof(); schema.MoveNext())
        oggetti.push_back({schema.Testo(QStringLiteral("type")), schema.Testo(QStringLiteral("name")),
                           schema.Testo(QStringLiteral("sql"))});
    schema.Chiudi();

    const QString nuovo = percorso + QStringLiteral(".ripara");
    RimuoviFileDatabase(nuovo);
    try {
        {
            Database db = CreatoreDatabase::Crea(nuovo, percorso);
            for (const Oggetto& o : oggetti) {
                if (o.tipo == QLatin1String("table"))
                    db.Execute(o.sql);
            }
        }
        // Rows first, indexes after: an index is rebuilt from the rows.
        vecchio.Execute(QStringLiteral("ATTACH DATABASE ? AS ripara"), {nuovo});
        for (const Oggetto& o : oggetti) {
            if (o.tipo != QLatin1String("table"))
                continue;
            try {
                vecchio.Execute(QStringLiteral("INSERT INTO ripara.%1 SELECT * FROM main.%1").arg(IdentificatoreSql(o.nome)));
            } catch (const std::exception& e) {
                LogErrore(e, QStringLiteral("error RiparaDatabase ") + o.nome);
            }
        }
        vecchio.Execute(QStringLiteral("DETACH DATABASE ripara"));
        vecchio.Chiudi();
        Database db = Database::Apri(QFileInfo(nuovo).absolutePath(), QFileInfo(nuovo).fileName());
        for (const Oggetto& o : oggetti) {
            if (o.tipo == QLatin1String("table"))
                continue;
            try {
                db.Execute(o.sql);
            } catch (const std::exception& e) {
                LogErrore(e, QStringLiteral("error RiparaDatabase ") + o.nome);
            }
        }
        db.Chiudi();
    } catch (...) {
        RimuoviFileDatabase(nuovo);
        throw;
    }

    // The damaged file is kept beside the new one: nothing is thrown away.
    const QString danneggiato = percorso + QStringLiteral(".danneggiato");
    RimuoviFileDatabase(danneggiato);
    if (!QFile::rename(percorso, danneggiato) || !QFile::rename(nuovo, percorso))
        throw Errore(NumErrore::ErroreDatabase, QStringLiteral("impossibile sostituire ") + percorso);
    QFile::remove(percorso + QStringLiteral("-wal"));
    QFile::remove(percorso + QStringLiteral("-shm"));
    return EsitoRiparazione::Ricostruito;
}

} // namespace velkor
