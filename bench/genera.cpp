// Writes a generated installation into a folder, for trying the console on
// a centre of any size by hand:
//   velkor_genera FOLDER SERVERS PERIPHERALS [bare] [COM1-device]
#include "bench/installazione_generata.h"
#include "common/registro_errori.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    if (argomenti.size() < 4) {
        std::fprintf(stderr, "usage: velkor_genera FOLDER SERVERS PERIPHERALS [bare] [COM1-device]\n");
        return 2;
    }
    velkor::banco::Installazione inst;
    inst.server = qBound(1, argomenti[2].toInt(), 99);
    inst.periferiche = qBound(1, argomenti[3].toInt(), 999);
    inst.complete = argomenti.value(4) != QLatin1String("bare");
    const QString com1 = argomenti.value(inst.complete ? 4 : 5);
    QDir().mkpath(argomenti[1]);
    velkor::RegistroErrori::Istanza().SetCartella(argomenti[1]);
    try {
        velkor::banco::GeneraInstallazione(argomenti[1], inst, com1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velkor_genera: %s\n", e.what());
        return 1;
    }
    return 0;
}
