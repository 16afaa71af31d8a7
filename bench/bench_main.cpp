// The benchmarks of the console: run by scripts/bench, offscreen, with the
// Qt application the console's code expects.
#include "common/registro_errori.h"
#include "console/shell/cablaggio.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The decoders of the line families and the console's ports, as the
    // console program fills them: without them a receiver record is dropped
    // undecoded and nothing reaches the archive.
    velkor::CablaConsole();
    // What the code under measure logs goes to a folder of its own.
    QTemporaryDir registro;
    velkor::RegistroErrori::Istanza().SetCartella(registro.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
