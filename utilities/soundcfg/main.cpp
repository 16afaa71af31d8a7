// tonecfg: the 20 sounds that the console plays for events, table suoni of
// suoni.mdb in the working folder.
#include "utilities/soundcfg/windows/sirenafrm.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tonecfg"));
    velkor::soundcfg::SirenaFrm finestra(QDir::currentPath());
    finestra.show();
    return app.exec();
}
