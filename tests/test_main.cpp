// One main for every test executable: the console's application object that
// windows, timers and sockets need, then GoogleTest.
#include "console/shell/applicazione.h"
#include "console/shell/cablaggio.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velkor::ApplicazioneConsole app(argc, argv);
    // Wired as the console program wires itself.
    velkor::CablaConsole();
    ::testing::InitGoogleTest(&argc, argv);
    const int esito = RUN_ALL_TESTS();
    // The deletions the tests deferred are run while the application is
    // still here (Qt Multimedia releases what it loaded for a sound sample
    // that way): otherwise they would be left posted when the program ends,
    // and the leak checker of a sanitizer build would report them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return esito;
}
