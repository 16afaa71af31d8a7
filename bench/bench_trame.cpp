// The frame reader of the receiver links over noisy bytes: frames between
// the start and end codes with line noise between them, from a buffer in
// memory and through the serial layer from a pseudo-terminal.
#include "common/platform/porta_seriale.h"
#include "console/base/codici_trama.h"
#include "console/base/collegamenti.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/tick_collegamenti.h"
#include "console/links/trama_seriale.h"
#include "tests/support/pty.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace velkor::banco {
namespace {

constexpr int kInizio = 254;
constexpr int kFine = 255;

// Frames of 9 bytes (start code, seven status bytes, end code), each after
// 0..15 bytes of noise that holds no start code; `byte` bytes in all.
QByteArray Rumoroso(int byte, int& trame)
{
    QRandomGenerator caso(18);
    QByteArray dati;
    trame = 0;
    while (dati.size() + 9 + 15 <= byte) {
        const int rumore = static_cast<int>(caso.bounded(16));
        for (int i = 0; i < rumore; ++i)
            dati.append(static_cast<char>(caso.bounded(254)));
        dati.append(static_cast<char>(kInizio));
        for (int i = 0; i < 7; ++i)
            dati.append(static_cast<char>(caso.bounded(254)));
        dati.append(static_cast<char>(kFine));
        ++trame;
    }
    return dati;
}

class SorgenteMemoria : public SorgenteByte {
public:
    explicit SorgenteMemoria(const QByteArray& dati) : m_dati(dati) {}
    int InBufferCount() override { return static_cast<int>(m_dati.size() - m_pos); }
    int LeggiByte() override { return m_pos < m_dati.size() ? static_cast<unsigned char>(m_dati[m_pos++]) : -1; }

private:
    const QByteArray& m_dati;
    qsizetype m_pos = 0;
};

void TrameInMemoria(benchmark::State& state)
{
    int trame = 0;
    const QByteArray dati = Rumoroso(static_cast<int>(state.range(0)), trame);
    int lette = 0;
    for (auto _ : state) {
        StatoCollegamento stato;
        SorgenteMemoria sorgente(dati);
        lette = 0;
        // With no answer awaited every complete frame is taken off the line
        // and counted: the reader's whole work on each frame.
        while (sorgente.InBufferCount() > 0) {
            lette += LeggiTrama(stato, sorgente, kInizio, kFine, false);
        }
    }
    if (lette != trame)
        state.SkipWithError("frames lost");
    state.SetBytesProcessed(state.iterations() * dati.size());
    state.counters["trame"] = trame;
}

// The same bytes written on the far end of a pseudo-terminal and read by
// the receiver link's own reader on its serial port (COM1 of the link table),
// one reader call per frame as the link ticks do.
void TrameDaPorta(benchmark::State& state)
{
    int trame = 0;
    const QByteArray dati = Rumoroso(static_cast<int>(state.range(0)), trame);
    prova::Pty pty;
    QTemporaryDir cartella;
    QFile ini(cartella.filePath(QStringLiteral("porte.ini")));
    if (!pty.Valido() || !ini.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    ini.write(("1=" + pty.PercorsoSlave() + "\n").toLocal8Bit());
    ini.close();
    gPathApp = cartella.path() + QLatin1Char('/');
    ImpostaCodiciTrama(false);
    Collegamento ricevitore;
    ricevitore.tipo = TipoLink::LIR;
    ricevitore.IDseriale = 1;
    ricevitore.Porta = 1;
    const qint16 link = static_cast<qint16>(gCollegamenti.Aggiungi(ricevitore));
    InitStatoLink();
    PortaSeriale& porta = FrmComm::Istanza().CaricaComunicazione(link);
    porta.SetCommPort(1);
    porta.Apri();
    int lette = 0;
    for (auto _ : state) {
        pty.Scrivi(dati);
        StatoCollegamento& stato = gStatoCollegamenti[link];
        lette = 0;
        const QDeadlineTimer scadenza(10000);
        // No answer awaited: every frame is dropped and counted in the
        // link's spell of frames without a poll. Each call starts a spell of
        // its own, so that what it counted is the call's frames: a spell
        // logged and started again within a call would hide them.
        while (lette < trame && !scadenza.hasExpired()) {
            stato.TrameSenzaPoll = 0;
            stato.LettureRaffica = 0;
            stato.LettureQuiete = 0;
            LeggiTramaSeriale(link, false);
            lette += stato.TrameSenzaPoll;
        }
        if (lette != trame) {
            state.SkipWithError("frames lost"); // a pass that lost frames is not a figure
            break;
        }
    }
    FrmComm::Istanza().Reset();
    ResetStatoCollegamenti();
    ResetCollegamenti();
    ResetCodiciTrama();
    state.SetBytesProcessed(state.iterations() * dati.size());
    state.counters["trame"] = trame;
}

BENCHMARK(TrameInMemoria)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrameDaPorta)->Arg(2 * 1024)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velkor::banco
