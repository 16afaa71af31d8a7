/*
 * Reads and changes table config of cfg.MDB; the first two functions open the database themselves,
 * while AggiungiColonneConfig works on the one its caller has open.
 */
#include "common/tabella_config.h"

namespace velkor {

Recordset SnapshotConfig(const QString& cartella)
{
    Database db = Database::Apri(cartella, kFileCfg);
    return db.SnapshotTabella(kTabellaConfig);
}

void ScriviPrimaRigaConfig(const QString& cartella, const QList<QPair<QString, QVariant>>& valori)
{
    Database db = Database::Apri(cartella, kFileCfg);
    Recordset rs = db.Dynaset(kTabellaConfig);
    if (rs.Eof())
        rs.AddNew();
    else
        rs.Edit();
    // The values are only set on the row here and are stored together by Update, so a column that
    // throws leaves the stored row unchanged.
    for (const auto& [colonna, valore] : valori)
        rs.SetCampo(colonna, valore);
    rs.Update();
}

bool AggiungiColonneConfig(Database& db, const QList<QPair<QString, QString>>& colonne)
{
    // Read once before the loop, so the names in colonne must differ from one another.
    const QStringList presenti = db.Colonne(kTabellaConfig);
    bool aggiunte = false;
    for (const auto& [nome, tipo] : colonne) {
        if (presenti.contains(nome, Qt::CaseInsensitive))
            continue;
        db.Execute(QStringLiteral("ALTER TABLE config ADD COLUMN %1 %2").arg(IdentificatoreSql(nome), tipo));
        aggiunte = true;
    }
    return aggiunte;
}

} // namespace velkor
