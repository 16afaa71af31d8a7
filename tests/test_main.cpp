// One main for every test executable: the console's application object that
// windows, timers and sockets need, then GoogleTest.
#include "console/shell/applicazione.h"
#include "console/shell/cablaggio.h"
#include "common/windows/custode_finestre.h"
#include "tests/support/attesa_finestre.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velkor::ApplicazioneConsole app(argc, argv);
    // Wired as the console program wires itself.
    velkor::CablaConsole();
    // Offscreen, the operator has seen every window before he presses it,
    // unless a test plays the desktop's time itself.
    velkor::LeggiOraDa(velkor::prova::UnSecondoAOgniLettura);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
