// Fixture of the registration and deletion tests: the link table with a LIR
// link of two slots, slot 1 carrying peripheral 1 of server 1 before the
// peripheral exists (its key made from the cleared record, as at start-up),
// the live event database, operator "0042" logged in, and the rows that the
// registration adds to and removes from the peripherals window.
#pragma once

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/base/interfaccia.h"
#include "console/base/stato_console.h"
#include "console/devices/operatori.h"
#include "console/events/db_eventi.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/registrazione_periferica.h"
#include "tests/console/links/collegamenti_prova.h"

#include <QStringList>

namespace velkor::prova {

class ProvaRegistrazione : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        ResetPerifericaEdit();
        ResetStatoConsole();
        ResetDBEventi();
        CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
        gOperatoreCorrente.CodOperatore = QStringLiteral("0042");
        m_lir = NuovoLink(TipoLink::LIR, 2);
        Schedino& slot = gCollegamenti[m_lir].Schedini[1];
        slot.CodPeriferica = 1;
        slot.ServId = 1;
        AddKey(1, m_lir, 1, 1);
        PorteFinestraPeriferiche porte;
        porte.Aggiungi = [this](const QString& riga, qint16 cod) { m_righe << QStringLiteral("+%1 %2").arg(cod).arg(riga); };
        porte.Togli = [this](qint16 cod) { m_righe << QStringLiteral("-%1").arg(cod); };
        FinestraPeriferiche() = porte;
    }

    void TearDown() override
    {
        ResetFinestraPeriferiche();
        ResetPerifericaEdit();
        ResetOperatori();
        ResetDBEventi();
        ResetStatoConsole();
        CollegamentiProva::TearDown();
    }

    Database Apri(const QString& nomeFile) const { return Database::Apri(m_dir.path(), nomeFile); }

    int Conta(const QString& nomeFile, const QString& sql, const QVariantList& parametri = {}) const
    {
        Recordset rs = Apri(nomeFile).Snapshot(sql, parametri);
        return rs.Eof() ? 0 : rs.Campo(rs.Colonne().first()).toInt();
    }

    // A new peripheral of the editor, registered as the editor's save does.
    bool Registra(qint16 cod, qint16 tipo, const QString& descrizione)
    {
        NuovaPerifericaEdit(cod);
        gPerifericaEdit.Descrizione = descrizione;
        gPerifericaEdit.Tipo = tipo;
        gPerifericaEdit.Settori[0].Attivo = TipoConSettori(tipo) ? 0 : -1;
        return RegistraPerifericaEdit();
    }

    qint16 m_lir = 0;
    QStringList m_righe;
};

} // namespace velkor::prova
