// Fixture of the operator tests: a fresh application and data folder with the
// live event database, workstation 3/12 (station code 312), nobody logged in,
// the operators' ports and the system beep counted.
#pragma once

#include "common/password_operatore.h"
#include "common/platform/schema.h"
#include "console/base/interfaccia.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/operatori.h"
#include "console/events/layout_stampa.h"
#include "console/links/chiavi.h"
#include "tests/console/events/prova_eventi.h"

namespace velkor::prova {

class ProvaOperatori : public ProvaEventi {
protected:
    void SetUp() override
    {
        ProvaEventi::SetUp();
        ResetOperatori();
        ResetAccessoOperatori();
        ResetLayoutStampa();
        CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
        gPostazione.ServId = 3;
        gPostazione.NumTerminale = 12;
        Interfaccia().Beep = [this] { ++m_beep; };
        PorteLogin().MostraLogin = [this] { ++m_login; };
        PorteLogin().ApplicaAccessi = [this](const TOperatore& op) { m_applicato = op; };
    }
    void TearDown() override
    {
        ResetOperatori();
        ResetAccessoOperatori();
        ResetLayoutStampa();
        ResetChiavi();
        ResetInterfaccia();
        gPostazione = Postazione();
        ProvaEventi::TearDown();
    }

    Database Operatori()
    {
        CreaDatabaseDaSchema(m_dir.path(), kFileOperatori);
        return Database::Apri(m_dir.path(), kFileOperatori);
    }
    // One row of operatori with the password's stored form given as it is.
    void RigaOperatore(const QString& codice, const QString& cognome, const QString& memorizzata,
                       const QVariant& accessi = QString(26, QLatin1Char('1')),
                       const QVariant& nessuna = QStringLiteral("111111111"))
    {
        Operatori().Execute(QStringLiteral("INSERT INTO operatori (CodOperatore, Cognome, Nome, Password, Accessi, "
                                           "Nessuna) VALUES (?, ?, 'Anna', ?, ?, ?)"),
                            {codice, cognome, memorizzata, accessi, nessuna});
    }
    // An operator whose password is stored as a hash.
    void Operatore(const QString& codice, const QString& cognome, const QString& password,
                   const QVariant& accessi = QString(26, QLatin1Char('1')),
                   const QVariant& nessuna = QStringLiteral("111111111"))
    {
        // The fewest iterations: the fixtures need no slow hash.
        RigaOperatore(codice, cognome, HashPasswordOperatore(password, kIterazioniMinimePasswordOperatore), accessi,
                      nessuna);
    }
    void Diritti(const QString& codice, int servId, int codPeriferica, const QString& tide)
    {
        Operatori().Execute(
            QStringLiteral("INSERT INTO alcune (CodOperatore, ServId, CodPeriferica, TIDE) VALUES (?, ?, ?, ?)"),
            {codice, servId, codPeriferica, tide});
    }
    // Appends a rights entry to a record whose only flag is that of the category.
    static void AggiungiVoce(TOperatore& rec, qint16 servId, qint16 codPeriferica, int categoria)
    {
        TDirittiPeriferica voce;
        voce.ServId = servId;
        voce.CodPeriferica = codPeriferica;
        voce.Tide[categoria + 1] = -1;
        rec.Alcune.push_back(voce);
        ++rec.NumAlcune;
    }
    QString PasswordMemorizzata(const QString& codice)
    {
        return Operatori()
            .Snapshot(QStringLiteral("SELECT Password FROM operatori WHERE CodOperatore = ?"), {codice})
            .Testo(QStringLiteral("Password"));
    }

    int m_beep = 0;
    int m_login = 0;
    TOperatore m_applicato;
};

} // namespace velkor::prova
