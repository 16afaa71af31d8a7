// Benchmark (not a test): an archive search on a live table of one million
// rows, with the event table's own indexes. Prints how long a one-day search
// for one peripheral takes to open, and its first page of the list window.
//   build/tests/banco_ricerca_archivio [rows]
#include "common/platform/database.h"
#include "console/base/routine_comuni.h"
#include "console/events/db_eventi.h"
#include "console/events/elenco_archivio.h"
#include "console/events/ricerca_archivio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace velkor;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int righe = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    gPathApp = gPathDati = dir.path() + QLatin1Char('/');
    gArchivioRicerca = CreaDatabaseEventi(gPathDati, QStringLiteral("evtres.mdb"));

    QElapsedTimer t;
    t.start();
    {
        Database db = Database::Apri(gPathDati, QStringLiteral("evtres.mdb"));
        // 500 peripherals of server 1 over 90 days, in time order as the console writes them.
        InTransazione(db, [righe](Database& d) {
            d.Execute(QStringLiteral(
                          "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < ? - 1) "
                          "INSERT INTO Eventi (dataEvento, oraEvento, ServId, CodPeriferica, NumSettore, TipoEvento, "
                          "NumZona, EvAck, stato, OperatoreEvento) "
                          "SELECT date('2026-09-15', '+' || (i * 90 / ?) || ' days'), "
                          "time((i * 90 * 86400 / ?) % 86400, 'unixepoch'), 1, 1 + (i * 7919) % 500, 1, "
                          "1 + i % 122, i % 64, 0, 1, '0000' FROM k"),
                      {righe, righe, righe});
        });
    }
    std::printf("%d rows generated in %lld ms\n", righe, static_cast<long long>(t.elapsed()));

    CriteriRicerca c;
    c.DataTutte = false;
    c.Dal = c.Al = QStringLiteral("1/11/2026");
    c.ClienteTutti = false;
    c.Periferica = std::make_pair(qint16(1), qint16(23));
    for (int giro = 1; giro <= 3; ++giro) {
        t.restart();
        BuildCriteriaRicerca(c);
        const bool vuoto = RicercaAperta()->Vuoto();
        const qint64 ricerca = t.nsecsElapsed() / 1000;
        t.restart();
        const QStringList pagina = LoadPrimaPaginaEventi({});
        const qint64 primaPagina = t.nsecsElapsed() / 1000;
        std::printf("round %d: one-day search of one peripheral %lld us (empty %d), first page of %lld lines %lld us\n",
                    giro, static_cast<long long>(ricerca), vuoto, static_cast<long long>(pagina.size()),
                    static_cast<long long>(primaPagina));
    }
    ChiudiRicerca();
    return 0;
}
