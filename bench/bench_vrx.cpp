// The console program itself with a video recorder on loopback that floods
// it: the demo folder with its receiver link (COM1) on a pseudo-terminal,
// answered by a simulated alarm unit, and its recorder, whose camera 1 the
// console shows at start-up, at a loopback address of the flooder. The
// console first runs undisturbed (the flooder accepts the connection and
// sends nothing), then the recorder floods it: the receiver's polls per
// second and the console's resident memory and processor time are measured
// in both spells, and the error log the flood made written (the log is not
// rotated during the run, so that all of it stays in errori.log). Each run is bounded: 10 s undisturbed, 20 s of flood, at
// most 4 GB sent; the flooder and the console stop with it.
#include "bench/processo_console.h"
#include "tests/support/inondatore_vrx.h"
#include "tests/support/programma_console.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QDeadlineTimer>
#include <QPair>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace velkor::banco {
namespace {

using prova::InondazioneVRX;

constexpr int kMsQuieto = 10000;
constexpr int kMsInondazione = 20000;

// Serves the receiver line for `ms` milliseconds; the polls the console sent.
int ServiPoll(prova::SimulatoreRicevitore& ricevitore, const QProcess& console, int ms)
{
    int poll = 0;
    const QDeadlineTimer scadenza(ms);
    while (!scadenza.hasExpired() && console.state() == QProcess::Running)
        for (const QByteArray& trama : ricevitore.Servi(50))
            poll += trama.size() >= 9 && trama.at(trama.size() - 2) == '?';
    return poll;
}

// The bytes of the error log from `da` on, and its lines.
QPair<qint64, qint64> LogDa(const QString& cartella, qint64 da)
{
    QFile log(QDir(cartella).filePath(QStringLiteral("errori.log")));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(std::min(da, log.size())))
        return {0, 0};
    const QByteArray scritto = log.readAll();
    return {scritto.size(), scritto.count('\n')};
}

void RicevitoreConRegistratoreCheInonda(benchmark::State& state)
{
    const auto tipo = static_cast<InondazioneVRX>(state.range(0));
    const prova::FlussoVRX flusso = prova::Flusso(tipo);
    state.SetLabel(flusso.nome);
    QTemporaryDir cartella;
    prova::Pty pty;
    prova::InondatoreVRX inondatore(flusso, 4LL * 1024 * 1024 * 1024, true);
    if (!cartella.isValid() || !pty.Valido() || !inondatore.InAscolto()) {
        state.SkipWithError("no folder, pseudo-terminal or loopback address");
        return;
    }
    if (QProcess::execute(QStringLiteral(VELKOR_DEMO),
                          {cartella.path(), QStringLiteral("--vrx=") + inondatore.Indirizzo()})
        != 0) {
        state.SkipWithError("the demo folder was not made");
        return;
    }
    QFile porte(QDir(cartella.path()).filePath(QStringLiteral("porte.ini")));
    if (!porte.open(QIODevice::WriteOnly) || porte.write(("1=" + pty.PercorsoSlave() + "\n").toLocal8Bit()) < 0) {
        state.SkipWithError("porte.ini not written");
        return;
    }
    porte.close();
    {
        QSettings impostazioni(QDir(cartella.path()).filePath(QStringLiteral("impostazioni.ini")), QSettings::IniFormat);
        impostazioni.setValue(QStringLiteral("RegistroErrori/DimensioneMassimaKB"), 4 * 1024 * 1024);
    }
    prova::SimulatoreRicevitore ricevitore(pty, false);
    ricevitore.ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});

    for (auto _ : state) {
        QProcess console;
        if (!prova::AvviaProgrammaConsole(console, cartella.path())) {
            state.SkipWithError("the console did not start");
            return;
        }
        const qint64 pid = console.processId();
        // Up and polling, and connected to the recorder.
        const QDeadlineTimer avvio(120000);
        while (!avvio.hasExpired() && console.state() == QProcess::Running
               && (ServiPoll(ricevitore, console, 1000) == 0 || inondatore.Connessioni() == 0)) {
        }
        if (console.state() != QProcess::Running || avvio.hasExpired()) {
            state.SkipWithError("the console polled nothing or never connected to the recorder");
            return;
        }

        double cpu = TempoProcessore(pid);
        const int pollQuieto = ServiPoll(ricevitore, console, kMsQuieto);
        const double cpuQuieto = TempoProcessore(pid) - cpu;
        const qint64 memoriaPrima = MemoriaKB(pid, "VmRSS");

        const qint64 logPrima = LogDa(cartella.path(), 0).first;
        inondatore.Riprendi();
        cpu = TempoProcessore(pid);
        const int pollInondazione = ServiPoll(ricevitore, console, kMsInondazione);
        const double cpuInondazione = TempoProcessore(pid) - cpu;
        const qint64 memoriaDopo = MemoriaKB(pid, "VmRSS");
        const qint64 picco = MemoriaKB(pid, "VmHWM");
        const bool viva = console.state() == QProcess::Running;
        const auto [logByte, logRighe] = LogDa(cartella.path(), logPrima);
        inondatore.Ferma();
        console.kill();
        console.waitForFinished(10000);
        if (!viva) {
            state.SkipWithError("the console stopped during the flood");
            return;
        }
        state.SetIterationTime((kMsQuieto + kMsInondazione) / 1000.0);
        state.counters["poll_s_quieto"] = pollQuieto * 1000.0 / kMsQuieto;
        state.counters["poll_s_inondato"] = pollInondazione * 1000.0 / kMsInondazione;
        state.counters["cpu_quieto_pct"] = cpuQuieto * 100000.0 / kMsQuieto;
        state.counters["cpu_inondato_pct"] = cpuInondazione * 100000.0 / kMsInondazione;
        state.counters["MB_prima"] = static_cast<double>(memoriaPrima) / 1024.0;
        state.counters["MB_dopo"] = static_cast<double>(memoriaDopo) / 1024.0;
        state.counters["MB_picco"] = static_cast<double>(picco) / 1024.0;
        state.counters["MB_inviati"] = static_cast<double>(inondatore.Inviati()) / (1024.0 * 1024.0);
        state.counters["connessioni"] = inondatore.Connessioni();
        state.counters["log_KB_inondato"] = static_cast<double>(logByte) / 1024.0;
        state.counters["log_righe_inondato"] = static_cast<double>(logRighe);
    }
}

BENCHMARK(RicevitoreConRegistratoreCheInonda)
    ->ArgName("flusso")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace velkor::banco
