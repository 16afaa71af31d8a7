// The console's application object. Every window event, timer tick and
// queued signal of the console is delivered through it: an exception that a
// handler let escape is caught here, logged with the receiver's name and the
// event's type, and the console goes on. The handlers trap their own errors;
// this is the last guard, so that a fault in one window never stops the
// supervision of the whole centre.
//
// The program also hands it the exit signals: SIGTERM, SIGINT and SIGHUP
// then run the console's orderly exit (UscitaPerSegnale) on the event loop
// instead of ending the process where it stands, and the loss of its
// display runs the console's exit in place of the one of Qt and Xlib.
#pragma once

#include <QApplication>

#include <optional>

namespace velkor {

class ApplicazioneConsole : public QApplication {
public:
    ApplicazioneConsole(int& argc, char** argv);

    bool notify(QObject* destinatario, QEvent* evento) override;

    // Catches SIGTERM, SIGINT and SIGHUP from now on. The handler only writes
    // the signal's number into a pipe; the event loop reads it and runs the
    // exit. False, with the reason logged, when the pipe cannot be made.
    bool IntercettaSegnaliUscita();

    // Watches the X display from now on: when its connection is lost (the X
    // server died, the connection broke), Qt's xcb platform and Xlib end the
    // process where it stands, from inside the event loop; the console runs
    // UscitaPerSchermoPerso first, in their place. False on a platform other
    // than X (offscreen), where there is nothing to watch.
    bool SorvegliaSchermo();

    // The command line: the console takes no arguments, "--help" prints its
    // usage. Empty: the console starts; otherwise the program's exit code
    // (the usage shown, or the refusal written).
    std::optional<int> EsaminaRigaComando() const;
    // The same before the application object, where there is no display to
    // make it on (RigaComando::SenzaArgomentiSenzaSchermo); empty with one.
    static std::optional<int> EsaminaRigaComandoSenzaSchermo(int argc, char** argv);
};

} // namespace velkor
