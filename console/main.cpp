// The console program: it runs in its application folder (the current
// directory), shows the background window, which loads the main window and
// the console's start-up, and then lives in its timers until the exit.
#include "common/windows/custode_finestre.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/componente_video.h"
#include "console/shell/applicazione.h"
#include "console/shell/avvio.h"
#include "console/shell/cablaggio.h"
#include "console/shell/windows/bianco.h"
#include "drivers/brisko/registra_brisko.h"
#include "drivers/diretto/diretto.h"
#include "drivers/eventi/interpreta.h"
#include "drivers/orbex/registra_orbex.h"
#include "drivers/tavelo/registra_tavelo.h"
#include "printer/stampa/registra_stampa.h"
#include "video/vrx/registra_vrx.h"

int main(int argc, char** argv)
{
    // The console reads no setting from its command line: "--help" says so,
    // also where there is no display to open its windows on.
    if (const std::optional<int> uscita = velkor::ApplicazioneConsole::EsaminaRigaComandoSenzaSchermo(argc, argv))
        return *uscita;
    velkor::ApplicazioneConsole app(argc, argv);
    if (const std::optional<int> uscita = app.EsaminaRigaComando())
        return *uscita;
    // Only the console's own exit ends it, not the closing of a window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Each window comes up in front, transient for the one it was opened
    // from, and Escape closes it as the window manager's close does.
    velkor::ApplicaRegoleFinestre();
    // One keeper orders the windows: the answer windows and the window the
    // operator works in stay in front, the main window lowest.
    velkor::CustodisciFinestre();
    // Protocols into the links, the desktop into the logic's ports.
    velkor::CablaConsole();
    // A desktop logout, a service manager or Ctrl-C runs the orderly exit.
    app.IntercettaSegnaliUscita();
    // The loss of the X display runs the orderly exit too.
    app.SorvegliaSchermo();
    // Components the start-up creates by class name.
    velkor::RegistraComponenteStampa();
    velkor::RegistraComponenteVRX();
    velkor::RegistraComponenteOrbex();
    velkor::RegistraComponenteBrisko();
    velkor::RegistraComponenteTavelo();
    velkor::RegistraComponenteDiretto();
    velkor::RegistraComponenteEventi();
    int esito = 0;
    {
        velkor::Bianco bianco;
        bianco.Carica();
        esito = app.exec();
    }
    // The camera windows go while the application exists.
    velkor::ResetComponenteVideo();
    velkor::RilasciaComponenti();
    return esito;
}
