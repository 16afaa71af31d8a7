// The rows of a live event table ("evtres.mdb") as the tests read them back.
#pragma once

#include "common/platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace velkor::prova {

// A row of the live event table as a test reads it back.
struct RigaEventoLetta {
    QString data, ora;
    int servId, codPeriferica, settore, tipoEvento, zona, evAck, stato;
    QString operatore;
    QVariant jolly;
};

// The rows of "evtres.mdb" in the folder, in the order they were written.
inline QList<RigaEventoLetta> RigheEventi(const QString& cartella)
{
    QList<RigaEventoLetta> righe;
    Database db = Database::Apri(cartella, QStringLiteral("evtres.mdb"));
    Recordset rs = db.SnapshotTabella(QStringLiteral("Eventi"));
    for (; !rs.Eof(); rs.MoveNext())
        righe.append({rs.Testo("dataEvento"), rs.Testo("oraEvento"), rs.Intero("ServId"), rs.Intero("CodPeriferica"),
                      rs.Intero("NumSettore"), rs.Intero("TipoEvento"), rs.Intero("NumZona"), rs.Intero("EvAck"),
                      rs.Intero("stato"), rs.Testo("OperatoreEvento"), rs.Campo("Jolly")});
    return righe;
}

} // namespace velkor::prova
