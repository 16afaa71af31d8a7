// cfgprnvelkor: the layout of the console's printed event lines and the print
// font, records 1 to 3 of table config of cfg.mdb in the working folder.
#include "common/riga_comando.h"
#include "common/windows/tasto_esc.h"
#include "utilities/printcfg/windows/cfgprint.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("cfgprnvelkor"));
    if (const std::optional<int> uscita = velkor::RigaComando::SenzaArgomenti(
            app.applicationName(),
            QStringLiteral("The layout of the console's printed event lines and the print font: records 1 to 3 of table\n"
                           "config of cfg.mdb in the current folder. Takes no arguments.")))
        return *uscita;
    // Escape on a window presses its own cancel or close button.
    velkor::ApplicaTastoEsc();
    velkor::printcfg::CfgPrint finestra(QDir::currentPath());
    finestra.show();
    return app.exec();
}
