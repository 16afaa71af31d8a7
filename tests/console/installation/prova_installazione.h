// A test application folder for the installation data: gPathApp and
// gPathDati point into it, the lists and the link table start empty, and a
// few helpers read back what the code stored.
#pragma once

#include "common/platform/database.h"
#include "console/base/collegamenti.h"
#include "console/base/routine_comuni.h"
#include "console/installation/liste_periferiche.h"
#include "tests/support/cartella_prova.h"

#include <QVariantList>

namespace velkor::prova {

class CartellaInstallazione : public CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        gPathApp = m_dir.path() + QLatin1Char('/');
        gPathDati = gPathApp;
        ResetListePeriferiche();
        ResetCollegamenti();
        gPostazione = Postazione();
        gPostazione.ServId = 1;
    }

    void TearDown() override
    {
        ResetListePeriferiche();
        ResetCollegamenti();
        gPostazione = Postazione();
        ResetRoutineComuni();
        CartellaProva::TearDown();
    }

    Database Apri(const QString& nomeFile) const { return Database::Apri(m_dir.path(), nomeFile); }

    // The single value of a query (a count, a column of one row).
    QVariant Valore(const QString& nomeFile, const QString& sql, const QVariantList& parametri = {}) const
    {
        Database db = Apri(nomeFile);
        Recordset rs = db.Snapshot(sql, parametri);
        return rs.Eof() ? QVariant() : rs.Campo(rs.Colonne().first());
    }

    int Conta(const QString& nomeFile, const QString& sql, const QVariantList& parametri = {}) const
    {
        return Valore(nomeFile, sql, parametri).toInt();
    }
};

} // namespace velkor::prova
