#include "console/installation/database_installazione.h"

#include "common/formato.h"
#include "common/platform/schema.h"
#include "console/base/db_server.h"
#include "console/base/routine_comuni.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <map>
#include <tuple>

namespace velkor {

namespace {

// The rows of one table of one database, read once and split by code.
struct RigheRaggruppate {
    Database db; // the connection they were read on
    quint64 versione = 0;
    GruppiDiRighe gruppi;
};

// A table of one connection: the connection, the table and the column, as
// the loaders name them (each loader always names them the same way). The
// entry keeps its connection, so that no other one takes its identity.
struct ChiaveTabella {
    const void* connessione;
    QString tabella;
    QString colonna;
    bool operator<(const ChiaveTabella& altra) const
    {
        return std::tie(connessione, tabella, colonna) < std::tie(altra.connessione, altra.tabella, altra.colonna);
    }
};

struct StatoSessione {
    std::map<qint16, Database> server; // installation databases by server
    std::map<QString, Database> dati;  // databases of the data folder by name
    std::map<ChiaveTabella, RigheRaggruppate> tabelle;
    // The tables and columns read by code on a server's database, in the
    // order first asked: what the next server's load will ask for too.
    std::vector<std::pair<QString, QString>> tabelleServer;
    QSet<QString> testi; // TestoCondiviso
};

StatoSessione* g_sessione = nullptr;

// The read of a whole table ordered by the column of its codes. Ordered by
// the column, the rows of one code come in the order of the table's index,
// as the SELECT of one code returns them, and each code's rows are one run
// of the read.
QString SqlRighePerCodice(const QString& tabella, const QString& colonna)
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(IdentificatoreSql(tabella), IdentificatoreSql(colonna));
}

bool DiUnServer(const Database& db)
{
    for (const auto& [id, server] : g_sessione->server) {
        if (server.StessaConnessione(db))
            return true;
    }
    return false;
}

// The database of the session under `chiave` in `aperti`, opened by `apri`
// the first time.
template <typename K, typename F>
Database DaSessione(std::map<K, Database> StatoSessione::*aperti, const K& chiave, F apri)
{
    if (!g_sessione)
        return apri();
    std::map<K, Database>& mappa = g_sessione->*aperti;
    auto it = mappa.find(chiave);
    if (it == mappa.end())
        it = mappa.emplace(chiave, apri()).first;
    else if (!it->second.Aperto())
        it->second = apri();
    return it->second.Condividi();
}

} // namespace

Database ApriDBServer(qint16 ServId)
{
    return DaSessione(&StatoSessione::server, ServId, [&] {
        const QFileInfo file(PreparaDBServer(ServId));
        return Database::Apri(file.absolutePath(), file.fileName());
    });
}

Database ApriDBDati(const QString& nomeFile)
{
    return DaSessione(&StatoSessione::dati, nomeFile, [&] {
        CreaDatabaseDaSchema(gPathDati, nomeFile);
        return Database::Apri(gPathDati, nomeFile);
    });
}

SessioneCaricamento::SessioneCaricamento()
{
    if (g_sessione)
        return;
    g_sessione = new StatoSessione;
    m_esterna = true;
}

SessioneCaricamento::~SessioneCaricamento()
{
    if (!m_esterna)
        return;
    delete g_sessione;
    g_sessione = nullptr;
    // The reads freed on the thread beside this one are done with too.
    Database::AttendiLavoriDiFondo();
}

bool SessioneCaricamento::Attiva() { return g_sessione != nullptr; }

void LasciaDBServer(qint16 ServId)
{
    if (!g_sessione)
        return;
    const auto it = g_sessione->server.find(ServId);
    if (it == g_sessione->server.end())
        return;
    const QString percorso = it->second.Percorso();
    // Its reads are freed beside the load, which goes on with the next server.
    for (auto voce = g_sessione->tabelle.begin(); voce != g_sessione->tabelle.end();) {
        if (voce->second.db.Percorso() != percorso) {
            ++voce;
            continue;
        }
        voce->second.gruppi.LiberaAParte();
        voce = g_sessione->tabelle.erase(voce);
    }
    g_sessione->server.erase(it);
    // The records keep their shared texts; the next server starts its own.
    g_sessione->testi.clear();
}

QString TestoCondiviso(const QString& testo)
{
    if (!g_sessione || testo.isEmpty())
        return testo;
    return *g_sessione->testi.insert(testo);
}

Recordset RighePerCodice(const Database& db, const QString& tabella, const QString& colonna, qint64 codice)
{
    if (!g_sessione)
        return db.Snapshot(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(IdentificatoreSql(tabella),
                                                                               IdentificatoreSql(colonna)),
                           {codice});
    const ChiaveTabella chiave{db.IdConnessione(), tabella, colonna};
    auto it = g_sessione->tabelle.find(chiave);
    if (it == g_sessione->tabelle.end() || it->second.versione != db.Versione()) {
        const std::pair<QString, QString> letta{tabella, colonna};
        std::vector<std::pair<QString, QString>>& imparate = g_sessione->tabelleServer;
        if (DiUnServer(db) && std::find(imparate.begin(), imparate.end(), letta) == imparate.end())
            imparate.push_back(letta);
        RigheRaggruppate righe;
        righe.gruppi = db.SnapshotGruppi(SqlRighePerCodice(tabella, colonna), {}, colonna);
        righe.db = db.Condividi();
        righe.versione = db.Versione();
        it = g_sessione->tabelle.insert_or_assign(chiave, std::move(righe)).first;
    }
    // A code without rows gets the table's columns and no row.
    return it->second.gruppi.Gruppo(codice);
}

void AnticipaRighePerCodice(const Database& db)
{
    if (!g_sessione)
        return;
    for (const auto& [tabella, colonna] : g_sessione->tabelleServer) {
        if (!g_sessione->tabelle.contains(ChiaveTabella{db.IdConnessione(), tabella, colonna}))
            db.AnticipaLettura(SqlRighePerCodice(tabella, colonna));
    }
}

namespace {

// Calls `leggi` with the column's value when it is not Null.
template <typename F>
void SeNonNull(const Recordset& rs, const QString& colonna, F leggi)
{
    const QVariant v = rs.Campo(colonna);
    if (!v.isNull())
        leggi(v);
}

template <typename F>
void SeNonNull(const Recordset& rs, const ColonnaLetta& colonna, F leggi)
{
    const QVariant& v = rs.CampoIn(colonna.posizione, colonna.nome);
    if (!v.isNull())
        leggi(v);
}

template <typename C>
void LeggiTesto(const Recordset& rs, const C& colonna, QString& campo)
{
    SeNonNull(rs, colonna, [&](const QVariant& v) { campo = TestoCondiviso(v.toString()); });
}

template <typename C>
void LeggiIntero16(const Recordset& rs, const C& colonna, qint16& campo)
{
    SeNonNull(rs, colonna, [&](const QVariant& v) { campo = static_cast<qint16>(v.toInt()); });
}

template <typename C>
void LeggiReale(const Recordset& rs, const C& colonna, float& campo)
{
    SeNonNull(rs, colonna, [&](const QVariant& v) { campo = v.toFloat(); });
}

template <typename C>
void LeggiFlag(const Recordset& rs, const C& colonna, qint16& campo)
{
    SeNonNull(rs, colonna, [&](const QVariant& v) { campo = v.toInt() != 0 ? -1 : 0; });
}

template <typename C>
void LeggiTrim(const Recordset& rs, const C& colonna, QString& campo)
{
    SeNonNull(rs, colonna, [&](const QVariant& v) { campo = TestoCondiviso(Trim(v.toString())); });
}

} // namespace

int InteroIn(const Recordset& rs, const ColonnaLetta& colonna)
{
    return rs.CampoIn(colonna.posizione, colonna.nome).toInt();
}

void LeggiSeNonNull(const Recordset& rs, const QString& colonna, QString& campo) { LeggiTesto(rs, colonna, campo); }
void LeggiSeNonNull(const Recordset& rs, const QString& colonna, qint16& campo) { LeggiIntero16(rs, colonna, campo); }
void LeggiSeNonNull(const Recordset& rs, const QString& colonna, float& campo) { LeggiReale(rs, colonna, campo); }
void LeggiSeNonNull(const Recordset& rs, const ColonnaLetta& colonna, QString& campo) { LeggiTesto(rs, colonna, campo); }
void LeggiSeNonNull(const Recordset& rs, const ColonnaLetta& colonna, qint16& campo) { LeggiIntero16(rs, colonna, campo); }
void LeggiSeNonNull(const Recordset& rs, const ColonnaLetta& colonna, float& campo) { LeggiReale(rs, colonna, campo); }
void LeggiFlagSeNonNull(const Recordset& rs, const QString& colonna, qint16& campo) { LeggiFlag(rs, colonna, campo); }
void LeggiFlagSeNonNull(const Recordset& rs, const ColonnaLetta& colonna, qint16& campo) { LeggiFlag(rs, colonna, campo); }
void LeggiTrimSeNonNull(const Recordset& rs, const QString& colonna, QString& campo) { LeggiTrim(rs, colonna, campo); }
void LeggiTrimSeNonNull(const Recordset& rs, const ColonnaLetta& colonna, QString& campo) { LeggiTrim(rs, colonna, campo); }

void AnnullaModifica(Recordset& rs) noexcept
{
    try {
        rs.CancelUpdate();
    } catch (const std::exception&) {
    }
}

TransazioneFacoltativa::TransazioneFacoltativa(Database& db) : m_db(db)
{
    try {
        m_db.BeginTrans();
        m_attiva = true;
    } catch (const std::exception&) {
        m_attiva = false;
    }
}

TransazioneFacoltativa::~TransazioneFacoltativa()
{
    try {
        Commit();
    } catch (const std::exception&) {
        // Undone: the procedure that ended here has logged its own failure.
    }
}

void TransazioneFacoltativa::Commit()
{
    if (!m_attiva)
        return;
    m_attiva = false;
    try {
        m_db.CommitTrans();
    } catch (const std::exception&) {
        try {
            m_db.Rollback();
        } catch (const std::exception&) {
        }
        throw;
    }
}

} // namespace velkor
