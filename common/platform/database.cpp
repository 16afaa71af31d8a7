#include "common/platform/database.h"
#include "common/errore.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <optional>

namespace velkor {

namespace dettaglio {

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
    quint64 versione = 0;

    ~Connessione() { Chiudi(); }

    QSqlDatabase Db() const { return QSqlDatabase::database(nome, false); }

    void Chiudi()
    {
        if (!aperta)
            return;
        aperta = false;
        preparate.clear();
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

} // namespace dettaglio

using dettaglio::Connessione;

namespace {

int gAttesaBloccoMs = 150;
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

Errore ErroreSql(const QSqlError& e, const QString& contesto)
{
    const QString testo = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    const int codice = e.nativeErrorCode().toInt() & 0xff;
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
        it = conn.preparate.insert(sql, q);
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
    conn.preparate.clear();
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
    Connessione& conn = Conn();
    Recordset rs;
    rs.m_conn = m_conn;
    QSqlQuery q = EseguiPreparata(conn, sql, parametri);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        rs.m_colonne << rec.fieldName(i);
    rs.IndicizzaColonne();
    while (q.next()) {
        Recordset::Riga riga;
        riga.valori.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            riga.valori << (q.isNull(i) ? QVariant() : q.value(i));
        rs.m_righe.push_back(std::move(riga));
    }
    if (q.lastError().isValid()) {
        const Errore errore = ErroreSql(q.lastError(), sql);
        Rilascia(q);
        throw errore;
    }
    Rilascia(q);
    rs.m_aperto = true;
    return rs;
}

QHash<qint64, Recordset> Database::SnapshotPerGruppo(const QString& sql, const QVariantList& parametri,
                                                     const QString& colonna) const
{
    Recordset tutte = Snapshot(sql, parametri);
    const int c = tutte.IndiceColonna(colonna);
    QHash<qint64, Recordset> gruppi;
    for (Recordset::Riga& riga : tutte.m_righe) {
        const QVariant& v = riga.valori[c];
        if (v.isNull())
            continue;
        auto it = gruppi.find(v.toLongLong());
        if (it == gruppi.end()) {
            Recordset gruppo;
            gruppo.m_conn = tutte.m_conn;
            gruppo.m_colonne = tutte.m_colonne;
            gruppo.m_indice = tutte.m_indice;
            gruppo.m_indiceEsatto = tutte.m_indiceEsatto;
            gruppo.m_aperto = true;
            it = gruppi.insert(v.toLongLong(), gruppo);
        }
        it->m_righe.push_back(std::move(riga));
    }
    return gruppi;
}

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
    Recordset rs = Snapshot(sql, parametri);
    // The first column is the row's identity, kept apart from the fields.
    rs.m_colonne.removeFirst();
    rs.IndicizzaColonne();
    for (Recordset::Riga& riga : rs.m_righe)
        riga.rowid = riga.valori.takeFirst().toLongLong();
    rs.m_dynaset = true;
    rs.m_tabella = tabella;
    return rs;
}

// ----------------------------------------------------------------- Recordset

Recordset::Recordset() = default;

void Recordset::IndicizzaColonne()
{
    // With two columns of one name (a join), the first one answers.
    m_indice.clear();
    m_indiceEsatto.clear();
    for (int i = m_colonne.size() - 1; i >= 0; --i) {
        m_indice.insert(m_colonne[i].toLower(), i);
        m_indiceEsatto.insert(m_colonne[i], i);
    }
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

bool Recordset::Corrente() const { return m_pos >= 0 && m_pos < static_cast<int>(m_righe.size()); }

void Recordset::ControllaCorrente() const
{
    ControllaAperto();
    if (!Corrente())
        throw Errore(NumErrore::NessunRecordCorrente, QStringLiteral("nessun record corrente"));
    if (m_righe[m_pos].cancellata)
        throw Errore(NumErrore::RecordCancellato, QStringLiteral("record cancellato"));
}

int Recordset::Successiva(int da) const
{
    int i = da + 1;
    while (i < static_cast<int>(m_righe.size()) && m_righe[i].cancellata)
        ++i;
    return i;
}

int Recordset::Precedente(int da) const
{
    int i = da - 1;
    while (i >= 0 && m_righe[i].cancellata)
        --i;
    return i;
}

bool Recordset::Eof() const
{
    ControllaAperto();
    return RecordCount() == 0 || m_pos >= static_cast<int>(m_righe.size());
}

bool Recordset::Bof() const
{
    ControllaAperto();
    return RecordCount() == 0 || m_pos < 0;
}

int Recordset::RecordCount() const
{
    ControllaAperto();
    return static_cast<int>(m_righe.size()) - m_cancellate;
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
    m_pos = Precedente(static_cast<int>(m_righe.size()));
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
    if (m_ultimaModificata < 0 || m_righe[m_ultimaModificata].cancellata)
        throw Errore(NumErrore::NessunRecordCorrente, QStringLiteral("nessun record modificato"));
    CancelUpdate();
    m_pos = m_ultimaModificata;
}

QStringList Recordset::Colonne() const
{
    ControllaAperto();
    return m_colonne;
}

int Recordset::IndiceColonna(const QString& nome) const
{
    ControllaAperto();
    // A name written as the table declares it is found without a lower-case
    // copy: loaders read every field of every row by name.
    const auto esatto = m_indiceEsatto.constFind(nome);
    if (esatto != m_indiceEsatto.constEnd())
        return esatto.value();
    const auto it = m_indice.constFind(nome.toLower());
    if (it == m_indice.constEnd())
        throw Errore(NumErrore::ColonnaMancante, QStringLiteral("colonna mancante: ") + nome);
    return it.value();
}

int Recordset::PosizioneColonna(const QString& nome) const
{
    ControllaAperto();
    const auto esatto = m_indiceEsatto.constFind(nome);
    if (esatto != m_indiceEsatto.constEnd())
        return esatto.value();
    return m_indice.value(nome.toLower(), -1);
}

const QVariant& Recordset::CampoIn(int posizione, const QString& nome) const
{
    ControllaAperto();
    if (posizione < 0 || posizione >= m_colonne.size())
        throw Errore(NumErrore::ColonnaMancante, QStringLiteral("colonna mancante: ") + nome);
    if (m_modo != Modo::Nessuno)
        return m_buffer[posizione];
    ControllaCorrente();
    return m_righe[m_pos].valori[posizione];
}

QVariant Recordset::Campo(const QString& nome) const
{
    const int i = IndiceColonna(nome);
    if (m_modo != Modo::Nessuno)
        return m_buffer[i];
    ControllaCorrente();
    return m_righe[m_pos].valori[i];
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
    const int n = static_cast<int>(m_righe.size());
    for (int i = da; i >= 0 && i < n; i += passo) {
        if (m_righe[i].cancellata)
            continue;
        const bool ok = std::all_of(condizioni.begin(), condizioni.end(), [&](const auto& c) {
            return Soddisfa(*c.second, m_righe[i].valori[c.first]);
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
void Recordset::FindLast(const Criterio& criterio) { Cerca(criterio, static_cast<int>(m_righe.size()) - 1, -1); }
void Recordset::FindNext(const Criterio& criterio) { Cerca(criterio, qMax(m_pos + 1, 0), 1); }
void Recordset::FindPrevious(const Criterio& criterio)
{
    Cerca(criterio, qMin(m_pos, static_cast<int>(m_righe.size())) - 1, -1);
}

void Recordset::AddNew()
{
    ControllaScrivibile();
    m_modo = Modo::Nuovo;
    m_buffer = QVariantList(m_colonne.size());
    m_cambiati.assign(m_colonne.size(), false);
}

void Recordset::Edit()
{
    ControllaScrivibile();
    ControllaCorrente();
    m_modo = Modo::Modifica;
    m_buffer = m_righe[m_pos].valori;
    m_cambiati.assign(m_colonne.size(), false);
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
    const int larghezza = m_conn->larghezze.value(m_tabella.toLower()).value(m_colonne[i].toLower());
    if (larghezza > 0 && !v.isNull() && v.toString().size() > larghezza)
        throw Errore(NumErrore::CampoTroppoPiccolo,
                     QStringLiteral("campo troppo piccolo: %1.%2 (%3)").arg(m_tabella, m_colonne[i]).arg(larghezza));
    m_buffer[i] = v;
    m_cambiati[i] = true;
}

// Reads back a row just stored, so that it shows the table's defaults and the
// values as the file keeps them. The row is stored already: a failure here
// leaves the values that were written, so that no caller stores it twice.
void Recordset::RileggiRiga(Riga& riga) const noexcept
{
    try {
        QSqlQuery q = Esegui(*m_conn, QStringLiteral("SELECT * FROM ") + IdentificatoreSql(m_tabella)
                                          + QStringLiteral(" WHERE rowid = ?"), {riga.rowid});
        if (!q.next())
            return;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            const auto it = m_indice.constFind(rec.fieldName(i).toLower());
            if (it != m_indice.constEnd())
                riga.valori[it.value()] = q.isNull(i) ? QVariant() : q.value(i);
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
    for (int i = 0; i < m_colonne.size(); ++i) {
        if (m_cambiati[i]) {
            nomi << IdentificatoreSql(m_colonne[i]);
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
        Riga riga;
        {
            ++m_conn->versione;
            if (m_conn->aperta)
                AssicuraControlliLarghezza(*m_conn);
            QSqlQuery q = EseguiPreparata(*m_conn, sql, valori);
            riga.rowid = q.lastInsertId().toLongLong();
            Rilascia(q);
        }
        riga.valori = m_buffer;
        RileggiRiga(riga);
        const bool eraEof = m_pos >= static_cast<int>(m_righe.size());
        m_righe.push_back(std::move(riga));
        if (eraEof)
            m_pos = static_cast<int>(m_righe.size());
        m_ultimaModificata = static_cast<int>(m_righe.size()) - 1;
    } else if (!nomi.isEmpty()) {
        QStringList assegnazioni;
        for (const QString& n : nomi)
            assegnazioni << n + QStringLiteral(" = ?");
        valori << m_righe[m_pos].rowid;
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
        m_righe[m_pos].valori = m_buffer;
        RileggiRiga(m_righe[m_pos]);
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
                                  {m_righe[m_pos].rowid});
    Rilascia(q);
    m_righe[m_pos].cancellata = true;
    ++m_cancellate;
}

void Recordset::Chiudi()
{
    CancelUpdate();
    m_aperto = false;
    m_righe.clear();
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
