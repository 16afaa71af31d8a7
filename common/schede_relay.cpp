/*
 * Moves the relay cards between Relay.MDB and a Tabella1 of SchedaRelay. Loading takes a snapshot
 * of the table and turns each row into a card, using the points of its model to decide whether the
 * rest of the row is read. Saving replaces the whole table, so the caller must pass every card it
 * wants kept, not only the changed ones.
 */
#include "common/schede_relay.h"

#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"

namespace velkor {

qint16 PuntiSchedaRelay(qint16 tipo)
{
    switch (tipo) {
    case 1:
        return 24;
    case 2:
        return 48;
    case 3:
        return 144;
    default:
        return 0;
    }
}

void LeggiSchedaRelay(const Recordset& rs, SchedaRelay& s)
{
    s.IdFenlo = rs.Intero16(QStringLiteral("idfenlo"));
    s.Tipo = rs.Intero16(QStringLiteral("Tipo"));
    // Model 4 gives 0 points, so only id and model are set and the other fields keep what s held:
    // an empty address and zeros for the fresh card LoadCfgFenlo passes.
    if (PuntiSchedaRelay(s.Tipo) > 0) {
        s.AddrLed = rs.Testo(QStringLiteral("AddrLed")).trimmed();
        s.Irq = rs.Intero(QStringLiteral("Irq"));
        s.CardIndex = rs.Intero(QStringLiteral("Card_Index"));
    }
}

void LoadCfgFenlo(const QString& cartella, Tabella1<SchedaRelay>& schede)
{
    schede.Svuota();
    if (Database::TrovaFile(cartella, kFileRelay).isEmpty())
        return;
    ErrorePendente errore;
    errore([&] {
        const Database db = Database::Apri(cartella, kFileRelay);
        for (Recordset rs = db.SnapshotTabella(QStringLiteral("Fenlo")); !rs.Eof(); rs.MoveNext()) {
            SchedaRelay s;
            // The row has a guard of its own inside the one around the whole pass: a card whose
            // reading fails half-way is still added, with the fields set before the failure.
            errore([&] { LeggiSchedaRelay(rs, s); });
            schede.Aggiungi(std::move(s));
        }
    });
    errore.LogSeFallito(QStringLiteral("Error loading relay list"));
}

bool SaveCfgFenlo(const QString& cartella, const Tabella1<SchedaRelay>& schede)
{
    try {
        CreaDatabaseDaSchema(cartella, kFileRelay);
        Database db = Database::Apri(cartella, kFileRelay);
        InTransazione(db, [&](Database& d) {
            d.Execute(QStringLiteral("DELETE FROM Fenlo"));
            for (const SchedaRelay& s : schede) {
                if (s.IdFenlo == -1)
                    continue;
                d.Execute(QStringLiteral("INSERT INTO Fenlo (Tipo, idfenlo, AddrLed, Irq, Card_Index) VALUES (?, ?, ?, ?, ?)"),
                          {s.Tipo, s.IdFenlo, s.AddrLed, s.Irq, s.CardIndex});
            }
        });
        return true;
    } catch (const std::exception& e) {
        LogErrore(0, 0, NumeroDi(e), QStringLiteral("Error Saving CfgFenlo "));
        return false;
    }
}

} // namespace velkor
