// A simulated video recorder for a person at the console: it listens at the
// loopback address given (default 127.0.0.2) on port 8234, accepts a connect
// without credential, names nine cameras and sends, once a second, a picture
// of every camera the console asked for, with the current time.
//
//   velkor_simulatore_vrx [address]
#include "tests/support/simulatore_vrx.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString indirizzo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("127.0.0.2");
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
                    n, velkor::prova::SimulatoreVRX::Jpeg(QColor::fromHsv((passo * 20 + n * 40) % 360, 200, 220),
                                                          QSize(320, 240)),
                    adesso));
    });
    immagini.start(1000);
    return app.exec();
}
