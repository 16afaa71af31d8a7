// The console program itself started on generated installations: the time
// from its start to its first poll on the receiver line, and its peak
// resident memory at that moment. Complete peripherals (complete:1) carry
// eight sectors, four sensors, two relays and a remote control each; bare
// ones (complete:0) the peripheral row alone.
#include "bench/installazione_generata.h"
#include "bench/processo_console.h"
#include "tests/support/programma_console.h"
#include "tests/support/pty.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace velkor::banco {
namespace {

void AvvioFinoAlPrimoPoll(benchmark::State& state)
{
    Installazione inst;
    inst.server = static_cast<int>(state.range(0));
    inst.periferiche = static_cast<int>(state.range(1));
    inst.complete = state.range(2) != 0;
    QTemporaryDir cartella;
    prova::Pty pty;
    if (!cartella.isValid() || !pty.Valido()) {
        state.SkipWithError("no folder or pseudo-terminal");
        return;
    }
    GeneraInstallazione(cartella.path(), inst, pty.PercorsoSlave());
    for (auto _ : state) {
        QProcess console;
        QElapsedTimer tempo;
        tempo.start();
        if (!prova::AvviaProgrammaConsole(console, cartella.path())) {
            state.SkipWithError("the console did not start");
            return;
        }
        // The first bytes the console sends on COM1 are its first poll.
        QByteArray poll;
        const QDeadlineTimer scadenza(600000);
        while (poll.isEmpty() && !scadenza.hasExpired() && console.state() == QProcess::Running)
            poll = pty.Leggi(1, 20);
        const double secondi = static_cast<double>(tempo.nsecsElapsed()) / 1e9;
        const qint64 picco = MemoriaKB(console.processId(), "VmHWM");
        console.kill();
        console.waitForFinished(10000);
        if (poll.isEmpty()) {
            state.SkipWithError("no poll from the console");
            return;
        }
        state.SetIterationTime(secondi);
        state.counters["picco_MB"] = static_cast<double>(picco) / 1024.0;
        state.counters["periferiche"] = inst.server * inst.periferiche;
    }
}

BENCHMARK(AvvioFinoAlPrimoPoll)
    ->ArgNames({"server", "periferiche", "complete"})
    ->Args({1, 10, 1})
    ->Args({10, 100, 1})
    ->Args({1, 999, 1})
    ->Args({99, 999, 1})
    ->Args({99, 999, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velkor::banco
