// velkor_simulatore: a simulated receiver line for the console. It opens a
// pseudo-terminal, prints the path of its console end on the first line of
// standard output (the demo writes it into porte.ini as the receiver link's
// COM port), answers the console's polls there in the framing the
// application folder asks for, and plays a scenario on the units of the line,
// printing each step as it plays it. The scenario's clock starts with the
// console's first poll or, with --al-segnale, at SIGUSR1 (whoever drives the
// console says when the alarms may come). It ends when the console's end of
// the line stays closed after the console had opened it, and on SIGTERM or
// SIGINT.
#include "common/riga_comando.h"
#include "console/base/codici_trama.h"
#include "tools/simulatore/scenario.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTime>

#include <csignal>
#include <cstdio>
#include <poll.h>

using namespace velkor;
using namespace velkor::simulatore;

namespace {

volatile std::sig_atomic_t g_segnale = 0;
volatile std::sig_atomic_t g_via = 0;

void SuSegnale(int n)
{
    g_segnale = n;
}

void SuVia(int)
{
    g_via = 1;
}

// After the console opened the line, how long its end may stay closed (the
// console reopening its port) before the simulator takes it as gone.
constexpr qint64 kAttesaChiusuraMs = 3000;

void Scrivi(std::FILE* f, const QString& testo)
{
    std::fprintf(f, "%s\n", qPrintable(testo));
    std::fflush(f);
}

void Annota(const QString& testo)
{
    Scrivi(stdout, QTime::currentTime().toString(QStringLiteral("HH:mm:ss ")) + testo);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RigaComando opzioni(QStringLiteral("velkor_simulatore"),
                        QStringLiteral("A simulated receiver line on a pseudo-terminal."));
    QString elenco;
    for (const Scenario& s : Scenari())
        elenco += QStringLiteral("\n  %1: %2").arg(QLatin1String(s.nome), QLatin1String(s.descrizione));
    const QCommandLineOption scenario(QStringLiteral("scenario"), QStringLiteral("The scenario to play:") + elenco,
                                      QStringLiteral("nome"), QLatin1String(Scenari().front().nome));
    const QCommandLineOption ritmo(QStringLiteral("ritmo"), QStringLiteral("Pace: 2 plays twice as fast, 0.5 half as fast."),
                                   QStringLiteral("fattore"), QStringLiteral("1"));
    const QCommandLineOption cartella(QStringLiteral("cartella"),
                                      QStringLiteral("Application folder whose impostazioni.ini gives the framing."),
                                      QStringLiteral("cartella"), QDir::currentPath());
    const QCommandLineOption trame(QStringLiteral("trame"), QStringLiteral("Framing, in place of the folder's: binaria or esadecimale."),
                                   QStringLiteral("trame"));
    opzioni.Opzione(scenario);
    opzioni.Opzione(ritmo);
    opzioni.Opzione(cartella, true);
    const QCommandLineOption alSegnale(QStringLiteral("al-segnale"),
                                       QStringLiteral("The scenario starts at SIGUSR1, not at the console's first poll."));
    opzioni.Opzione(trame);
    opzioni.Opzione(alSegnale);
    if (const std::optional<int> uscita = opzioni.Esamina())
        return *uscita;

    const Scenario* scelto = TrovaScenario(opzioni.Valore(scenario));
    if (scelto == nullptr) {
        Scrivi(stderr, QStringLiteral("velkor_simulatore: no scenario \"%1\"").arg(opzioni.Valore(scenario)));
        return 2;
    }
    bool numero = false;
    const double fattore = opzioni.Valore(ritmo).toDouble(&numero);
    if (!numero || fattore <= 0) {
        Scrivi(stderr, QStringLiteral("velkor_simulatore: the pace must be a number above 0"));
        return 2;
    }
    bool esadecimale = TrameEsadecimaliImpostate(opzioni.Valore(cartella));
    if (opzioni.Presente(trame)) {
        const QString valore = opzioni.Valore(trame).toLower();
        if (valore != u"binaria" && valore != u"esadecimale") {
            Scrivi(stderr, QStringLiteral("velkor_simulatore: framing is binaria or esadecimale"));
            return 2;
        }
        esadecimale = valore == u"esadecimale";
    }

    Pty pty(Pty::Modo::LiberaSlave);
    if (!pty.Valido()) {
        Scrivi(stderr, QStringLiteral("velkor_simulatore: cannot open a pseudo-terminal"));
        return 1;
    }
    std::signal(SIGTERM, SuSegnale);
    std::signal(SIGINT, SuSegnale);
    const bool trattenuto = opzioni.Presente(alSegnale);
    std::signal(SIGUSR1, SuVia);
    Scrivi(stdout, pty.PercorsoSlave());
    Annota(QStringLiteral("scenario %1, %2 framing, waiting for the console")
               .arg(QLatin1String(scelto->nome), esadecimale ? QStringLiteral("hexadecimal") : QStringLiteral("binary")));

    SimulatoreRicevitore linea(pty, esadecimale);
    Regista regista(*scelto, linea, fattore);
    // The scenario's clock starts with the console's first poll, or at the
    // signal once the console polls.
    QElapsedTimer orologio;
    bool interrogata = false;
    // Since the console first polled: for how long its end stays closed.
    QElapsedTimer chiusura;
    qint64 chiusaDa = -1;
    while (g_segnale == 0) {
        if (pty.Riattaccato()) {
            if (interrogata) {
                const qint64 ora = chiusura.elapsed();
                if (chiusaDa < 0)
                    chiusaDa = ora;
                else if (ora - chiusaDa > kAttesaChiusuraMs) {
                    Annota(QStringLiteral("the console closed the line: end"));
                    return 0;
                }
            }
            ::poll(nullptr, 0, 50);
            continue;
        }
        chiusaDa = -1;
        if (!linea.Servi(50).isEmpty() && !interrogata) {
            interrogata = true;
            chiusura.start();
            Annota(trattenuto ? QStringLiteral("the console polls the line; the scenario waits for SIGUSR1")
                              : QStringLiteral("the console polls the line"));
        }
        if (interrogata && !orologio.isValid() && (!trattenuto || g_via != 0)) {
            orologio.start();
            if (trattenuto)
                Annota(QStringLiteral("SIGUSR1: the scenario starts"));
        }
        if (orologio.isValid())
            for (const QString& passo : regista.Avanza(orologio.elapsed()))
                Annota(passo);
    }
    Annota(QStringLiteral("signal %1: end").arg(static_cast<int>(g_segnale)));
    return 0;
}
