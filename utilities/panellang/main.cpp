// langc9: the output texts of a panel model in ten languages, table EvId of
// LangC9.mdb in the working folder (or of another database chosen).
#include "common/platform/database.h"
#include "common/testi_lingua.h"
#include "common/windows/avvio_programma.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "utilities/panellang/windows/frmlingue.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    // Without a display too, "--help" prints the usage and a wrong line is refused.
    int uscita = 0;
    const std::unique_ptr<QApplication> app = velkor::ApplicazioneProgramma(
        argc, argv, QStringLiteral("langc9"),
        QStringLiteral("The output texts of a panel model in ten languages: table EvId of LangC9.mdb in the current\n"
                       "folder, or of another database chosen. Takes no arguments."),
        uscita);
    if (!app)
        return uscita;
    // Escape on a window presses its own cancel or close button.
    velkor::ApplicaTastoEsc();
    // The keeper of the window order: a click on the main window while Find
    // holds it gives the keyboard back to Find.
    velkor::CustodisciFinestre();
    // The program speaks English: the language names beside the boxes too.
    velkor::TestiLingua::Istanza().SetLingua(2);
    velkor::panellang::FrmLingue finestra;
    const QString lavoro = velkor::Database::TrovaFile(QDir::currentPath(), QStringLiteral("LangC9.mdb"));
    if (lavoro.isEmpty() || !finestra.ApriDatabase(lavoro)) {
        // Without a working database the chooser opens; giving it up ends the program.
        if (!finestra.Scegli([&](const QString& nome) { return finestra.ApriDatabase(nome); }))
            return 0;
    }
    finestra.show();
    return app->exec();
}
