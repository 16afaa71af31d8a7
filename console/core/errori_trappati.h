// Running a piece of work with its run-time errors trapped, for the procedures
// that log the error once for several steps (the main tick) and so need its
// number; EseguiProtetto (common/platform/timer.h) runs and logs in one go.
#pragma once

#include <functional>

namespace velkor {

// Runs f; returns 0 when it finished, else the number of the error it threw
// (NumErrore::Generico for anything that is not an Errore).
int Intrappola(const std::function<void()>& f);

} // namespace velkor
