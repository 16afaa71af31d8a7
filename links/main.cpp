// linksvelkor05: the links configuration program. It runs in its application
// folder (the current directory), edits the links of the workstation in
// memory and writes them, with the device tables and the server databases,
// when the user presses OK; the console reads them at its next start.
#include "common/platform/database.h"
#include "common/riga_comando.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "links/avvio_links.h"
#include "links/windows/avvisi_finestre.h"
#include "links/windows/frmnodi.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("linksvelkor05"));
    if (const std::optional<int> uscita = velkor::RigaComando::SenzaArgomenti(
            app.applicationName(),
            QStringLiteral("The links of this workstation, edited in memory and written, with the device tables and the\n"
                           "server databases, when OK is pressed. It works in the current folder, its application folder,\n"
                           "and takes no arguments.")))
        return *uscita;
    // Escape on a window presses its own cancel or close button.
    velkor::ApplicaTastoEsc();
    // The keeper of the window order: a click on the main window while an
    // editor holds it gives the keyboard back to that editor.
    velkor::CustodisciFinestre();
    // A database another program holds is reported at once, not waited for.
    velkor::Database::SetAttesaBloccoMs(1000);
    velkor::links::CablaAvvisiFinestre();
    velkor::links::AvvioLinks(QDir::currentPath());
    velkor::links::FrmNodi finestra([&app] { app.quit(); });
    finestra.show();
    return app.exec();
}
