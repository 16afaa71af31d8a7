// An application folder for the console's start-up with one link driven by
// a driver component: the link of type `tipo` on COM `porta` (the device
// `dispositivo` in porte.ini), whose slot 1 carries peripheral `codPer` of
// server 1, the parameters (link tick 120 ms) and an empty live event table.
#pragma once

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/events/db_eventi.h"
#include "tests/support/links_prova.h"

#include <QDir>
#include <QFile>

namespace velkor::prova {

inline void PreparaCartellaUnLink(const QString& cartella, const QString& tipo, qint16 porta, const QString& dispositivo,
                                  qint16 codPer)
{
    PreparaLinks(cartella);
    AggiungiRiga(cartella, "CfgWKS", {{"IdWKS", 100}, {"TipoWKS", 0}, {"Descrizione", "Centrale operativa"}});
    AggiungiRiga(cartella, "Config",
                 {{"Tipo", tipo}, {"IDSeriale", 1}, {"Porta", porta}, {"Baude", "9600"}, {"Parita", "N"},
                  {"DataBit", "8"}, {"StopBit", "1"}, {"Descrizione", QStringLiteral("Collegamento ") + tipo}});
    AggiungiRiga(cartella, "Schedini", {{"IDseriale", 1}, {"IDscheda", 1}, {"Descrizione", "Centrale"}});
    AggiungiRiga(cartella, "Controls", {{"ServId", 1}, {"codperiferica", codPer}, {"idseriale", 1}, {"idscheda", 1}});
    QFile porte(QDir(cartella).filePath(QStringLiteral("porte.ini")));
    if (porte.open(QIODevice::WriteOnly))
        porte.write(QStringLiteral("%1=%2\n").arg(porta).arg(dispositivo).toLocal8Bit());
    porte.close();
    CreaDatabaseDaSchema(cartella, "cfg.MDB");
    Database cfg = Database::Apri(cartella, "cfg.MDB");
    for (int id = 1; id <= 20; ++id)
        cfg.Execute("INSERT INTO Parametri (id, valore) VALUES (?, ?)", {id, id == 1 ? 120 : 0});
    cfg.Chiudi();
    CreaDatabaseEventi(cartella, "evtres.mdb");
}

} // namespace velkor::prova
