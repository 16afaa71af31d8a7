// Prepares a demo application folder: every database the console reads,
// created from the schema files, with demo parameters, links and peripherals.
// A folder that already holds a database keeps it: the demo can be restarted
// without losing what was done in it.
#include "common/links_db.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace velkor;

namespace {

// Parameters of a small centre: receiver links ticking every 100 ms, the
// command timer at 1100 ms, the main tick at 100 ms.
void ParametriDemo(const QString& cartella)
{
    const QString percorso = CreaDatabaseDaSchema(cartella, QStringLiteral("cfg.MDB"));
    Database db = Database::Apri(cartella, QStringLiteral("cfg.MDB"));
    if (db.Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM Parametri")).Intero(QStringLiteral("n")) > 0)
        return;
    const QList<QPair<int, int>> valori = {
        {1, 100}, {2, 10}, {3, 0}, {4, 15}, {5, 1100}, {6, 0}, {7, 0}, {8, 100}, {9, 0}, {10, 0},
        {11, 10000}, {12, 60000}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 0}, {20, 0}};
    db.BeginTrans();
    for (const auto& v : valori)
        db.Execute(QStringLiteral("INSERT INTO Parametri (id, valore) VALUES (?, ?)"), {v.first, v.second});
    db.CommitTrans();
    std::printf("demo: %s\n", qPrintable(percorso));
}

// A stand-alone workstation (server 1) with one receiver link on COM1.
void LinkDemo(const QString& cartella)
{
    if (!Database::TrovaFile(cartella, kFileLinks).isEmpty())
        return;
    Postazione postazione;
    postazione.Descrizione = QStringLiteral("Demo");
    postazione.IdWKS = 100;
    postazione.ServId = 1;
    postazione.NumTerminale = 0;
    postazione.tipoWKS = RuoloWKS::StandAlone;
    Collegamento ricevitore;
    ricevitore.IDseriale = 1;
    ricevitore.tipo = TipoLink::LIR;
    ricevitore.Descrizione = QStringLiteral("Ricevitore demo");
    ricevitore.Porta = 1;
    ricevitore.Baude = QStringLiteral("9600");
    ricevitore.Parita = QStringLiteral("N");
    ricevitore.DataBit = QStringLiteral("8");
    ricevitore.StopBit = QStringLiteral("1");
    ricevitore.MA = {255, 255, 255, 255};
    Tabella1<Collegamento> collegamenti;
    collegamenti.Aggiungi(ricevitore);
    SaveCfgSeriale(cartella, collegamenti, postazione);
    SaveCfgSchede(cartella, collegamenti);
    std::printf("demo: %s\n", qPrintable(QDir(cartella).filePath(kFileLinks)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: velkor_demo FOLDER\n");
        return 2;
    }
    const QString cartella = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(cartella)) {
        std::fprintf(stderr, "velkor_demo: cannot create %s\n", qPrintable(cartella));
        return 1;
    }
    RegistroErrori::Istanza().SetCartella(cartella);
    try {
        ParametriDemo(cartella);
            LinkDemo(cartella);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velkor_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
