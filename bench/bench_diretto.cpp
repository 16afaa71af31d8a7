// One step of the keypad-bus link engine on the serial backend, DSR read
// included, while a ready frame watches the strobe (state 42): a tick in that
// state runs up to 3001 such steps on the user-interface thread, so a step's
// cost times 3001 is what one tick can hold the thread for. The line is a
// pseudo-terminal, which has no modem lines: its DSR read is the same system
// call as a real port's.
#include "common/platform/porta_seriale.h"
#include "drivers/diretto/linea_seriale_diretto.h"
#include "drivers/diretto/motore_diretto.h"
#include "tests/support/pty.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace velkor::banco {
namespace {

void PassoMotoreDiretto(benchmark::State& state)
{
    prova::Pty pty;
    QTemporaryDir cartella;
    QFile porte(cartella.filePath(QStringLiteral("porte.ini")));
    if (!pty.Valido() || !porte.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    porte.write(("1=" + pty.PercorsoSlave() + "\n").toLocal8Bit());
    porte.close();
    PortaSeriale seriale;
    seriale.SetCartella(cartella.path());
    seriale.SetCommPort(1);
    seriale.SetSettings(kImpostazioniRicezione);
    seriale.Apri();
    LineaSerialeDiretto linea(seriale);
    PortaDiretto porta;
    ClearDiretto(porta, 1);
    porta.StatoIC = 42;
    porta.Fase = 0;
    porta.StatoComando = 3;
    porta.LivelloDSR = 2;
    const ContestoDiretto contesto;
    for (auto _ : state)
        PassoLinea(porta, linea, contesto);
    state.counters["passi_per_tick_42"] = 3001;
}
BENCHMARK(PassoMotoreDiretto);

} // namespace
} // namespace velkor::banco
