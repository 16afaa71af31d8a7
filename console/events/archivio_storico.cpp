/*
 * Moves old event rows from the live database into the history, and closes the history into a
 * dated file before starting an empty one. A transfer attaches the live file beside the history,
 * finishes what an interrupted run left, copies, deletes and then compacts. A creation copies the
 * history, verifies the copy, links it under its dated name and renames an empty database over the
 * old one. Helpers signal failure by throwing; the public jobs log it and return false. The two
 * calendar jobs also share the due days in gDatiStorico and the progress window.
 */
#include "console/events/archivio_storico.h"

#include "common/errore.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/events/calendario_archivio.h"
#include "console/events/db_eventi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velkor {

namespace {

std::function<void(const QString&)> g_passo;

// An exception thrown by the installed function passes through the step that called it, so where a
// call stands, inside or outside a try block, decides which recovery runs.
void Passo(const char* nome)
{
    if (g_passo)
        g_passo(QString::fromLatin1(nome));
}

// The columns every event database has, in their order.
const QString kColonne = QStringLiteral(
    "dataEvento, oraEvento, ServId, CodPeriferica, NumSettore, TipoEvento, NumZona, EvAck, stato, OperatoreEvento, Jolly");

// The note of a transfer in progress, kept in the history: the live rows
// dated before `limite` whose rowid is at most `ultimoVivo` were copied into
// the history, as its rows after `primoStorico`.
const QString kCreaNota = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS TravasoInCorso (limite TEXT, ultimoVivo INTEGER, primoStorico INTEGER, righe INTEGER)");

// Builds the path whether or not the file exists, so it serves for files about to be created; an
// empty gPathDati means the current folder.
QString PercorsoDati(const QString& nome)
{
    return QDir(gPathDati.isEmpty() ? QStringLiteral(".") : gPathDati).filePath(nome);
}

// Callers take an empty result to mean that the file is missing.
QString Esistente(const QString& nome)
{
    return Database::TrovaFile(gPathDati, nome);
}

// Reads the first column of the first row, and gives 0 when the query returns no row.
qint64 Numero(const Database& db, const QString& sql, const QVariantList& parametri = {})
{
    Recordset rs = db.Snapshot(sql, parametri);
    return rs.Eof() ? 0 : rs.Campo(rs.Colonne().first()).toLongLong();
}

// One transaction that takes the write lock of the file it writes only when
// it writes (the live database attached beside the history stays free for
// the other writers). On a failure nothing of it is stored.
template <typename F>
void InTransazioneDifferita(Database& db, F&& lavoro)
{
    db.Execute(QStringLiteral("BEGIN"));
    try {
        lavoro(db);
        db.Execute(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            db.Execute(QStringLiteral("ROLLBACK"));
        } catch (const std::exception&) {
            // Closing the database rolls back all the same.
        }
        // The inner handler has ended by now, so this rethrows the failure of the work itself, not
        // that of the rollback.
        throw;
    }
}

// The live rows of an interrupted transfer are deleted (they are in the
// history already) and the note is forgotten.
void CompletaTravasoInterrotto(Database& storico)
{
    // Must run before new rows are copied: rows still live after an interrupted transfer would
    // otherwise be selected again and stand twice in the history. If the stop came after the live
    // delete, the same delete finds nothing left of those rows and just the note goes.
    Recordset note = storico.Snapshot(QStringLiteral("SELECT limite, ultimoVivo FROM TravasoInCorso"));
    for (; !note.Eof(); note.MoveNext()) {
        const int tolte = storico.Execute(
            QStringLiteral("DELETE FROM vivo.Eventi WHERE rowid <= ? AND dataEvento < ?"),
            {note.Campo(QStringLiteral("ultimoVivo")), note.Testo(QStringLiteral("limite"))});
        LogErrore(0, 0, 0, QStringLiteral("TravasaEventi: %1 row(s) of an unfinished transfer removed from the live table")
                               .arg(tolte));
    }
    storico.Execute(QStringLiteral("DELETE FROM TravasoInCorso"));
}

// Copies, then deletes. Returns the number of rows moved; throws on failure.
qint64 SpostaRighe(Database& storico, const QString& limite)
{
    // Two bounds fix the set of rows. If the history ends at rowid 500 and the newest live row
    // dated before `limite` has rowid 120, the note holds 120 and 500: the delete takes old rows
    // up to 120, and an undo takes history rows above 500. A row with an old date written after
    // the copy gets a higher rowid than 120, so it is not deleted uncopied.
    Passo("copia");
    qint64 righe = 0;
    qint64 primoStorico = 0;
    qint64 ultimoVivo = 0;
    InTransazioneDifferita(storico, [&](Database& db) {
        primoStorico = Numero(db, QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM main.Eventi"));
        ultimoVivo = Numero(db, QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM vivo.Eventi WHERE dataEvento < ?"),
                            {limite});
        righe = db.Execute(QStringLiteral("INSERT INTO main.Eventi (%1) SELECT %1 FROM vivo.Eventi "
                                          "WHERE dataEvento < ? AND rowid <= ? ORDER BY rowid")
                               .arg(kColonne),
                           {limite, ultimoVivo});
        // The note commits together with the copies: rows without a note would be copied again,
        // and a note without rows would make the next transfer delete uncopied events.
        if (righe > 0)
            db.Execute(QStringLiteral("INSERT INTO TravasoInCorso VALUES (?, ?, ?, ?)"),
                       {limite, ultimoVivo, primoStorico, righe});
    });
    if (righe == 0)
        return 0;
    // Stands outside the try block: a failure here leaves copies and note in place, as a stopped
    // console would, and the next transfer finishes the job.
    Passo("copiati");

    try {
        Passo("cancellazione");
        storico.Execute(QStringLiteral("DELETE FROM vivo.Eventi WHERE rowid <= ? AND dataEvento < ?"),
                        {ultimoVivo, limite});
    } catch (...) {
        // The rows stay live: the copies leave the history again.
        InTransazioneDifferita(storico, [primoStorico](Database& db) {
            // Copies and note leave in one transaction. If this undo fails as well, both stay, and
            // the next transfer completes the delete instead.
            db.Execute(QStringLiteral("DELETE FROM main.Eventi WHERE rowid > ?"), {primoStorico});
            db.Execute(QStringLiteral("DELETE FROM TravasoInCorso"));
        });
        throw;
    }
    Passo("cancellati");
    // Forgotten last, because until the live delete has committed the note is the sole record that
    // those rows exist twice.
    storico.Execute(QStringLiteral("DELETE FROM TravasoInCorso"));
    return righe;
}

// Makes the history when it is missing; true when it was made now.
bool PreparaStorico()
{
    // A history file that exists but cannot be read raises an error rather than being created
    // anew, so its contents are left alone. Only a missing file leads to a new database.
    if (!Esistente(kFileStorico).isEmpty()) {
        if (StoricoAssente())
            throw Errore(NumErrore::TabellaMancante, QStringLiteral("storico.mdb cannot be read"));
        return false;
    }
    CreaDatabaseEventi(gPathDati, kFileStorico);
    return true;
}

// Transfer proper; the live table is closed around it by the caller.
bool Travasa(const QDate& giorno)
{
    const bool nuovo = PreparaStorico();
    AvanzaStatus(10);
    const QString vivo = Esistente(kFileEventiVivi);
    if (vivo.isEmpty())
        throw Errore(NumErrore::FileDatabaseNonTrovato, QStringLiteral("evtres.mdb not found"));
    Database storico = Database::Apri(gPathDati, kFileStorico);
    // The note table is made here, on each transfer, so a history that lacks it gains it before
    // the recovery step reads it.
    storico.Execute(kCreaNota);
    storico.Execute(QStringLiteral("ATTACH DATABASE ? AS vivo"), {QFileInfo(vivo).absoluteFilePath()});
    CompletaTravasoInterrotto(storico);
    AvanzaStatus(10);
    const qint64 righe = SpostaRighe(storico, TestoDataIso(giorno));
    // Closing also detaches the live file, which must not be held by this connection when it is
    // compacted below.
    storico.Chiudi();
    AvanzaStatus(10);
    // With nothing to move, success means that the history was created just now. After a move the
    // answer is that of the compaction, so false can also mean that the rows were moved but the
    // file was not compacted.
    if (righe == 0)
        return nuovo;
    return CompattaDb(kFileEventiVivi);
}

// The file named `nome` (full path) is removed with its journal files.
void RimuoviDatabase(const QString& percorso)
{
    for (const char* suffisso : {"", "-wal", "-shm", "-journal"})
        QFile::remove(percorso + QLatin1String(suffisso));
}

// Not derived from std::exception, so the handlers for that type do not catch it; CopiaDatabase,
// which calls CopiaFile, has a handler of its own for it.
struct ErroreCopia {
    int numero;
};

// Raw copy of a whole file; throws ErroreCopia with errno.
void CopiaFile(const QString& da, const QString& a)
{
    const QByteArray sorgente = QFile::encodeName(da);
    const QByteArray destinazione = QFile::encodeName(a);
    const int in = ::open(sorgente.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw ErroreCopia{errno};
    const int out = ::open(destinazione.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        // Saved first, since close may change errno.
        const int e = errno;
        ::close(in);
        throw ErroreCopia{e};
    }
    char buffer[1 << 16];
    int errore = 0;
    for (;;) {
        const ssize_t letti = ::read(in, buffer, sizeof buffer);
        if (letti < 0) {
            if (errno == EINTR)
                continue;
            errore = errno;
            break;
        }
        if (letti == 0)
            break;
        // write may accept fewer bytes than asked: with 65536 read and 40000 written, the next
        // turn writes the remaining 25536 from offset 40000.
        for (ssize_t fatti = 0; fatti < letti;) {
            const ssize_t scritti = ::write(out, buffer + fatti, static_cast<size_t>(letti - fatti));
            if (scritti < 0) {
                if (errno == EINTR)
                    continue;
                errore = errno;
                break;
            }
            fatti += scritti;
        }
        if (errore)
            break;
    }
    // Forces the data to disk before the caller renames the copy into place; a late write error
    // can also surface here or at close, and counts as a failed copy.
    if (!errore && ::fsync(out) != 0)
        errore = errno;
    ::close(in);
    if (::close(out) != 0 && !errore)
        errore = errno;
    // A partial target is removed, so a failed copy leaves no truncated file behind.
    if (errore) {
        ::unlink(destinazione.constData());
        throw ErroreCopia{errore};
    }
}

// The copy of `nome` must read back whole, with every row of the original.
bool CopiaVerificata(const QString& originale, const QString& copia)
{
    Database a = Database::Apri(gPathDati, originale);
    Database b = Database::Apri(QFileInfo(copia).absolutePath(), QFileInfo(copia).fileName());
    Recordset esito = b.Snapshot(QStringLiteral("PRAGMA integrity_check"));
    // SQLite answers a sound database with the single row "ok", and otherwise with rows describing
    // the damage.
    if (esito.RecordCount() != 1 || esito.Testo(QStringLiteral("integrity_check")) != QLatin1String("ok"))
        return false;
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM Eventi");
    return Numero(a, conta) == Numero(b, conta);
}

// Replaces the history with an empty one, in one rename.
void SostituisciConStoricoVuoto()
{
    const QString provvisorio = kFileStorico + QStringLiteral(".vuoto");
    // Clears what an interrupted earlier run may have left under the temporary name.
    RimuoviDatabase(PercorsoDati(provvisorio));
    CreaDatabaseEventi(gPathDati, provvisorio);
    Passo("vuoto");
    {
        // The old history's log goes back into its file before the file is replaced.
        Database vecchio = Database::Apri(gPathDati, kFileStorico);
        vecchio.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        vecchio.Chiudi();
    }
    Passo("sostituzione");
    const QString storico = Esistente(kFileStorico);
    if (::rename(QFile::encodeName(PercorsoDati(provvisorio)).constData(), QFile::encodeName(storico).constData()) != 0) {
        const int e = errno;
        RimuoviDatabase(PercorsoDati(provvisorio));
        throw Errore(NumErrore::ErroreDatabase, QStringLiteral("storico.mdb not replaced: ") + TestoErroreCopia(e));
    }
    // These side files belonged to the replaced database and must not be matched with the new one.
    // The checkpoint above has already brought their contents into the old file.
    QFile::remove(storico + QStringLiteral("-wal"));
    QFile::remove(storico + QStringLiteral("-shm"));
}

// The dated file from the history; false when it exists already or the copy
// failed (logged).
bool ChiudiStoricoDatato(const QString& datato)
{
    // An early check that saves the copying; the link further down still refuses a name taken in
    // the meantime.
    if (!Esistente(datato).isEmpty()) {
        LogErrore(0, 0, 0, TestoErroreCopia(EEXIST));
        return false;
    }
    const QString provvisorio = datato + QStringLiteral(".copia");
    if (!CopiaDatabase(kFileStorico, provvisorio))
        return false;
    Passo("datato");
    const QString percorso = PercorsoDati(provvisorio);
    bool fatto = false;
    try {
        fatto = CopiaVerificata(kFileStorico, percorso);
        if (!fatto)
            LogErrore(0, 0, NumErrore::ErroreDatabase, QStringLiteral("errore CreaStorico: the copy of storico.mdb does not match"));
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore CreaStorico"));
    }
    // A hard link never replaces a file of that name.
    if (fatto && ::link(QFile::encodeName(percorso).constData(), QFile::encodeName(PercorsoDati(datato)).constData()) != 0) {
        LogErrore(0, 0, errno, TestoErroreCopia(errno));
        fatto = false;
    }
    // After a successful link the file has two names, so removing the temporary one leaves the
    // dated file intact. After a failure this discards the copy.
    RimuoviDatabase(percorso);
    return fatto;
}

} // namespace

QString NomeStoricoDatato(const QDate& giorno)
{
    // The day before the creation day is the last one the closed history covers: a creation on 1
    // January gives 3112 followed by the previous year.
    return giorno.addDays(-1).toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".mdb");
}

QString TestoErroreCopia(int e)
{
    // Several system errors share one text, and only the default text carries the number, so the
    // caller has to log the number separately if it matters.
    switch (e) {
    case EIO: return QStringLiteral("Device I/O error !");
    case EEXIST: return QStringLiteral("File already exist !");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Disk full !");
    case ENAMETOOLONG:
    case EINVAL: return QStringLiteral("Bad file Name !");
    case EMFILE:
    case ENFILE: return QStringLiteral("Too many files !");
    case ENODEV:
    case ENXIO: return QStringLiteral("Device unavailable !");
    case EROFS:
    case ETXTBSY:
    case EBUSY: return QStringLiteral("Write protected disk or locked file !");
    case ENOMEDIUM:
    case EAGAIN: return QStringLiteral("Disk not ready !");
    case EACCES:
    case EPERM:
    case EISDIR: return QStringLiteral("Path/file access error !");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("Path not found !");
    default: return QStringLiteral("Error copying database : %1").arg(e);
    }
}

bool CopiaDatabase(const QString& sorgente, const QString& destinazione)
{
    try {
        const QString da = Esistente(sorgente);
        if (da.isEmpty())
            throw ErroreCopia{ENOENT};
        Database db = Database::Apri(gPathDati, sorgente);
        // Everything committed goes into the file, and a read transaction on
        // the file alone keeps any other checkpoint from writing it while it
        // is copied.
        Recordset punto = db.Snapshot(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // The first column of the checkpoint's answer is its busy flag: non-zero means that
        // another connection kept it from completing, and the main file alone might lack committed
        // rows.
        if (!punto.Eof() && punto.Intero(punto.Colonne().first()) != 0)
            throw ErroreCopia{EBUSY};
        db.Execute(QStringLiteral("BEGIN"));
        // In SQLite a plain BEGIN takes no lock until the first read. This query, whose result is
        // not used, is what actually opens the read transaction held during the copy.
        Numero(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        const QString a = PercorsoDati(destinazione);
        const QString provvisorio = a + QStringLiteral(".tmp");
        // The copy goes to a temporary name first, so an existing target stays whole until the
        // rename replaces it in one step.
        CopiaFile(da, provvisorio);
        db.Execute(QStringLiteral("COMMIT"));
        db.Chiudi();
        // A log left by the former target must go before the new file takes its name, or SQLite
        // could apply it to a database it does not belong to.
        QFile::remove(a + QStringLiteral("-wal"));
        QFile::remove(a + QStringLiteral("-shm"));
        if (::rename(QFile::encodeName(provvisorio).constData(), QFile::encodeName(a).constData()) != 0) {
            const int e = errno;
            ::unlink(QFile::encodeName(provvisorio).constData());
            throw ErroreCopia{e};
        }
        return true;
    } catch (const ErroreCopia& e) {
        LogErrore(0, 0, e.numero, TestoErroreCopia(e.numero));
    } catch (const Errore& e) {
        LogErrore(0, 0, e.numero(), QStringLiteral("Error copying database : %1").arg(e.numero()));
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("Error copying database"));
    }
    return false;
}

bool CompattaDb(const QString& nome)
{
    try {
        CompattaDatabase(gPathDati, nome);
        return true;
    } catch (const std::exception& e) {
        // The failure ends here as a log entry and false; a transfer passes that result on as its
        // own.
        LogErrore(0, 0, NumeroDi(e), QStringLiteral("Error compacting DataBase ! : %1").arg(NumeroDi(e)));
        return false;
    }
}

bool DelEventiDbs(const QString& nome, const QString& sql, const QVariantList& parametri)
{
    try {
        Database db = Database::Apri(gPathDati, nome);
        // The inner LIMIT makes the count 0 or 1, so the test does not have to walk a large table.
        if (Numero(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM Eventi LIMIT 1)")) > 0)
            db.Execute(sql, parametri);
        db.Chiudi();
        return true;
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error DelEventiDbs ") + nome);
        return false;
    }
}

bool StoricoAssente()
{
    // A missing file, an unreadable one and one without the table give the same answer;
    // PreparaStorico looks for the file first to tell them apart.
    try {
        Database db = Database::Apri(gPathDati, kFileStorico);
        return !db.EsisteTabella(QStringLiteral("Eventi"));
    } catch (const std::exception&) {
        return true;
    }
}

bool TravasaEventi(const QDate& giorno)
{
    bool esito = false;
    // The program's own connection to the live table is closed during the job and reopened below
    // only if it was open before. A failed reopening is logged but does not change the result,
    // which speaks of the transfer alone.
    const bool eraAperto = DBEventiAperto();
    ChiudiDBEventi();
    PorteInterfaccia& status = Interfaccia();
    try {
        status.MostraStatus(TestiLingua::Istanza().Testo(507));
        esito = Travasa(giorno);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore travasaeventi"));
        esito = false;
    }
    gDatiStorico.ProssimoTravaso = CalcolaProssimoTravaso(gDatiStorico.Travaso);
    if (eraAperto) {
        try {
            ApriDBEventi();
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("errore travasaeventi"));
        }
    }
    status.ImpostaStatus(100);
    status.NascondiStatus();
    return esito;
}

bool CreaStorico(const QDate& giorno)
{
    bool esito = false;
    PorteInterfaccia& status = Interfaccia();
    try {
        status.MostraStatus(TestiLingua::Istanza().Testo(506));
        AvanzaStatus(25);
        // The order protects the events: the history is emptied only once its verified copy bears
        // the dated name. When that step returns false the history stays as it was and the job
        // answers false.
        if (ChiudiStoricoDatato(NomeStoricoDatato(giorno))) {
            AvanzaStatus(25);
            SostituisciConStoricoVuoto();
            AvanzaStatus(50);
            esito = true;
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore CreaStorico"));
    }
    gDatiStorico.ProssimaCreazione = CalcolaProssimaCreazione(gDatiStorico.Creazione);
    status.NascondiStatus();
    return esito;
}

void ImpostaPassoArchivio(std::function<void(const QString&)> passo)
{
    g_passo = std::move(passo);
}

} // namespace velkor
