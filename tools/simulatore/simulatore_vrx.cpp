// A simulated video recorder for a person at the console: it listens at the
// loopback address given (default 127.0.0.2) on port 8234, accepts a connect
// without credential, names nine cameras and sends, once a second, a picture
// of every camera the console asked for, with the current time. The pictures
// change colour each second, or are all of the colour given with --colore (a
// name or #rrggbb). With --pezzi N the pictures go by datagram, each one cut
// in N datagrams sent --pausa milliseconds apart (300 by default), as a
// recorder does with a picture longer than a datagram; none is sent until the
// console has sent a datagram, from which the recorder knows its port, and a
// new round of pictures waits for the last one's datagrams. Stopped with
// SIGTERM or SIGINT (Ctrl-C), it sends the console its disconnect message
// before it ends, as a recorder shutting down does.
//
//   velkor_simulatore_vrx [address] [--colore colour] [--pezzi N [--pausa ms]]
#include "common/riga_comando.h"
#include "tests/support/simulatore_vrx.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <deque>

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
    const QCommandLineOption opzionePezzi(QStringLiteral("pezzi"),
                                          QStringLiteral("Every picture by datagram, cut in N datagrams (1 to 100), once "
                                                         "the console has sent a datagram."),
                                          QStringLiteral("N"));
    riga.Opzione(opzionePezzi);
    const QCommandLineOption opzionePausa(
        QStringLiteral("pausa"), QStringLiteral("With --pezzi: the time between two datagrams (0 to 10000 ms, default 300)."),
        QStringLiteral("ms"));
    riga.Opzione(opzionePausa);
    if (const std::optional<int> uscita = riga.Esamina())
        return *uscita;
    // A number of the option within [minimo, massimo], or -1 with the message
    // written.
    const auto numero = [&riga](const QCommandLineOption& opzione, int predefinito, int minimo, int massimo) {
        if (!riga.Presente(opzione))
            return predefinito;
        bool ok = false;
        const int n = riga.Valore(opzione).toInt(&ok);
        if (ok && n >= minimo && n <= massimo)
            return n;
        std::fprintf(stderr, "velkor_simulatore_vrx: --%s must be a number from %d to %d\n",
                     qPrintable(opzione.names().constFirst()), minimo, massimo);
        return -1;
    };
    const int pezzi = numero(opzionePezzi, 0, 1, 100);
    const int pausa = numero(opzionePausa, 300, 0, 10000);
    if (pezzi < 0 || pausa < 0)
        return velkor::RigaComando::kUscitaErrata;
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
    // The datagrams still to send, one every `pausa` ms.
    std::deque<QByteArray> datagrammi;
    QTimer prossimoDatagramma;
    prossimoDatagramma.setSingleShot(true);
    QObject::connect(&prossimoDatagramma, &QTimer::timeout, [&] {
        if (datagrammi.empty())
            return;
        sim.InviaUdp(datagrammi.front());
        datagrammi.pop_front();
        if (!datagrammi.empty())
            prossimoDatagramma.start(pausa);
    });
    const auto invia = [&](const QByteArray& immagine) {
        if (pezzi == 0) {
            sim.InviaTcp(immagine);
            return;
        }
        const qsizetype parte = (immagine.size() + pezzi - 1) / pezzi;
        for (qsizetype da = 0; da < immagine.size(); da += parte)
            datagrammi.push_back(immagine.mid(da, parte));
        if (!prossimoDatagramma.isActive())
            prossimoDatagramma.start(0);
    };
    QTimer immagini;
    int passo = 0;
    QObject::connect(&immagini, &QTimer::timeout, [&] {
        if (pezzi > 0 && (!sim.ConosceUdp() || !datagrammi.empty()))
            return;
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
                invia(velkor::prova::SimulatoreVRX::Immagine(
                    n, velkor::prova::SimulatoreVRX::Jpeg(
                           colore.isValid() ? colore : QColor::fromHsv((passo * 20 + n * 40) % 360, 200, 220),
                           QSize(320, 240)),
                    adesso));
    });
    immagini.start(1000);
    return app.exec();
}
