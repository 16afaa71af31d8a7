// Writes a generated installation into a folder, for trying the console on
// a centre of any size by hand:
//   velkor_genera FOLDER SERVERS PERIPHERALS [bare] [COM1-device]
#include "bench/installazione_generata.h"
#include "common/registro_errori.h"
#include "common/riga_comando.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    // The Qt application object comes first, before the parser and the generator that run under
    // it.
    QCoreApplication app(argc, argv);
    velkor::RigaComando riga(QStringLiteral("velkor_genera"),
                             QStringLiteral("Writes a generated installation into a folder, to try the console on a "
                                            "centre of any size."));
    riga.Argomento(QStringLiteral("FOLDER"), QStringLiteral("The application folder, made when missing."), true);
    riga.Argomento(QStringLiteral("SERVERS"), QStringLiteral("Servers, 1 to 99."), true);
    riga.Argomento(QStringLiteral("PERIPHERALS"), QStringLiteral("Peripherals of each server, 1 to 999."), true);
    riga.Argomento(QStringLiteral("bare"), QStringLiteral("Peripherals without sectors, sensors and outputs."), false);
    riga.Argomento(QStringLiteral("COM1-device"), QStringLiteral("The device of the receiver line's COM1."), false);
    // A value from Esamina ends the program at once with that exit code; without one the run goes
    // on.
    if (const std::optional<int> uscita = riga.Esamina())
        return *uscita;
    // The empty string put in front shifts the arguments to start at 1, so FOLDER is 1, SERVERS 2
    // and PERIPHERALS 3.
    const QStringList argomenti = QStringList{QString()} + riga.Argomenti();
    velkor::banco::Installazione inst;
    // Text that is not a number converts to 0 and is raised to 1; 500 servers are cut to 99.
    inst.server = qBound(1, argomenti[2].toInt(), 99);
    inst.periferiche = qBound(1, argomenti[3].toInt(), 999);
    inst.complete = argomenti.value(4) != QLatin1String("bare");
    // The device follows the optional word: "DIR 2 50 bare DEV" finds it at 5, "DIR 2 50 DEV" at
    // 4. value() gives an empty string past the end, so a missing device needs no check.
    const QString com1 = argomenti.value(inst.complete ? 4 : 5);
    QDir().mkpath(argomenti[1]);
    velkor::RegistroErrori::Istanza().SetCartella(argomenti[1]);
    try {
        // A database error ends the run with exit code 1; what was written before it stays in the
        // folder.
        velkor::banco::GeneraInstallazione(argomenti[1], inst, com1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velkor_genera: %s\n", e.what());
        return 1;
    }
    return 0;
}
