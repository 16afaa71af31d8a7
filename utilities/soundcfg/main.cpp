// tonecfg: the 20 sounds that the console plays for events, table suoni of
// suoni.mdb in the working folder.
#include "common/riga_comando.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "utilities/soundcfg/windows/sirenafrm.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tonecfg"));
    if (const std::optional<int> uscita = velkor::RigaComando::SenzaArgomenti(
            app.applicationName(),
            QStringLiteral("The 20 sounds the console plays for events: table suoni of suoni.mdb in the current folder.\n"
                           "Takes no arguments.")))
        return *uscita;
    // Escape on a window presses its own cancel or close button.
    velkor::ApplicaTastoEsc();
    // The keeper of the window order: a click on the main window while the
    // file chooser holds it gives the keyboard back to the chooser.
    velkor::CustodisciFinestre();
    velkor::soundcfg::SirenaFrm finestra(QDir::currentPath());
    finestra.show();
    return app.exec();
}
