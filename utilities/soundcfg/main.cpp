// tonecfg: the 20 sounds that the console plays for events, table suoni of
// suoni.mdb in the working folder.
#include "common/windows/avvio_programma.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "utilities/soundcfg/windows/sirenafrm.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    // Without a display too, "--help" prints the usage and a wrong line is refused.
    int uscita = 0;
    const std::unique_ptr<QApplication> app = velkor::ApplicazioneProgramma(
        argc, argv, QStringLiteral("tonecfg"),
        QStringLiteral("The 20 sounds the console plays for events: table suoni of suoni.mdb in the current folder.\n"
                       "Takes no arguments."),
        uscita);
    if (!app)
        return uscita;
    // Escape on a window presses its own cancel or close button.
    velkor::ApplicaTastoEsc();
    // The keeper of the window order: a click on the main window while the
    // file chooser holds it gives the keyboard back to the chooser.
    velkor::CustodisciFinestre();
    velkor::soundcfg::SirenaFrm finestra(QDir::currentPath());
    finestra.show();
    return app->exec();
}
