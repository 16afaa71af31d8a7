#include "common/platform/schema.h"
#include "common/errore.h"
#include "common/platform/database.h"
#include "common/platform/file_riservati.h"
#include "common/registro_errori.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <optional>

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

// The tables of an existing database file; none when it cannot be read as a
// database.
std::optional<QStringList> TabelleDelFile(const QString& percorso)
{
    try {
        const QFileInfo file(percorso);
        Database db = Database::Apri(file.absolutePath(), file.fileName());
        QStringList tabelle;
        for (Recordset rs = db.Snapshot(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
             !rs.Eof(); rs.MoveNext())
            tabelle << rs.Testo(QStringLiteral("name"));
        db.Chiudi();
        return tabelle;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// True when `percorso`, a database file, holds none of the tables of the
// schema: it was left empty (a look with a database shell leaves a file
// with no table) and is to be made from the schema as a missing one is. A
// file that is not a database is left to whoever opens it.
bool SenzaTabelleDelloSchema(const QString& percorso, const QStringList& istruzioni, QStringList& presenti)
{
    const std::optional<QStringList> tabelle = TabelleDelFile(percorso);
    if (!tabelle)
        return false;
    presenti = *tabelle;
    for (const QString& tabella : TabelleCreate(istruzioni)) {
        if (presenti.contains(tabella, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// Puts the new file `provvisorio` in the place of `esistente`, a file that
// holds none of the schema's tables. Tables of its own, if any, are kept
// beside it as "<name>.precedente", never lost.
void SostituisciFileDatabase(const QString& provvisorio, const QString& esistente, const QStringList& presenti)
{
    for (const char* suffisso : {"-wal", "-shm", "-journal"})
        QFile::remove(esistente + QLatin1String(suffisso));
    if (!presenti.isEmpty()) {
        const QString precedente = esistente + QStringLiteral(".precedente");
        RimuoviFileDatabase(precedente);
        std::filesystem::rename(esistente.toStdString(), precedente.toStdString());
        LogErrore(0, 0, 0,
                  QStringLiteral("CreaDatabaseDaSchema: %1 held none of its tables (it held %2), kept as %3")
                      .arg(QFileInfo(esistente).fileName(), presenti.join(QStringLiteral(", ")),
                           QFileInfo(precedente).fileName()));
    }
    // In one step: nobody finds the name missing meanwhile.
    std::filesystem::rename(provvisorio.toStdString(), esistente.toStdString());
}

} // namespace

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
    QStringList presenti;
    if (!esistente.isEmpty() && !(istruzioni && SenzaTabelleDelloSchema(esistente, *istruzioni, presenti)))
        return esistente;
    const QDir dir(cartella.isEmpty() ? QStringLiteral(".") : cartella);
    if (!dir.exists())
        throw Errore(NumErrore::ErrorePercorso, QStringLiteral("cartella non trovata: ") + cartella);
    if (!istruzioni)
        throw Errore(NumErrore::FileNonTrovato, QStringLiteral("schema non trovato: ") + schema);

    // Built under a temporary name and renamed when complete, so that nobody
    // opens a half-made database and a failure leaves nothing behind.
    const QString percorso = dir.filePath(nomeFile);
    const QString provvisorio = percorso + QStringLiteral(".nuovo");
    RimuoviFileDatabase(provvisorio);
    try {
        Database db = CreatoreDatabase::Crea(provvisorio, nomeFile);
        db.BeginTrans();
        for (const QString& sql : *istruzioni)
            db.Execute(sql);
        db.CommitTrans();
        db.Chiudi();
        if (!esistente.isEmpty()) {
            SostituisciFileDatabase(provvisorio, esistente, presenti);
            if (fatto)
                *fatto = true;
            return esistente;
        }
    } catch (const std::filesystem::filesystem_error& e) {
        RimuoviFileDatabase(provvisorio);
        throw Errore(NumErrore::ErroreDatabase, QStringLiteral("impossibile sostituire %1: %2")
                                                    .arg(esistente, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        RimuoviFileDatabase(provvisorio);
        throw;
    }
    if (!QFile::rename(provvisorio, percorso)) {
        RimuoviFileDatabase(provvisorio);
        // Another program may have made it meanwhile.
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
