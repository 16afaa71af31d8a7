// dbtres32_nt: maintenance of the event databases of the working folder.
#include "common/platform/database.h"
#include "utilities/dbmaint/windows/scarica.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("dbtres32_nt"));
    // A file another program holds is reported at once, not waited for.
    velkor::Database::SetAttesaBloccoMs(500);
    velkor::dbmaint::Scarica finestra(QDir::currentPath());
    finestra.show();
    if (const QScreen* schermo = finestra.screen())
        finestra.move(schermo->availableGeometry().center() - finestra.rect().center());
    return app.exec();
}
