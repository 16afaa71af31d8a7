/*
 * Keeps the history archive settings and the icon size in the first row of the config table. Both
 * savers go through Salva, which creates the columns and then writes the values; both readers take
 * a snapshot and go through ValorePrimaRiga, which supplies the defaults.
 */
#include "console/base/impostazioni_config.h"

#include "common/platform/database.h"
#include "common/tabella_config.h"
#include "console/base/routine_comuni.h"

namespace velkor {

namespace {

const QString kAutomatico = QStringLiteral("StoricoAutomatico");
const QString kCreazione = QStringLiteral("StoricoCreazione");
const QString kTravaso = QStringLiteral("StoricoTravaso");
const QString kDimIcone = QStringLiteral("DimIcone");

// The value of a column of the first row; `predefinito` when the table is
// empty, the column missing or the value Null.
qint16 ValorePrimaRiga(const Recordset& rs, const QString& colonna, qint16 predefinito)
{
    // The order counts: IsNull is asked only once there is a row and the column is known to exist.
    if (rs.Eof() || !rs.Colonne().contains(colonna, Qt::CaseInsensitive) || rs.IsNull(colonna))
        return predefinito;
    return static_cast<qint16>(rs.Intero(colonna));
}

void Salva(const QList<QPair<QString, QVariant>>& valori)
{
    {
        // The columns must exist before the row is written. The inner block ends this Database
        // object before ScriviPrimaRigaConfig goes to the table by itself.
        Database db = Database::Apri(gPathApp, kFileCfg);
        QList<QPair<QString, QString>> colonne;
        for (const auto& v : valori)
            colonne.append({v.first, QStringLiteral("SHORT")});
        AggiungiColonneConfig(db, colonne);
    }
    ScriviPrimaRigaConfig(gPathApp, valori);
}

} // namespace

ImpostazioniStorico LeggiImpostazioniStorico()
{
    const Recordset rs = SnapshotConfig(gPathApp);
    ImpostazioniStorico imp;
    imp.Automatica = ValorePrimaRiga(rs, kAutomatico, 0) != 0;
    imp.Creazione = ValorePrimaRiga(rs, kCreazione, imp.Creazione);
    imp.Travaso = ValorePrimaRiga(rs, kTravaso, imp.Travaso);
    return imp;
}

void SalvaImpostazioniStorico(const ImpostazioniStorico& impostazioni)
{
    // True is stored as -1; the reader takes any value other than 0 as true.
    Salva({{kAutomatico, impostazioni.Automatica ? -1 : 0},
           {kCreazione, impostazioni.Creazione},
           {kTravaso, impostazioni.Travaso}});
}

qint16 LeggiDimIcone()
{
    return ValorePrimaRiga(SnapshotConfig(gPathApp), kDimIcone, 0);
}

void SalvaDimIcone(qint16 dimensione)
{
    Salva({{kDimIcone, dimensione}});
}

} // namespace velkor
