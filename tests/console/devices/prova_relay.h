// Fixture of the tests of the relay cards: the panel-output fixture (keys,
// event codes, a stand-alone station), no cards, fresh simulated I/O cards,
// and helpers to seed "Relay.MDB" of the application folder.
#pragma once

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/devices/albero_relay.h"
#include "console/devices/gestione_fenlo.h"
#include "console/devices/relay.h"
#include "console/devices/schede_io.h"
#include "tests/console/devices/prova_uscite.h"

namespace velkor::prova {

class ProvaRelay : public ProvaUscite {
protected:
    void SetUp() override
    {
        ProvaUscite::SetUp();
        ResetRelay();
        m_io = &AzzeraSchedeIO();
    }
    void TearDown() override
    {
        ResetRelay();
        AzzeraSchedeIO();
        ProvaUscite::TearDown();
    }

    // A card in memory (as LoadCfgFenlo leaves it), its position returned.
    static qint16 Scheda(qint16 id, qint16 tipo, const QString& addr, qint32 cardIndex, qint32 irq = 5)
    {
        TSchedaRelay s;
        s.IdFenlo = id;
        s.Tipo = tipo;
        s.NumRelay = PuntiSchedaRelay(tipo);
        s.AddrLed = addr;
        s.CardIndex = cardIndex;
        s.Irq = irq;
        gNumSchedeRelay = static_cast<qint16>(gSchedeRelay.Aggiungi(s));
        InitRelays(gNumSchedeRelay);
        return gNumSchedeRelay;
    }

    // "Relay.MDB" made from its schema, with these statements run in it.
    void SeminaRelay(const QList<QPair<QString, QVariantList>>& righe) const
    {
        CreaDatabaseDaSchema(Percorso({}), kFileRelay);
        Database db = Database::Apri(Percorso({}), kFileRelay);
        for (const auto& [sql, valori] : righe)
            db.Execute(sql, valori);
    }
    static QPair<QString, QVariantList> Fenlo(int id, int tipo, const QString& addr, int irq, int indice)
    {
        return {QStringLiteral("INSERT INTO Fenlo (idfenlo, Tipo, AddrLed, Irq, Card_Index) VALUES (?, ?, ?, ?, ?)"),
                {id, tipo, addr, irq, indice}};
    }
    static QPair<QString, QVariantList> Relays(int id, int punto, int abilitato, int tled, int sled, int bled,
                                               int disAuto, const QVariant& descrizione)
    {
        return {QStringLiteral("INSERT INTO Relays (IdFenlo, NumRelay, abilitato, TLed, SLed, BLed, FLed, DisAuto, "
                               "Descrizione) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, punto, abilitato, tled, sled, bled, (tled == 0 && bled == 0) ? -1 : 0, disAuto, descrizione}};
    }
    static QPair<QString, QVariantList> Auto(int id, int punto, int codice, int periferica, int settore, int sensore)
    {
        return {QStringLiteral("INSERT INTO Relay (IdFenlo, NumRelay, TipoEvento, CodPeriferica, Settore, NumSensore) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {id, punto, codice, periferica, settore, sensore}};
    }

    // The calls made to the cards since the last look, and forgotten.
    QStringList Chiamate()
    {
        QStringList c = m_io->Chiamate();
        m_io->SvuotaChiamate();
        return c;
    }

    SchedeIOSimulate* m_io = nullptr;
};

} // namespace velkor::prova
