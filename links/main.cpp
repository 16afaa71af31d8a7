// linksvelkor05: the links configuration program. It runs in its application
// folder (the current directory), edits the links of the workstation in
// memory and writes them, with the device tables and the server databases,
// when the user presses OK; the console reads them at its next start.
#include "common/platform/database.h"
#include "links/avvio_links.h"
#include "links/windows/avvisi_finestre.h"
#include "links/windows/frmnodi.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("linksvelkor05"));
    // A database another program holds is reported at once, not waited for.
    velkor::Database::SetAttesaBloccoMs(1000);
    velkor::links::CablaAvvisiFinestre();
    velkor::links::AvvioLinks(QDir::currentPath());
    velkor::links::FrmNodi finestra([&app] { app.quit(); });
    finestra.show();
    return app.exec();
}
