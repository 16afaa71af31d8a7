// linksvelkor05: the links configuration program. It runs in its application
// folder (the current directory), edits the links of the workstation in
// memory and writes them, with the device tables and the server databases,
// when the user presses OK; the console reads them at its next start.
#include "common/platform/database.h"
#include "common/windows/avvio_programma.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "links/avvio_links.h"
#include "links/windows/avvisi_finestre.h"
#include "links/windows/frmnodi.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    // Without a display too, "--help" prints the usage and a wrong line is refused.
    int uscita = 0;
    const std::unique_ptr<QApplication> app = velkor::ApplicazioneProgramma(
        argc, argv, QStringLiteral("linksvelkor05"),
        QStringLiteral("The links of this workstation, edited in memory and written, with the device tables and the\n"
                       "server databases, when OK is pressed. It works in the current folder, its application folder,\n"
                       "and takes no arguments."),
        uscita);
    if (!app)
        return uscita;
    // Escape on a window presses its own cancel or close button.
    velkor::ApplicaTastoEsc();
    // The keeper of the window order: a click on the main window while an
    // editor holds it gives the keyboard back to that editor.
    velkor::CustodisciFinestre();
    // A database another program holds is reported at once, not waited for.
    velkor::Database::SetAttesaBloccoMs(1000);
    velkor::links::CablaAvvisiFinestre();
    velkor::links::AvvioLinks(QDir::currentPath());
    velkor::links::FrmNodi finestra([&app] { app->quit(); });
    finestra.show();
    return app->exec();
}
