// langc9: the output texts of a panel model in ten languages, table EvId of
// LangC9.mdb in the working folder (or of another database chosen).
#include "common/platform/database.h"
#include "common/testi_lingua.h"
#include "utilities/panellang/windows/frmlingue.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("langc9"));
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
    return app.exec();
}
