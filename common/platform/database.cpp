#include "common/platform/database.h"
#include "common/errore.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace velkor {

namespace dettaglio {

struct Tavola;

// A read made ahead on a connection of its own (Database::AnticipaLettura),
// with what this connection had seen of the file when it began: the changes
// written through it (versione) and those committed by any other connection
// (the engine's data version).
struct Anticipata {
    std::future<std::shared_ptr<Tavola>> letta;
    quint64 versione = 0;
    qint64 versioneFile = -1;
};

// One Qt SQL connection, shared by a Database and its record sets: the file
// stays open while any of them lives, or until Database::Chiudi.
struct Connessione {
    QString nome;
    QString percorso;
    bool aperta = false;
    bool inTransazione = false;
    // Declared text widths: lower-case table -> lower-case column -> width.
    QHash<QString, QHash<QString, int>> larghezze;
    // The width triggers and the widths are made at the connection's first
    // write: most connections only read, and an open stays cheap.
    bool controlliPronti = false;
    // Statements prepared once and reused by SQL text (rows and reads only;
    // a change of schema empties it).
    QHash<QString, QSqlQuery> preparate;
    // The engine's own handle of the connection that Qt's driver opened:
    // record sets read their rows through it (see LeggiTavola), with
    // their statements kept by SQL text as above.
    sqlite3* motore = nullptr;
    QHash<QString, sqlite3_stmt*> letture;
    quint64 versione = 0;
    // Reads made ahead of this connection's next read of the same SQL text.
    std::map<QString, Anticipata> anticipate;

    ~Connessione() { Chiudi(); }

    QSqlDatabase Db() const { return QSqlDatabase::database(nome, false); }

    // The reads made ahead are waited for and dropped: none of them is
    // still reading the file when its schema changes or it closes.
    void LasciaAnticipate()
    {
        for (auto& [sql, anticipata] : anticipate)
            anticipata.letta.wait();
        anticipate.clear();
    }

    void DimenticaPreparate()
    {
        LasciaAnticipate();
        preparate.clear();
        for (sqlite3_stmt* stmt : std::as_const(letture))
            sqlite3_finalize(stmt);
        letture.clear();
    }

    void Chiudi()
    {
        if (!aperta)
            return;
        aperta = false;
        // A statement left unfinalized would keep the file open.
        DimenticaPreparate();
        motore = nullptr;
        {
            QSqlDatabase db = Db();
            if (inTransazione) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("ROLLBACK"));
            }
            db.close();
        }
        inTransazione = false;
        QSqlDatabase::removeDatabase(nome);
    }
};

// Blocks of fields of 64 KB, kept for the next read when a read is dropped:
// a load reads the same tables server after server, and its reads reuse the
// same memory instead of returning it to the heap and cutting it up again.
constexpr int kCampiPerBlocco = 64 * 1024 / static_cast<int>(sizeof(QVariant));
constexpr size_t kBlocchiTenuti = 256; // 16 MB

struct BlocchiLiberi {
    std::mutex mutex; // threads with databases of their own share them
    std::vector<std::unique_ptr<QVariant[]>> blocchi;
};

// Never destroyed: a record set may end after the program's statics.
BlocchiLiberi& Liberi()
{
    static auto* liberi = new BlocchiLiberi;
    return *liberi;
}

std::unique_ptr<QVariant[]> PrendiBlocco()
{
    {
        BlocchiLiberi& liberi = Liberi();
        const std::lock_guard<std::mutex> blocco(liberi.mutex);
        if (!liberi.blocchi.empty()) {
            std::unique_ptr<QVariant[]> preso = std::move(liberi.blocchi.back());
            liberi.blocchi.pop_back();
            return preso;
        }
    }
    return std::make_unique<QVariant[]>(kCampiPerBlocco);
}

// The block's fields go back to Null, and the block to the kept ones.
void RendiBlocco(std::unique_ptr<QVariant[]> reso, int usati)
{
    for (int i = 0; i < usati; ++i)
        reso[i] = QVariant();
    BlocchiLiberi& liberi = Liberi();
    const std::lock_guard<std::mutex> blocco(liberi.mutex);
    if (liberi.blocchi.size() < kBlocchiTenuti)
        liberi.blocchi.push_back(std::move(reso));
}

// The one thread beside the user-interface one: it makes the reads that a
// load asks for ahead (Database::AnticipaLettura) and frees the reads the
// load is done with (GruppiDiRighe::LiberaAParte), one job after the other
// in the order they were asked. A job touches nothing of the user-interface
// thread's: a connection of its own, fields nobody else holds.
class LavoroDiFondo {
public:
    void Accoda(std::function<void()> lavoro)
    {
        {
            const std::lock_guard<std::mutex> blocco(m_mutex);
            if (!m_avviato) {
                std::thread([this] { Esegui(); }).detach();
                m_avviato = true;
            }
            m_coda.push_back(std::move(lavoro));
        }
        m_cambiata.notify_one();
    }

    // Returns when every job asked so far has been done.
    void Attendi()
    {
        {
            const std::lock_guard<std::mutex> blocco(m_mutex);
            if (!m_avviato)
                return;
        }
        // The promise is the job's own: it lives until the job is done with it.
        auto fatto = std::make_shared<std::promise<void>>();
        std::future<void> atteso = fatto->get_future();
        Accoda([fatto] { fatto->set_value(); });
        atteso.wait();
    }

private:
    void Esegui()
    {
        for (;;) {
            std::function<void()> lavoro;
            {
                std::unique_lock<std::mutex> blocco(m_mutex);
                m_cambiata.wait(blocco, [this] { return !m_coda.empty(); });
                lavoro = std::move(m_coda.front());
                m_coda.pop_front();
            }
            try {
                lavoro();
            } catch (...) {
                // A job reports through its own promise; nothing else escapes.
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cambiata;
    std::deque<std::function<void()>> m_coda;
    bool m_avviato = false;
};

// Never destroyed: its thread waits for jobs as long as the program runs.
LavoroDiFondo& Fondo()
{
    static auto* fondo = new LavoroDiFondo;
    return *fondo;
}

// The fields of one read, row after row, with its column names. The record
// sets of one read (the groups of a grouped read, the copies of a record set)
// share it; a dynaset copies the rows it holds before it changes them.
struct Tavola {
    QStringList colonne;
    QHash<QString, int> indice;       // lower-case column name -> position
    QHash<QString, int> indiceEsatto; // column name as read -> position
    // The fields in blocks of a power of two of rows, of 64 KB at most: a
    // read of thousands of rows never moves its fields as it grows.
    std::vector<std::unique_ptr<QVariant[]>> blocchi;
    qsizetype righe = 0;
    int bitRighePerBlocco = 0;

    Tavola() = default;
    Tavola(const Tavola&) = delete;
    Tavola& operator=(const Tavola&) = delete;
    ~Tavola()
    {
        const qsizetype perBlocco = colonne.size() << bitRighePerBlocco;
        for (size_t b = 0; b < blocchi.size(); ++b) {
            const qsizetype restanti = righe * colonne.size() - static_cast<qsizetype>(b) * perBlocco;
            RendiBlocco(std::move(blocchi[b]), static_cast<int>(qBound<qsizetype>(0, restanti, perBlocco)));
        }
    }

    int Larghezza() const { return static_cast<int>(colonne.size()); }
    qsizetype Righe() const { return righe; }

    // The columns are known: the size of the blocks.
    void Prepara()
    {
        if (colonne.size() > kCampiPerBlocco)
            throw Errore(NumErrore::ErroreDatabase, QStringLiteral("troppe colonne: %1").arg(colonne.size()));
        const qsizetype perRiga = qMax<qsizetype>(1, colonne.size());
        bitRighePerBlocco = 0;
        while ((perRiga << (bitRighePerBlocco + 1)) <= kCampiPerBlocco)
            ++bitRighePerBlocco;
    }

    // The fields of row r, one after the other.
    QVariant* Riga(qsizetype r)
    {
        const qsizetype maschera = (qsizetype(1) << bitRighePerBlocco) - 1;
        return blocchi[static_cast<size_t>(r >> bitRighePerBlocco)].get() + (r & maschera) * colonne.size();
    }
    const QVariant* Riga(qsizetype r) const { return const_cast<Tavola*>(this)->Riga(r); }

    // A new last row, its fields Null.
    QVariant* AggiungiRiga()
    {
        if ((righe >> bitRighePerBlocco) >= static_cast<qsizetype>(blocchi.size()))
            blocchi.push_back(PrendiBlocco());
        return Riga(righe++);
    }

    // A table with the columns of `altra` and no row.
    static std::shared_ptr<Tavola> ConLeColonneDi(const Tavola& altra)
    {
        auto nuova = std::make_shared<Tavola>();
        nuova->colonne = altra.colonne;
        nuova->indice = altra.indice;
        nuova->indiceEsatto = altra.indiceEsatto;
        nuova->bitRighePerBlocco = altra.bitRighePerBlocco;
        return nuova;
    }

    void Indicizza()
    {
        // With two columns of one name (a join), the first one answers.
        indice.clear();
        indiceEsatto.clear();
        for (int i = static_cast<int>(colonne.size()) - 1; i >= 0; --i) {
            indice.insert(colonne[i].toLower(), i);
            indiceEsatto.insert(colonne[i], i);
        }
    }

    // The position of a column: its name as read, else without regard to
    // case; -1 when there is none.
    int Posizione(const QString& nome) const
    {
        const auto esatto = indiceEsatto.constFind(nome);
        if (esatto != indiceEsatto.constEnd())
            return esatto.value();
        return indice.value(nome.toLower(), -1);
    }
};

// Hands the read to the thread beside this one, which frees its fields
// (the last holder of a read frees it, wherever that is).
void LiberaSulFondo(std::shared_ptr<Tavola> tavola)
{
    if (tavola)
        Fondo().Accoda([tavola = std::move(tavola)]() mutable { tavola.reset(); });
}

} // namespace dettaglio

using dettaglio::Connessione;
using dettaglio::Tavola;
using dettaglio::Anticipata;
using dettaglio::Fondo;
using dettaglio::LiberaSulFondo;

namespace {

int gAttesaBloccoMs = 150;
quint64 gLettureAnticipatePrese = 0;
QAtomicInteger<quint64> gNumeroConnessione;

// Marker of the triggers that enforce declared text widths, and of the
// message they raise.
const QString kPrefissoControllo = QStringLiteral("velkor_larghezza_");
const QString kMessaggioLarghezza = QStringLiteral("velkor-3163");

QString Letterale(const QString& testo)
{
    QString s = testo;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The value as it is stored: dates and times as ISO texts, flags as -1/0.
QVariant ValoreDaSalvare(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return TestoDataIso(v.toDate());
    case QMetaType::QTime:
        return TestoOraIso(v.toTime());
    case QMetaType::QDateTime:
        return TestoDataOraIso(v.toDateTime());
    case QMetaType::Bool:
        return v.toBool() ? -1 : 0;
    default:
        return v;
    }
}

// The error of the engine's message `testo` and result code `codice`.
Errore ErroreMotore(const QString& testo, int codice, const QString& contesto)
{
    codice &= 0xff;
    const QString descrizione = contesto + QStringLiteral(": ") + testo;
    if (testo.contains(kMessaggioLarghezza))
        return Errore(NumErrore::CampoTroppoPiccolo, descrizione);
    if (codice == 5 || codice == 6 || testo.contains(QLatin1String("is locked")))
        return Errore(NumErrore::RecordBloccato, descrizione);
    if (testo.contains(QLatin1String("no such table")))
        return Errore(NumErrore::TabellaMancante, descrizione);
    if (testo.contains(QLatin1String("no such column")) || testo.contains(QLatin1String("has no column named")))
        return Errore(NumErrore::ColonnaMancante, descrizione);
    if (codice == 26 || codice == 11)
        return Errore(NumErrore::FormatoNonRiconosciuto, descrizione);
    return Errore(NumErrore::ErroreDatabase, descrizione);
}

Errore ErroreSql(const QSqlError& e, const QString& contesto)
{
    return ErroreMotore(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode().toInt(),
                        contesto);
}

Connessione& Aperta(const std::shared_ptr<Connessione>& conn)
{
    if (!conn || !conn->aperta)
        throw Errore(NumErrore::OggettoNonValido, QStringLiteral("database chiuso"));
    return *conn;
}

// Prepares, binds and runs one statement; the query is returned positioned
// before its first row. Every statement of the layer goes through here.
QSqlQuery Esegui(const Connessione& conn, const QString& sql, const QVariantList& parametri = {})
{
    QSqlQuery q(conn.Db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErroreSql(q.lastError(), sql);
    for (const QVariant& v : parametri)
        q.addBindValue(ValoreDaSalvare(v));
    if (!q.exec())
        throw ErroreSql(q.lastError(), sql);
    return q;
}

// The same with the statement prepared once per connection and kept for the
// next call with the same text. The caller reads what it needs at once and
// then calls Rilascia, so that no kept statement holds a read lock.
constexpr int kMaxPreparate = 128;

QSqlQuery EseguiPreparata(Connessione& conn, const QString& sql, const QVariantList& parametri = {})
{
    auto it = conn.preparate.find(sql);
    if (it == conn.preparate.end()) {
        if (conn.preparate.size() >= kMaxPreparate)
            conn.preparate.clear();
        QSqlQuery q(conn.Db());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw ErroreSql(q.lastError(), sql);
        it = conn.preparate.emplace(sql, std::move(q));
    }
    QSqlQuery& q = it.value();
    for (int i = 0; i < parametri.size(); ++i)
        q.bindValue(i, ValoreDaSalvare(parametri[i]));
    if (!q.exec()) {
        const Errore errore = ErroreSql(q.lastError(), sql);
        q.finish();
        throw errore;
    }
    return q;
}

void Rilascia(QSqlQuery& q) { q.finish(); }

// ---- rows read through the engine's own interface
//
// A record set's rows are read with SQLite's C interface on the handle of
// the connection, not through QSqlQuery, which copies every field into a
// cache of its own and out again. The values are the ones Qt's driver
// gives: an integer as qlonglong, a real as double, a text as QString, a
// blob as QByteArray, Null as a null QVariant; and the parameters are bound
// as the driver binds them.

// Whether the driver binds the value as Null: an empty QVariant, or a null
// text, byte array, date or time.
bool NulloPerIlDriver(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(v.constData())->isValid();
    default:
        return false;
    }
}

int LegaTesto(sqlite3_stmt* stmt, int i, const QString& testo)
{
    return sqlite3_bind_text16(stmt, i, testo.utf16(), static_cast<int>(testo.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

// Binds parameter i (from 1): numbers of the driver's integer and real
// types as numbers, a byte array as a blob, anything else as its text.
int LegaParametro(sqlite3_stmt* stmt, int i, const QVariant& v)
{
    if (NulloPerIlDriver(v))
        return sqlite3_bind_null(stmt, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray& dati = *static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(stmt, i, dati.constData(), static_cast<int>(dati.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, i, v.toLongLong());
    case QMetaType::QDateTime:
        return LegaTesto(stmt, i, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return LegaTesto(stmt, i, v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    case QMetaType::QString:
        return LegaTesto(stmt, i, *static_cast<const QString*>(v.constData()));
    default:
        return LegaTesto(stmt, i, v.toString());
    }
}

Errore ErroreDelMotore(sqlite3* motore, int codice, const QString& sql)
{
    return ErroreMotore(QString::fromUtf8(sqlite3_errmsg(motore)), codice, sql);
}

// The statement of `sql` on the engine's handle `motore`; one statement only.
sqlite3_stmt* PreparaSulMotore(sqlite3* motore, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const void* resto = nullptr;
    const int rc = sqlite3_prepare16_v2(motore, sql.utf16(), static_cast<int>((sql.size() + 1) * sizeof(QChar)), &stmt,
                                        &resto);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw ErroreDelMotore(motore, rc, sql);
    }
    if (resto && !QString(static_cast<const QChar*>(resto)).trimmed().isEmpty()) {
        sqlite3_finalize(stmt);
        throw Errore(NumErrore::ErroreDatabase, sql + QStringLiteral(": una sola istruzione alla volta"));
    }
    return stmt;
}

// The statement of `sql`, prepared once per connection.
sqlite3_stmt* PreparaLettura(Connessione& conn, const QString& sql)
{
    const auto it = conn.letture.constFind(sql);
    if (it != conn.letture.constEnd())
        return it.value();
    if (conn.letture.size() >= kMaxPreparate) {
        for (sqlite3_stmt* vecchio : std::as_const(conn.letture))
            sqlite3_finalize(vecchio);
        conn.letture.clear();
    }
    sqlite3_stmt* stmt = PreparaSulMotore(conn.motore, sql);
    conn.letture.insert(sql, stmt);
    return stmt;
}

// A text field as the driver gives it (UTF-16 from the engine); a text of
// ASCII characters alone, the usual one, is taken from its bytes as they
// are, without the engine's conversion.
QString TestoDelCampo(sqlite3_stmt* stmt, int i)
{
    const auto* byte = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    const int n = sqlite3_column_bytes(stmt, i);
    bool ascii = byte != nullptr;
    for (int k = 0; ascii && k < n; ++k)
        ascii = (static_cast<unsigned char>(byte[k]) & 0x80) == 0;
    if (ascii)
        return QString::fromLatin1(byte, n);
    return QString(static_cast<const QChar*>(sqlite3_column_text16(stmt, i)),
                   sqlite3_column_bytes16(stmt, i) / static_cast<int>(sizeof(QChar)));
}

QVariant ValoreDelCampo(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant(TestoDelCampo(stmt, i));
    }
}

// Every row of the SELECT `stmt` (of `sql`) on the handle `motore`. With
// `rowid` given, the first column is the row's identity: it goes there, and
// the fields are the columns after it. The statement is reset however the
// read ends, so that it holds no lock.
std::shared_ptr<Tavola> LeggiRighe(sqlite3* motore, sqlite3_stmt* stmt, const QString& sql,
                                   const QVariantList& parametri, std::vector<qint64>* rowid)
{
    struct Riavvolgi {
        sqlite3_stmt* stmt;
        ~Riavvolgi() { sqlite3_reset(stmt); }
    } riavvolgi{stmt};
    if (sqlite3_bind_parameter_count(stmt) != parametri.size())
        throw Errore(NumErrore::ErroreDatabase, sql + QStringLiteral(": numero di parametri errato"));
    for (int i = 0; i < parametri.size(); ++i) {
        const int rc = LegaParametro(stmt, i + 1, ValoreDaSalvare(parametri[i]));
        if (rc != SQLITE_OK)
            throw ErroreDelMotore(motore, rc, sql);
    }
    auto tavola = std::make_shared<Tavola>();
    const int colonne = sqlite3_column_count(stmt);
    const int prima = rowid && colonne > 0 ? 1 : 0;
    for (int i = prima; i < colonne; ++i)
        tavola->colonne << QString(static_cast<const QChar*>(sqlite3_column_name16(stmt, i))).remove(QLatin1Char('"'));
    tavola->Indicizza();
    tavola->Prepara();
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            // The statement's own error comes with its reset.
            if (rc == SQLITE_ERROR || rc == SQLITE_CONSTRAINT)
                rc = sqlite3_reset(stmt);
            throw ErroreDelMotore(motore, rc, sql);
        }
        if (prima)
            rowid->push_back(sqlite3_column_int64(stmt, 0));
        QVariant* riga = tavola->AggiungiRiga();
        for (int i = prima; i < colonne; ++i)
            riga[i - prima] = ValoreDelCampo(stmt, i);
    }
    return tavola;
}

// What the connection sees of changes committed by other connections: the
// engine's data version, which moves with each of them; -1 when it cannot
// be read.
qint64 VersioneFile(Connessione& conn)
{
    try {
        sqlite3_stmt* stmt = PreparaLettura(conn, QStringLiteral("PRAGMA data_version"));
        const int rc = sqlite3_step(stmt);
        const qint64 versione = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_reset(stmt);
        return versione;
    } catch (const Errore&) {
        return -1;
    }
}

// Every row of `sql` read on a connection of its own to the file at
// `percorso`, opened read-only for this read alone (on any thread).
std::shared_ptr<Tavola> LeggiAParte(const QString& percorso, const QString& sql, int attesaMs)
{
    struct Motore {
        sqlite3* handle = nullptr;
        sqlite3_stmt* stmt = nullptr;
        ~Motore()
        {
            sqlite3_finalize(stmt);
            sqlite3_close_v2(handle);
        }
    } motore;
    const QByteArray nome = QFile::encodeName(percorso);
    const int rc = sqlite3_open_v2(nome.constData(), &motore.handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throw ErroreMotore(motore.handle ? QString::fromUtf8(sqlite3_errmsg(motore.handle)) : QString(), rc, percorso);
    sqlite3_busy_timeout(motore.handle, attesaMs);
    motore.stmt = PreparaSulMotore(motore.handle, sql);
    return LeggiRighe(motore.handle, motore.stmt, sql, {}, nullptr);
}

// The read made ahead of `sql`, when there is one and it holds what a read
// on this connection would read now: nothing written through the connection
// or committed by another one since it began, no transaction of this
// connection open. Otherwise null, and the caller reads on the connection
// (so that an error is the connection's own).
std::shared_ptr<Tavola> PrendiAnticipata(Connessione& conn, const QString& sql)
{
    const auto it = conn.anticipate.find(sql);
    if (it == conn.anticipate.end())
        return nullptr;
    Anticipata anticipata = std::move(it->second);
    conn.anticipate.erase(it);
    std::shared_ptr<Tavola> letta;
    try {
        letta = anticipata.letta.get();
    } catch (...) {
        return nullptr;
    }
    if (anticipata.versione != conn.versione || conn.inTransazione || VersioneFile(conn) != anticipata.versioneFile) {
        LiberaSulFondo(std::move(letta));
        return nullptr;
    }
    ++gLettureAnticipatePrese;
    return letta;
}

// Every row of a SELECT on the connection (see LeggiRighe); a read without
// parameters made ahead is taken when it is still what the file holds.
std::shared_ptr<Tavola> LeggiTavola(Connessione& conn, const QString& sql, const QVariantList& parametri,
                                    std::vector<qint64>* rowid = nullptr)
{
    if (!rowid && parametri.isEmpty() && !conn.anticipate.empty()) {
        if (std::shared_ptr<Tavola> letta = PrendiAnticipata(conn, sql))
            return letta;
    }
    return LeggiRighe(conn.motore, PreparaLettura(conn, sql), sql, parametri, rowid);
}

QStringList Elenco(const Connessione& conn, const QString& sql, const QVariantList& parametri = {})
{
    QStringList righe;
    QSqlQuery q = Esegui(conn, sql, parametri);
    while (q.next())
        righe << q.value(0).toString();
    return righe;
}

// Whether the statement's first word is CREATE, ALTER or DROP (read without
// a regular expression: every row written passes here).
bool CambiaSchema(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    qsizetype fine = i;
    while (fine < sql.size() && sql[fine].isLetterOrNumber())
        ++fine;
    const QStringView parola = QStringView(sql).mid(i, fine - i);
    return parola.compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0
        || parola.compare(QLatin1String("ALTER"), Qt::CaseInsensitive) == 0
        || parola.compare(QLatin1String("DROP"), Qt::CaseInsensitive) == 0;
}

// Width of a declared text type: TEXT(20), TEXT (30), VARCHAR(10), CHAR(4).
int LarghezzaDichiarata(const QString& tipo)
{
    static const QRegularExpression re(QStringLiteral(R"((TEXT|CHAR)\s*\(\s*(\d+)\s*\))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(tipo);
    return m.hasMatch() ? m.captured(2).toInt() : 0;
}

// The width checks are temporary triggers of this connection, so that every
// INSERT and UPDATE through the layer is checked, whatever its SQL. They are
// dropped before a change of schema (SQLite refuses to drop a column that a
// trigger names) and made again after it.
void RimuoviControlliLarghezza(Connessione& conn)
{
    const QStringList vecchi = Elenco(conn,
        QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'trigger' AND name GLOB ?"),
        {kPrefissoControllo + QLatin1Char('*')});
    for (const QString& nome : vecchi)
        Esegui(conn, QStringLiteral("DROP TRIGGER IF EXISTS temp.") + IdentificatoreSql(nome));
    conn.larghezze.clear();
    conn.controlliPronti = false;
}

void CreaControlliLarghezza(Connessione& conn)
{
    RimuoviControlliLarghezza(conn);
    const QStringList tabelle = Elenco(conn,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    int n = 0;
    for (const QString& tabella : tabelle) {
        QSqlQuery q = Esegui(conn, QStringLiteral("PRAGMA main.table_info(") + IdentificatoreSql(tabella) + QLatin1Char(')'));
        QList<QPair<QString, int>> colonne;
        while (q.next()) {
            const int larghezza = LarghezzaDichiarata(q.value(2).toString());
            if (larghezza > 0)
                colonne.append({q.value(1).toString(), larghezza});
        }
        q.finish();
        for (const auto& [colonna, larghezza] : colonne) {
            conn.larghezze[tabella.toLower()][colonna.toLower()] = larghezza;
            const QString quando = QStringLiteral(" ON %1 WHEN length(NEW.%2) > %3 BEGIN SELECT RAISE(ABORT, %4); END")
                                       .arg(IdentificatoreSql(tabella), IdentificatoreSql(colonna))
                                       .arg(larghezza)
                                       .arg(Letterale(kMessaggioLarghezza + QLatin1Char(' ') + tabella + QLatin1Char('.') + colonna));
            const QString nome = kPrefissoControllo + QString::number(++n);
            Esegui(conn, QStringLiteral("CREATE TEMP TRIGGER ") + IdentificatoreSql(nome + QStringLiteral("_i"))
                             + QStringLiteral(" BEFORE INSERT") + quando);
            Esegui(conn, QStringLiteral("CREATE TEMP TRIGGER ") + IdentificatoreSql(nome + QStringLiteral("_u"))
                             + QStringLiteral(" BEFORE UPDATE OF ") + IdentificatoreSql(colonna) + quando);
        }
    }
    conn.controlliPronti = true;
}

// The width checks of a connection that is about to write.
void AssicuraControlliLarghezza(Connessione& conn)
{
    if (!conn.controlliPronti)
        CreaControlliLarghezza(conn);
}

// After a change of schema (or its undoing): the checks made again when
// the connection had them.
void RifaiControlliLarghezza(Connessione& conn)
{
    if (conn.controlliPronti)
        CreaControlliLarghezza(conn);
}

bool NumeroSql(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Compares a field with a criterion value the way the original engine's
// criteria did: numbers as numbers, texts without regard to case. No result
// when either side is Null.
std::optional<int> Confronta(const QVariant& campo, const QVariant& valore)
{
    if (campo.isNull() || valore.isNull())
        return std::nullopt;
    if (NumeroSql(campo) || NumeroSql(valore)) {
        bool okA = false;
        bool okB = false;
        const double a = campo.toDouble(&okA);
        const double b = valore.toDouble(&okB);
        if (okA && okB)
            return a < b ? -1 : (a > b ? 1 : 0);
    }
    const int c = QString::compare(campo.toString(), valore.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool Soddisfa(const Criterio::Condizione& cond, const QVariant& campo)
{
    using Op = Criterio::Operatore;
    if (cond.operatore == Op::Nullo)
        return campo.isNull();
    const auto c = Confronta(campo, cond.valore);
    if (!c)
        return false;
    switch (cond.operatore) {
    case Op::Uguale: return *c == 0;
    case Op::Diverso: return *c != 0;
    case Op::Minore: return *c < 0;
    case Op::MinoreUguale: return *c <= 0;
    case Op::Maggiore: return *c > 0;
    case Op::MaggioreUguale: return *c >= 0;
    case Op::Nullo: break;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------- date texts

QString IdentificatoreSql(const QString& nome)
{
    QString s = nome;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString TestoDataIso(const QDate& data) { return data.toString(QStringLiteral("yyyy-MM-dd")); }
QString TestoOraIso(const QTime& ora) { return ora.toString(QStringLiteral("HH:mm:ss")); }
QString TestoDataOraIso(const QDateTime& dataOra)
{
    return dataOra.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
QDate DataDaIso(const QString& testo) { return QDate::fromString(testo.left(10), QStringLiteral("yyyy-MM-dd")); }
QTime OraDaIso(const QString& testo) { return QTime::fromString(testo.right(8), QStringLiteral("HH:mm:ss")); }

// ------------------------------------------------------------------ Criterio

Criterio& Criterio::Aggiungi(const QString& colonna, Operatore op, const QVariant& valore)
{
    m_condizioni.push_back({colonna, op, ValoreDaSalvare(valore)});
    return *this;
}

Criterio& Criterio::Eq(const QString& c, const QVariant& v) { return Aggiungi(c, Operatore::Uguale, v); }
Criterio& Criterio::Ne(const QString& c, const QVariant& v) { return Aggiungi(c, Operatore::Diverso, v); }
Criterio& Criterio::Lt(const QString& c, const QVariant& v) { return Aggiungi(c, Operatore::Minore, v); }
Criterio& Criterio::Le(const QString& c, const QVariant& v) { return Aggiungi(c, Operatore::MinoreUguale, v); }
Criterio& Criterio::Gt(const QString& c, const QVariant& v) { return Aggiungi(c, Operatore::Maggiore, v); }
Criterio& Criterio::Ge(const QString& c, const QVariant& v) { return Aggiungi(c, Operatore::MaggioreUguale, v); }
Criterio& Criterio::Nullo(const QString& c) { return Aggiungi(c, Operatore::Nullo, {}); }

// ------------------------------------------------------------------ Database

void Database::SetAttesaBloccoMs(int ms) { gAttesaBloccoMs = qMax(0, ms); }
int Database::AttesaBloccoMs() { return gAttesaBloccoMs; }

Database::Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

QString Database::TrovaFile(const QString& cartella, const QString& nomeFile)
{
    const QDir dir(cartella.isEmpty() ? QStringLiteral(".") : cartella);
    if (nomeFile.isEmpty() || !dir.exists())
        return {};
    if (QFileInfo(dir.filePath(nomeFile)).isFile())
        return dir.filePath(nomeFile);
    const QStringList nomi = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& nome : nomi) {
        if (nome.compare(nomeFile, Qt::CaseInsensitive) == 0)
            return dir.filePath(nome);
    }
    return {};
}

Database Database::Apri(const QString& cartella, const QString& nomeFile)
{
    const QString percorso = TrovaFile(cartella, nomeFile);
    if (percorso.isEmpty())
        throw Errore(NumErrore::FileDatabaseNonTrovato,
                     QStringLiteral("file di database non trovato: ") + QDir(cartella).filePath(nomeFile));
    return ApriPercorso(percorso, false);
}

Database Database::ApriPercorso(const QString& percorso, bool crea)
{
    auto conn = std::make_shared<Connessione>();
    conn->nome = QStringLiteral("velkor_db_%1").arg(++gNumeroConnessione);
    conn->percorso = percorso;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn->nome);
        // The URI form lets SQLite refuse a missing file instead of creating it.
        QString uri = QUrl::fromLocalFile(QFileInfo(percorso).absoluteFilePath()).toString(QUrl::FullyEncoded);
        uri += crea ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw");
        db.setDatabaseName(uri);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(gAttesaBloccoMs));
        conn->aperta = true; // from here on ~Connessione removes the connection
        if (!db.open()) {
            const QString testo = db.lastError().text();
            throw Errore(NumErrore::FileDatabaseNonTrovato,
                         QStringLiteral("impossibile aprire ") + percorso + QStringLiteral(": ") + testo);
        }
        // Qt's SQLite driver is linked to the system's libsqlite3, the
        // library this layer is linked to: its handle serves both.
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            conn->motore = *static_cast<sqlite3* const*>(handle.constData());
        if (!conn->motore)
            throw Errore(NumErrore::ErroreDatabase, QStringLiteral("driver SQLite senza handle: ") + percorso);
    }
    // Several windows and processes use the same files: WAL lets readers and
    // one writer work together. A file already in WAL keeps it; a file whose
    // mode cannot change now (another connection holds it) stays as it is.
    try {
        Esegui(*conn, QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (const Errore& e) {
        if (e.numero() != NumErrore::RecordBloccato)
            throw;
    }
    Database db;
    db.m_conn = std::move(conn);
    return db;
}

dettaglio::Connessione& Database::Conn() const { return Aperta(m_conn); }

void Database::Chiudi()
{
    if (m_conn)
        m_conn->Chiudi();
    m_conn.reset();
}

bool Database::Aperto() const { return m_conn && m_conn->aperta; }
QString Database::Percorso() const { return m_conn ? m_conn->percorso : QString(); }

Database Database::Condividi() const
{
    Database altro;
    altro.m_conn = m_conn;
    return altro;
}

quint64 Database::Versione() const { return Conn().versione; }

int Database::Execute(const QString& sql, const QVariantList& parametri)
{
    Connessione& conn = Conn();
    ++conn.versione;
    if (!CambiaSchema(sql)) {
        AssicuraControlliLarghezza(conn);
        QSqlQuery q = EseguiPreparata(conn, sql, parametri);
        const int righe = q.numRowsAffected();
        Rilascia(q);
        return righe;
    }
    conn.DimenticaPreparate();
    const bool controlli = conn.controlliPronti;
    RimuoviControlliLarghezza(conn);
    try {
        Esegui(conn, sql, parametri);
    } catch (...) {
        try {
            if (controlli)
                CreaControlliLarghezza(conn);
        } catch (...) {
            // The statement's own error is the one to report.
        }
        throw;
    }
    if (controlli)
        CreaControlliLarghezza(conn);
    return 0;
}

void Database::BeginTrans()
{
    Connessione& conn = Conn();
    QSqlQuery q = EseguiPreparata(conn, QStringLiteral("BEGIN IMMEDIATE"));
    Rilascia(q);
    conn.inTransazione = true;
}

void Database::CommitTrans()
{
    Connessione& conn = Conn();
    if (!conn.inTransazione)
        throw Errore(NumErrore::NessunaTransazione, QStringLiteral("CommitTrans senza BeginTrans"));
    QSqlQuery q = EseguiPreparata(conn, QStringLiteral("COMMIT"));
    Rilascia(q);
    conn.inTransazione = false;
}

void Database::Rollback()
{
    Connessione& conn = Conn();
    if (!conn.inTransazione)
        throw Errore(NumErrore::NessunaTransazione, QStringLiteral("Rollback senza BeginTrans"));
    Esegui(conn, QStringLiteral("ROLLBACK"));
    conn.inTransazione = false;
    ++conn.versione;
    // A change of schema inside the transaction is undone with it.
    RifaiControlliLarghezza(conn);
}

bool Database::EsisteTabella(const QString& tabella) const
{
    return !Elenco(Conn(),
                   QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                   {tabella})
                .isEmpty();
}

QStringList Database::Colonne(const QString& tabella) const
{
    const Connessione& conn = Conn();
    if (!EsisteTabella(tabella))
        throw Errore(NumErrore::TabellaMancante, QStringLiteral("tabella mancante: ") + tabella);
    QStringList nomi;
    QSqlQuery q = Esegui(conn, QStringLiteral("PRAGMA main.table_info(") + IdentificatoreSql(tabella) + QLatin1Char(')'));
    while (q.next())
        nomi << q.value(1).toString();
    return nomi;
}

Recordset Database::Snapshot(const QString& sql, const QVariantList& parametri) const
{
    Recordset rs;
    rs.m_tavola = LeggiTavola(Conn(), sql, parametri);
    rs.m_righe = static_cast<int>(rs.m_tavola->Righe());
    rs.m_conn = m_conn;
    rs.m_aperto = true;
    return rs;
}

GruppiDiRighe Database::SnapshotGruppi(const QString& sql, const QVariantList& parametri, const QString& colonna) const
{
    GruppiDiRighe gruppi;
    std::shared_ptr<Tavola> tavola = LeggiTavola(Conn(), sql, parametri);
    const int c = tavola->Posizione(colonna);
    if (c < 0)
        throw Errore(NumErrore::ColonnaMancante, QStringLiteral("colonna mancante: ") + colonna);
    const int larghezza = tavola->Larghezza();
    const qsizetype righe = tavola->Righe();
    // The rows of each code as one run of consecutive rows: the read
    // ordered by the column has them so already (its Null rows stay out of
    // every run); otherwise they are moved together, each group keeping the
    // order of the SELECT.
    const auto codiceDi = [&](qsizetype r) -> const QVariant& { return tavola->Riga(r)[c]; };
    bool consecutive = true;
    for (qsizetype r = 0; r < righe && consecutive;) {
        if (codiceDi(r).isNull()) {
            ++r;
            continue;
        }
        const qint64 codice = codiceDi(r).toLongLong();
        qsizetype fine = r + 1;
        while (fine < righe && !codiceDi(fine).isNull() && codiceDi(fine).toLongLong() == codice)
            ++fine;
        consecutive = !gruppi.m_gruppi.contains(codice);
        gruppi.m_gruppi.insert(codice, {r, static_cast<int>(fine - r)});
        r = fine;
    }
    if (!consecutive) {
        // Each group's size, then each row moved to its group's place.
        gruppi.m_gruppi.clear();
        std::vector<qint64> codici;
        for (qsizetype r = 0; r < righe; ++r) {
            const QVariant& v = codiceDi(r);
            if (v.isNull())
                continue;
            auto it = gruppi.m_gruppi.find(v.toLongLong());
            if (it == gruppi.m_gruppi.end()) {
                codici.push_back(v.toLongLong());
                it = gruppi.m_gruppi.insert(v.toLongLong(), {0, 0});
            }
            ++it->righe;
        }
        qsizetype inizio = 0;
        for (qint64 codice : codici) {
            GruppiDiRighe::Intervallo& g = gruppi.m_gruppi[codice];
            g.inizio = inizio;
            inizio += g.righe;
            g.righe = 0;
        }
        auto ordinata = Tavola::ConLeColonneDi(*tavola);
        for (qsizetype r = 0; r < inizio; ++r)
            ordinata->AggiungiRiga();
        for (qsizetype r = 0; r < righe; ++r) {
            const QVariant& v = codiceDi(r);
            if (v.isNull())
                continue;
            GruppiDiRighe::Intervallo& g = gruppi.m_gruppi[v.toLongLong()];
            QVariant* da = tavola->Riga(r);
            std::move(da, da + larghezza, ordinata->Riga(g.inizio + g.righe));
            ++g.righe;
        }
        tavola = std::move(ordinata);
    }
    gruppi.m_tavola = std::move(tavola);
    gruppi.m_conn = m_conn;
    return gruppi;
}

QHash<qint64, Recordset> Database::SnapshotPerGruppo(const QString& sql, const QVariantList& parametri,
                                                     const QString& colonna) const
{
    const GruppiDiRighe lettura = SnapshotGruppi(sql, parametri, colonna);
    QHash<qint64, Recordset> gruppi;
    for (auto it = lettura.m_gruppi.constBegin(); it != lettura.m_gruppi.constEnd(); ++it)
        gruppi.insert(it.key(), lettura.Gruppo(it.key()));
    return gruppi;
}

void Database::AnticipaLettura(const QString& sql) const
{
    Connessione& conn = Conn();
    if (conn.inTransazione || conn.anticipate.count(sql) != 0)
        return;
    const qint64 versioneFile = VersioneFile(conn);
    if (versioneFile < 0)
        return;
    auto promessa = std::make_shared<std::promise<std::shared_ptr<Tavola>>>();
    Anticipata anticipata;
    anticipata.letta = promessa->get_future();
    anticipata.versione = conn.versione;
    anticipata.versioneFile = versioneFile;
    conn.anticipate.emplace(sql, std::move(anticipata));
    Fondo().Accoda([promessa, percorso = QFileInfo(conn.percorso).absoluteFilePath(), sql, attesa = gAttesaBloccoMs] {
        try {
            promessa->set_value(LeggiAParte(percorso, sql, attesa));
        } catch (...) {
            promessa->set_exception(std::current_exception());
        }
    });
}

void Database::AnticipaTabella(const QString& tabella) const
{
    AnticipaLettura(QStringLiteral("SELECT * FROM ") + IdentificatoreSql(tabella));
}

void Database::AttendiLavoriDiFondo() { Fondo().Attendi(); }

quint64 Database::LettureAnticipatePrese() { return gLettureAnticipatePrese; }

Recordset Database::SnapshotTabella(const QString& tabella) const
{
    return Snapshot(QStringLiteral("SELECT * FROM ") + IdentificatoreSql(tabella));
}

Recordset Database::Dynaset(const QString& tabella, const QString& where, const QVariantList& parametri,
                            const QString& ordine) const
{
    QString sql = QStringLiteral("SELECT rowid, * FROM ") + IdentificatoreSql(tabella);
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!ordine.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordine;
    Recordset rs;
    // The first column is the row's identity, kept apart from the fields.
    rs.m_tavola = LeggiTavola(Conn(), sql, parametri, &rs.m_rowid);
    rs.m_righe = static_cast<int>(rs.m_rowid.size());
    rs.m_cancellata.assign(rs.m_rowid.size(), false);
    rs.m_conn = m_conn;
    rs.m_aperto = true;
    rs.m_dynaset = true;
    rs.m_tabella = tabella;
    return rs;
}

// ------------------------------------------------------------- GruppiDiRighe

GruppiDiRighe::GruppiDiRighe() = default;

void GruppiDiRighe::LiberaAParte()
{
    m_conn.reset();
    m_gruppi.clear();
    LiberaSulFondo(std::move(m_tavola));
}

Recordset GruppiDiRighe::Gruppo(qint64 codice) const
{
    if (!m_tavola)
        throw Errore(NumErrore::OggettoNonValido, QStringLiteral("lettura per gruppi chiusa"));
    Recordset rs;
    rs.m_conn = m_conn;
    rs.m_tavola = m_tavola;
    const auto it = m_gruppi.constFind(codice);
    if (it != m_gruppi.constEnd()) {
        rs.m_inizio = it->inizio;
        rs.m_righe = it->righe;
    }
    rs.m_aperto = true;
    return rs;
}

// ----------------------------------------------------------------- Recordset

Recordset::Recordset() = default;

int Recordset::Larghezza() const { return m_tavola->Larghezza(); }

const QVariant& Recordset::Valore(int riga, int colonna) const
{
    return m_tavola->Riga(m_inizio + riga)[colonna];
}

QVariant* Recordset::CampiDellaRiga(int riga)
{
    Tavola& tavola = TavolaPropria();
    return tavola.Riga(m_inizio + riga);
}

// The rows of this record set held by it alone, before a change of them.
Tavola& Recordset::TavolaPropria()
{
    const int larghezza = Larghezza();
    const bool tutta = m_inizio == 0 && m_tavola->Righe() == m_righe;
    if (m_tavola.use_count() > 1 || !tutta) {
        auto propria = Tavola::ConLeColonneDi(*m_tavola);
        for (int r = 0; r < m_righe; ++r) {
            const QVariant* da = m_tavola->Riga(m_inizio + r);
            std::copy(da, da + larghezza, propria->AggiungiRiga());
        }
        m_tavola = std::move(propria);
        m_inizio = 0;
    }
    return *m_tavola;
}

void Recordset::ControllaAperto() const
{
    if (!m_aperto)
        throw Errore(NumErrore::OggettoNonValido, QStringLiteral("record set chiuso"));
}

void Recordset::ControllaScrivibile() const
{
    ControllaAperto();
    if (!m_dynaset)
        throw Errore(NumErrore::SolaLettura, QStringLiteral("record set in sola lettura"));
    Aperta(m_conn);
}

bool Recordset::Corrente() const { return m_pos >= 0 && m_pos < m_righe; }

void Recordset::ControllaCorrente() const
{
    ControllaAperto();
    if (!Corrente())
        throw Errore(NumErrore::NessunRecordCorrente, QStringLiteral("nessun record corrente"));
    if (Cancellata(m_pos))
        throw Errore(NumErrore::RecordCancellato, QStringLiteral("record cancellato"));
}

int Recordset::Successiva(int da) const
{
    int i = da + 1;
    while (i < m_righe && Cancellata(i))
        ++i;
    return i;
}

int Recordset::Precedente(int da) const
{
    int i = da - 1;
    while (i >= 0 && Cancellata(i))
        --i;
    return i;
}

bool Recordset::Eof() const
{
    ControllaAperto();
    return RecordCount() == 0 || m_pos >= m_righe;
}

bool Recordset::Bof() const
{
    ControllaAperto();
    return RecordCount() == 0 || m_pos < 0;
}

int Recordset::RecordCount() const
{
    ControllaAperto();
    return m_righe - m_cancellate;
}

void Recordset::MoveFirst()
{
    if (RecordCount() == 0)
        throw Errore(NumErrore::NessunRecordCorrente, QStringLiteral("MoveFirst: nessun record"));
    CancelUpdate();
    m_pos = Successiva(-1);
}

void Recordset::MoveLast()
{
    if (RecordCount() == 0)
        throw Errore(NumErrore::NessunRecordCorrente, QStringLiteral("MoveLast: nessun record"));
    CancelUpdate();
    m_pos = Precedente(m_righe);
}

void Recordset::MoveNext()
{
    if (Eof())
        throw Errore(NumErrore::NessunRecordCorrente, QStringLiteral("MoveNext oltre l'ultimo record"));
    CancelUpdate();
    m_pos = Successiva(m_pos);
}

void Recordset::MovePrevious()
{
    if (Bof())
        throw Errore(NumErrore::NessunRecordCorrente, QStringLiteral("MovePrevious prima del primo record"));
    CancelUpdate();
    m_pos = Precedente(m_pos);
}

void Recordset::MoveLastModified()
{
    ControllaAperto();
    if (m_ultimaModificata < 0 || Cancellata(m_ultimaModificata))
        throw Errore(NumErrore::NessunRecordCorrente, QStringLiteral("nessun record modificato"));
    CancelUpdate();
    m_pos = m_ultimaModificata;
}

QStringList Recordset::Colonne() const
{
    ControllaAperto();
    return m_tavola->colonne;
}

int Recordset::IndiceColonna(const QString& nome) const
{
    ControllaAperto();
    // A name written as the table declares it is found without a lower-case
    // copy: loaders read every field of every row by name.
    const int i = m_tavola->Posizione(nome);
    if (i < 0)
        throw Errore(NumErrore::ColonnaMancante, QStringLiteral("colonna mancante: ") + nome);
    return i;
}

int Recordset::PosizioneColonna(const QString& nome) const
{
    ControllaAperto();
    return m_tavola->Posizione(nome);
}

const QVariant& Recordset::CampoIn(int posizione, const QString& nome) const
{
    ControllaAperto();
    if (posizione < 0 || posizione >= Larghezza())
        throw Errore(NumErrore::ColonnaMancante, QStringLiteral("colonna mancante: ") + nome);
    if (m_modo != Modo::Nessuno)
        return m_buffer[posizione];
    ControllaCorrente();
    return Valore(m_pos, posizione);
}

QVariant Recordset::Campo(const QString& nome) const
{
    const int i = IndiceColonna(nome);
    if (m_modo != Modo::Nessuno)
        return m_buffer[i];
    ControllaCorrente();
    return Valore(m_pos, i);
}

bool Recordset::IsNull(const QString& nome) const { return Campo(nome).isNull(); }
QString Recordset::Testo(const QString& nome) const { return Campo(nome).toString(); }
int Recordset::Intero(const QString& nome) const { return Campo(nome).toInt(); }
qint16 Recordset::Intero16(const QString& nome) const { return static_cast<qint16>(Intero(nome)); }
double Recordset::Reale(const QString& nome) const { return Campo(nome).toDouble(); }
QDate Recordset::Data(const QString& nome) const { return DataDaIso(Testo(nome)); }
QTime Recordset::Ora(const QString& nome) const { return OraDaIso(Testo(nome)); }

void Recordset::Cerca(const Criterio& criterio, int da, int passo)
{
    ControllaAperto();
    std::vector<std::pair<int, const Criterio::Condizione*>> condizioni;
    for (const auto& c : criterio.Condizioni())
        condizioni.emplace_back(IndiceColonna(c.colonna), &c);
    for (int i = da; i >= 0 && i < m_righe; i += passo) {
        if (Cancellata(i))
            continue;
        const bool ok = std::all_of(condizioni.begin(), condizioni.end(), [&](const auto& c) {
            return Soddisfa(*c.second, Valore(i, c.first));
        });
        if (ok) {
            CancelUpdate();
            m_pos = i;
            m_noMatch = false;
            return;
        }
    }
    m_noMatch = true;
}

void Recordset::FindFirst(const Criterio& criterio) { Cerca(criterio, 0, 1); }
void Recordset::FindLast(const Criterio& criterio) { Cerca(criterio, m_righe - 1, -1); }
void Recordset::FindNext(const Criterio& criterio) { Cerca(criterio, qMax(m_pos + 1, 0), 1); }
void Recordset::FindPrevious(const Criterio& criterio) { Cerca(criterio, qMin(m_pos, m_righe) - 1, -1); }

void Recordset::AddNew()
{
    ControllaScrivibile();
    m_modo = Modo::Nuovo;
    m_buffer = QVariantList(Larghezza());
    m_cambiati.assign(Larghezza(), false);
}

void Recordset::Edit()
{
    ControllaScrivibile();
    ControllaCorrente();
    m_modo = Modo::Modifica;
    const QVariant* da = m_tavola->Riga(m_inizio + m_pos);
    m_buffer = QVariantList(da, da + Larghezza());
    m_cambiati.assign(Larghezza(), false);
}

void Recordset::SetCampo(const QString& nome, const QVariant& valore)
{
    ControllaScrivibile();
    const int i = IndiceColonna(nome);
    if (m_modo == Modo::Nessuno)
        throw Errore(NumErrore::AggiornamentoSenzaEdit, QStringLiteral("SetCampo senza AddNew o Edit"));
    const QVariant v = ValoreDaSalvare(valore);
    // A closed file keeps no widths: its Update fails all the same.
    if (m_conn->aperta)
        AssicuraControlliLarghezza(*m_conn);
    const QString& colonna = m_tavola->colonne[i];
    const int larghezza = m_conn->larghezze.value(m_tabella.toLower()).value(colonna.toLower());
    if (larghezza > 0 && !v.isNull() && v.toString().size() > larghezza)
        throw Errore(NumErrore::CampoTroppoPiccolo,
                     QStringLiteral("campo troppo piccolo: %1.%2 (%3)").arg(m_tabella, colonna).arg(larghezza));
    m_buffer[i] = v;
    m_cambiati[i] = true;
}

// Reads back a row just stored, so that it shows the table's defaults and the
// values as the file keeps them. The row is stored already: a failure here
// leaves the values that were written, so that no caller stores it twice.
void Recordset::RileggiRiga(int riga) noexcept
{
    try {
        const std::shared_ptr<Tavola> letta = LeggiTavola(
            *m_conn, QStringLiteral("SELECT * FROM ") + IdentificatoreSql(m_tabella) + QStringLiteral(" WHERE rowid = ?"),
            {m_rowid[riga]});
        if (letta->Righe() == 0)
            return;
        QVariant* campi = CampiDellaRiga(riga);
        const QVariant* valori = letta->Riga(0);
        for (int i = 0; i < letta->Larghezza(); ++i) {
            const auto it = m_tavola->indice.constFind(letta->colonne[i].toLower());
            if (it != m_tavola->indice.constEnd())
                campi[it.value()] = valori[i];
        }
    } catch (...) {
    }
}

void Recordset::Update()
{
    ControllaScrivibile();
    if (m_modo == Modo::Nessuno)
        throw Errore(NumErrore::AggiornamentoSenzaEdit, QStringLiteral("Update senza AddNew o Edit"));
    QStringList nomi;
    QVariantList valori;
    for (int i = 0; i < Larghezza(); ++i) {
        if (m_cambiati[i]) {
            nomi << IdentificatoreSql(m_tavola->colonne[i]);
            valori << m_buffer[i];
        }
    }
    const QString tabella = IdentificatoreSql(m_tabella);
    if (m_modo == Modo::Nuovo) {
        QString sql;
        if (nomi.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabella);
        } else {
            QStringList segnaposti;
            for (int i = 0; i < nomi.size(); ++i)
                segnaposti << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tabella, nomi.join(QLatin1Char(',')), segnaposti.join(QLatin1Char(',')));
        }
        qint64 rowid = 0;
        {
            ++m_conn->versione;
            if (m_conn->aperta)
                AssicuraControlliLarghezza(*m_conn);
            QSqlQuery q = EseguiPreparata(*m_conn, sql, valori);
            rowid = q.lastInsertId().toLongLong();
            Rilascia(q);
        }
        const bool eraEof = m_pos >= m_righe;
        Tavola& tavola = TavolaPropria();
        std::copy(m_buffer.cbegin(), m_buffer.cend(), tavola.AggiungiRiga());
        m_rowid.push_back(rowid);
        m_cancellata.push_back(false);
        ++m_righe;
        RileggiRiga(m_righe - 1);
        if (eraEof)
            m_pos = m_righe;
        m_ultimaModificata = m_righe - 1;
    } else if (!nomi.isEmpty()) {
        QStringList assegnazioni;
        for (const QString& n : nomi)
            assegnazioni << n + QStringLiteral(" = ?");
        valori << m_rowid[m_pos];
        ++m_conn->versione;
        if (m_conn->aperta)
            AssicuraControlliLarghezza(*m_conn);
        QSqlQuery q = EseguiPreparata(*m_conn, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                   .arg(tabella, assegnazioni.join(QLatin1Char(','))),
                                      valori);
        const int cambiate = q.numRowsAffected();
        Rilascia(q);
        if (cambiate == 0)
            throw Errore(NumErrore::RecordCancellato, QStringLiteral("record cancellato da un altro utente"));
        std::copy(m_buffer.cbegin(), m_buffer.cend(), CampiDellaRiga(m_pos));
        RileggiRiga(m_pos);
        m_ultimaModificata = m_pos;
    } else {
        m_ultimaModificata = m_pos;
    }
    CancelUpdate();
}

void Recordset::CancelUpdate()
{
    m_modo = Modo::Nessuno;
    m_buffer.clear();
    m_cambiati.clear();
}

void Recordset::Delete()
{
    ControllaScrivibile();
    CancelUpdate();
    ControllaCorrente();
    ++m_conn->versione;
    QSqlQuery q = EseguiPreparata(*m_conn, QStringLiteral("DELETE FROM ") + IdentificatoreSql(m_tabella)
                                               + QStringLiteral(" WHERE rowid = ?"),
                                  {m_rowid[m_pos]});
    Rilascia(q);
    m_cancellata[m_pos] = true;
    ++m_cancellate;
}

void Recordset::Chiudi()
{
    CancelUpdate();
    m_aperto = false;
    m_tavola.reset();
    m_inizio = 0;
    m_righe = 0;
    m_rowid.clear();
    m_cancellata.clear();
    m_cancellate = 0;
    m_conn.reset();
}

void ModificaRigaInPosizione(Recordset& righe, int posizione)
{
    if (posizione > righe.RecordCount()) {
        righe.AddNew();
        return;
    }
    righe.MoveFirst();
    for (int k = 1; k < posizione; ++k)
        righe.MoveNext();
    righe.Edit();
}

} // namespace velkor
