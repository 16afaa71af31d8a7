// What the map logic asks of the windows: the map windows shown, refreshed
// and closed, and the reception window's map list and pictures refreshed. The
// logic floor links no widget toolkit; the shell fills these at start-up
// (console/maps/windows), and until then (tests of the logic) a map "shown"
// lives in the logic alone: its items, states, lists and tour are computed
// all the same.
#pragma once

#include "console/base/insieme_cablato.h"

#include <functional>

namespace velkor {

struct PorteMappe {
    // The map window of that kind (bitmap or drawing) shows gMappaVisualizzata
    // as the logic has just prepared it; the other kind closes.
    std::function<void(bool bmp)> MostraFinestra = [](bool) {};
    // The map window redraws its items, lists, legend and tour controls.
    std::function<void()> AggiornaFinestra = [] {};
    // The map window closes (the logic has already marked it closed).
    std::function<void()> ChiudiFinestra = [] {};
    // The reception window's map list and general-state pictures.
    std::function<void()> AggiornaListaMappe = [] {};
    std::function<void()> CopiaIconeRicezione = [] {};
};

PorteMappe& FinestreMappe();
void CablaPorteMappe(const PorteMappe& porte);
void ResetPorteMappe();

} // namespace velkor
