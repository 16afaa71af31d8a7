// The keypad bus: the bytes a panel sends (status messages, address polls,
// acknowledgements) received one at a time by the keypad engine of a port,
// a status message that checks interpreted, in any byte phase. The first
// byte of the input picks the engine's byte phase (bits 0-2) and turns the
// diagnostic lines on (bit 3).
#include "drivers/diretto/motore_diretto.h"
#include "fuzz/supporto/ambiente_fuzz.h"

#include <array>

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    if (dimensione == 0)
        return 0;
    static const std::array<int, 8> kFasi{-1, 0, 1, 2, 4, 5, 8, 9};
    static const ContestoDiretto senzaDiario = [] {
        ContestoDiretto c;
        c.Interpreta = [](int, int, int, int, int, int, int, int) {};
        return c;
    }();
    static const ContestoDiretto conDiario = [] {
        ContestoDiretto c = senzaDiario;
        c.Debug = [](const QString&) {};
        return c;
    }();
    const ContestoDiretto& contesto = (dati[0] & 8) != 0 ? conDiario : senzaDiario;
    PortaDiretto p;
    ClearDiretto(p, 1);
    p.Fase = kFasi[dati[0] & 7];
    for (size_t i = 1; i < dimensione; ++i)
        RiceviByte(p, dati[i], contesto);
    fuzz::DopoInput();
    return 0;
}
