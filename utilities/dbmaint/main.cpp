// dbtres32_nt: maintenance of the event databases of the working folder.
#include "common/platform/database.h"
#include "common/windows/avvio_programma.h"
#include "common/windows/tasto_esc.h"
#include "utilities/dbmaint/windows/scarica.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <memory>

int main(int argc, char* argv[])
{
    // Without a display too, "--help" prints the usage and a wrong line is refused.
    int uscita = 0;
    const std::unique_ptr<QApplication> app = velkor::ApplicazioneProgramma(
        argc, argv, QStringLiteral("dbtres32_nt"),
        QStringLiteral("Maintenance of the event databases: copies the events of a date range, or all events, into a new\n"
                       "database, deletes events and compacts, compacts, repairs or copies a database file. It starts\n"
                       "in the current folder and takes no arguments."),
        uscita);
    if (!app)
        return uscita;
    // Escape on a window presses its own cancel or close button.
    velkor::ApplicaTastoEsc();
    // A file another program holds is reported at once, not waited for.
    velkor::Database::SetAttesaBloccoMs(500);
    // An empty base window opens maximised; 250 ms later the main window
    // opens over it, hides it and centres itself.
    QWidget base;
    base.setWindowTitle(app->applicationName());
    base.showMaximized();
    std::unique_ptr<velkor::dbmaint::Scarica> finestra;
    QTimer::singleShot(250, &base, [&] {
        finestra = std::make_unique<velkor::dbmaint::Scarica>(QDir::currentPath());
        finestra->show();
        base.hide();
        if (const QScreen* schermo = finestra->screen())
            finestra->move(schermo->availableGeometry().center() - finestra->rect().center());
    });
    return app->exec();
}
