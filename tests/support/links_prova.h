// Rows of a test links database: Links.mdb made from its schema in the test's
// application folder, rows added column by column, and the default master
// key of the installation.
#pragma once

#include "common/chiave_master.h"
#include "common/links_db.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"

#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

namespace velkor::prova {

inline const QString kChiaveProva = QStringLiteral("90690593");

using Colonne = std::vector<std::pair<QString, QVariant>>;

// Makes Links.mdb in `cartella` and the default master key setting.
inline void PreparaLinks(const QString& cartella)
{
    CreaDatabaseDaSchema(cartella, kFileLinks);
    ImpostaChiaveMasterPredefinita(cartella, kChiaveProva);
}

// Adds one row to a table of the database `file` of `cartella` with the given
// columns (values bound).
inline void AggiungiRigaIn(const QString& cartella, const QString& file, const QString& tabella,
                           const Colonne& colonne)
{
    QStringList nomi;
    QStringList segni;
    QVariantList valori;
    for (const auto& [nome, valore] : colonne) {
        nomi << IdentificatoreSql(nome);
        segni << QStringLiteral("?");
        valori << valore;
    }
    Database db = Database::Apri(cartella, file);
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabella, nomi.join(QLatin1Char(',')), segni.join(QLatin1Char(','))),
               valori);
}

// Adds one row to a table of Links.mdb.
inline void AggiungiRiga(const QString& cartella, const QString& tabella, const Colonne& colonne)
{
    AggiungiRigaIn(cartella, kFileLinks, tabella, colonne);
}

// The rows of a query on Links.mdb of `cartella`, each row's columns joined by ",".
inline QStringList RigheLinks(const QString& cartella, const QString& sql)
{
    Database db = Database::Apri(cartella, kFileLinks);
    Recordset rs = db.Snapshot(sql);
    QStringList righe;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campi;
        for (const QString& c : rs.Colonne())
            campi << rs.Testo(c);
        righe << campi.join(QLatin1Char(','));
    }
    return righe;
}

} // namespace velkor::prova
