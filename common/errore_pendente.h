// Running a piece of work with its run-time errors trapped. Intrappola runs
// one piece and gives back the number of its error; ErrorePendente runs the
// steps of a procedure that goes on after a failed step (a reader of the
// shared databases, a console procedure) and logs once at its end;
// EseguiProtetto (common/platform/timer.h) runs and logs in one go.
#pragma once

#include "common/errore.h"
#include "common/registro_errori.h"

#include <QString>
#include <exception>
#include <utility>

namespace velkor {

// Runs f; returns 0 when it finished, else the number of the error it threw
// (NumErrore::Generico for anything that is not an Errore).
template <typename F>
int Intrappola(F&& f) noexcept
{
    try {
        f();
        return 0;
    } catch (const std::exception& e) {
        const int numero = NumeroDi(e);
        return numero != 0 ? numero : NumErrore::Generico;
    } catch (...) {
        return NumErrore::Generico;
    }
}

// The pending error of a procedure that goes on after a failed step: each
// step runs on its own, a failure records its number, and the procedure logs
// the last one once at its end.
class ErrorePendente {
public:
    // Runs one step; an exception ends only that step.
    template <typename F>
    void operator()(F&& passo) noexcept
    {
        if (const int n = Intrappola(std::forward<F>(passo)))
            m_numero = n;
    }

    // A failure the procedure caught itself.
    void Registra(int numero) { m_numero = numero; }
    bool Fallito() const { return m_numero != 0; }
    int Numero() const { return m_numero; }
    void Azzera() { m_numero = 0; }

    // Logs `testo` with the number of the last failure, when there was one.
    void LogSeFallito(const QString& testo) const
    {
        if (m_numero != 0)
            LogErrore(0, 0, m_numero, testo);
    }

private:
    int m_numero = 0;
};

} // namespace velkor
