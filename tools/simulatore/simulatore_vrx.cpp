// A simulated video recorder for a person at the console: it listens at the
// loopback address given (default 127.0.0.2) on port 8234, accepts a connect
// without credential, names nine cameras and sends, once a second, a picture
// of every camera the console asked for, with the current time. The pictures
// change colour each second, or are all of the colour given with --colore (a
// name or #rrggbb). Stopped with SIGTERM or SIGINT (Ctrl-C), it sends the
// console its disconnect message before it ends, as a recorder shutting down
// does.
//
//   velkor_simulatore_vrx [address] [--colore colour]
#include "common/riga_comando.h"
#include "tests/support/simulatore_vrx.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t gFermato = 0;

void Ferma(int)
{
    gFermato = 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    velkor::RigaComando riga(
        QStringLiteral("velkor_simulatore_vrx"),
        QStringLiteral("A simulated video recorder on port 8234 of a loopback address: nine cameras, a picture a second\n"
                       "of every camera the console asks for. Ends on SIGTERM or SIGINT, with its disconnect message."));
    riga.Argomento(QStringLiteral("ADDRESS"), QStringLiteral("The loopback address to listen at (default 127.0.0.2)."),
                   false);
    const QCommandLineOption opzioneColore(QStringLiteral("colore"),
                                           QStringLiteral("Every picture of this colour (a name or #rrggbb) instead of "
                                                          "a colour changing each second."),
                                           QStringLiteral("colour"));
    riga.Opzione(opzioneColore);
    if (const std::optional<int> uscita = riga.Esamina())
        return *uscita;
    const QString indirizzo = riga.Argomenti().value(0, QStringLiteral("127.0.0.2"));
    QColor colore;
    if (riga.Presente(opzioneColore)) {
        colore = QColor::fromString(riga.Valore(opzioneColore));
        if (!colore.isValid()) {
            std::fprintf(stderr, "velkor_simulatore_vrx: unknown colour %s\n", qPrintable(riga.Valore(opzioneColore)));
            return velkor::RigaComando::kUscitaErrata;
        }
    }
    velkor::prova::SimulatoreVRX sim(indirizzo);
    if (!sim.InAscolto()) {
        std::fprintf(stderr, "cannot listen at %s:8234\n", qPrintable(indirizzo));
        return 1;
    }
    for (int n = 1; n <= 9; ++n)
        sim.nomiCamere << QStringLiteral("Camera %1").arg(n);
    sim.maschera = 0x1FF;
    sim.nomeUnita = QStringLiteral("Simulated recorder");
    std::printf("simulated recorder at %s:8234\n", qPrintable(indirizzo));
    std::fflush(stdout);
    std::signal(SIGTERM, Ferma);
    std::signal(SIGINT, Ferma);
    QTimer fine;
    QObject::connect(&fine, &QTimer::timeout, [&] {
        if (!gFermato)
            return;
        std::printf(sim.Congeda() ? "stopped: disconnect message sent\n" : "stopped\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    fine.start(100);
    QTimer immagini;
    int passo = 0;
    QObject::connect(&immagini, &QTimer::timeout, [&] {
        // The cameras of the console's latest picture request (type 4 after
        // the connect, type 9 afterwards).
        quint32 maschera = 0;
        for (const auto& m : sim.Messaggi()) {
            if (m.tcp && m.tipo() == 4)
                maschera = m.parola(7);
            else if (!m.tcp && m.tipo() == 9)
                maschera = m.parola(8);
        }
        // The recorder's clock counts local time.
        const QDateTime ora = QDateTime::currentDateTime();
        const quint32 adesso = static_cast<quint32>(ora.toSecsSinceEpoch() + ora.offsetFromUtc());
        ++passo;
        for (int n = 1; n <= 9; ++n)
            if (maschera & (1u << (n - 1)))
                sim.InviaTcp(velkor::prova::SimulatoreVRX::Immagine(
                    n, velkor::prova::SimulatoreVRX::Jpeg(
                           colore.isValid() ? colore : QColor::fromHsv((passo * 20 + n * 40) % 360, 200, 220),
                           QSize(320, 240)),
                    adesso));
    });
    immagini.start(1000);
    return app.exec();
}
