#include "console/installation/database_installazione.h"

#include "common/formato.h"
#include "common/platform/schema.h"
#include "console/base/db_server.h"
#include "console/base/routine_comuni.h"

#include <QFileInfo>

namespace velkor {

Database ApriDBServer(qint16 ServId)
{
    const QFileInfo file(PreparaDBServer(ServId));
    return Database::Apri(file.absolutePath(), file.fileName());
}

Database ApriDBDati(const QString& nomeFile)
{
    CreaDatabaseDaSchema(gPathDati, nomeFile);
    return Database::Apri(gPathDati, nomeFile);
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

} // namespace

void LeggiSeNonNull(const Recordset& rs, const QString& colonna, QString& campo)
{
    SeNonNull(rs, colonna, [&](const QVariant& v) { campo = v.toString(); });
}

void LeggiSeNonNull(const Recordset& rs, const QString& colonna, qint16& campo)
{
    SeNonNull(rs, colonna, [&](const QVariant& v) { campo = static_cast<qint16>(v.toInt()); });
}

void LeggiSeNonNull(const Recordset& rs, const QString& colonna, float& campo)
{
    SeNonNull(rs, colonna, [&](const QVariant& v) { campo = v.toFloat(); });
}

void LeggiFlagSeNonNull(const Recordset& rs, const QString& colonna, qint16& campo)
{
    SeNonNull(rs, colonna, [&](const QVariant& v) { campo = v.toInt() != 0 ? -1 : 0; });
}

void LeggiTrimSeNonNull(const Recordset& rs, const QString& colonna, QString& campo)
{
    SeNonNull(rs, colonna, [&](const QVariant& v) { campo = Trim(v.toString()); });
}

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
