// cfgprnvelkor: the layout of the console's printed event lines and the print
// font, records 1 to 3 of table config of cfg.mdb in the working folder.
#include "common/windows/avvio_programma.h"
#include "common/windows/tasto_esc.h"
#include "utilities/printcfg/windows/cfgprint.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    // Without a display too, "--help" prints the usage and a wrong line is refused.
    int uscita = 0;
    const std::unique_ptr<QApplication> app = velkor::ApplicazioneProgramma(
        argc, argv, QStringLiteral("cfgprnvelkor"),
        QStringLiteral("The layout of the console's printed event lines and the print font: records 1 to 3 of table\n"
                       "config of cfg.mdb in the current folder. Takes no arguments."),
        uscita);
    if (!app)
        return uscita;
    // Escape on a window presses its own cancel or close button.
    velkor::ApplicaTastoEsc();
    velkor::printcfg::CfgPrint finestra(QDir::currentPath());
    finestra.show();
    return app->exec();
}
