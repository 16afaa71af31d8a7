/*
 * Creates the QApplication between two command-line checks, either of which can end the start with
 * an exit code.
 */
#include "common/windows/avvio_programma.h"

#include "common/riga_comando.h"

namespace velkor {

std::unique_ptr<QApplication> ApplicazioneProgramma(int& argc, char** argv, const QString& programma,
                                                    const QString& descrizione, int& uscita)
{
    std::optional<int> fine = RigaComando::SenzaArgomentiSenzaSchermo(argc, argv, programma, descrizione);
    if (!fine) {
        // Qt keeps referring to argc and argv, so the caller's must outlive the returned object.
        auto app = std::make_unique<QApplication>(argc, argv);
        app->setApplicationName(programma);
        fine = RigaComando::SenzaArgomenti(programma, descrizione);
        if (!fine)
            return app;
    }
    // Written only on this path; an application refused by the second check is already destroyed
    // here.
    uscita = *fine;
    return nullptr;
}

} // namespace velkor
