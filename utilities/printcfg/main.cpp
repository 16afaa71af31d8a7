// cfgprnvelkor: the layout of the console's printed event lines and the print
// font, records 1 to 3 of table config of cfg.mdb in the working folder.
#include "utilities/printcfg/windows/cfgprint.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("cfgprnvelkor"));
    velkor::printcfg::CfgPrint finestra(QDir::currentPath());
    finestra.show();
    return app.exec();
}
