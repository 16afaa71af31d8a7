// Running a piece of work with its run-time errors trapped, as every procedure
// of the console does: nothing thrown inside leaves it.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

// Runs f; returns 0 when it finished, else the number of the error it threw
// (NumErrore::Generico for anything that is not an Errore).
int Intrappola(const std::function<void()>& f);
// Runs f and logs an error it throws with the given text ("error InitBase").
// Returns the error number, 0 when none.
int EseguiRegistrando(const QString& testo, const std::function<void()>& f);

} // namespace velkor
