// Running a piece of work with its run-time errors trapped. Intrappola runs
// one piece and gives back the number of its error; PassiProtetti runs the
// steps of a procedure that goes on after a failed step and logs once at its
// end; EseguiProtetto (common/platform/timer.h) runs and logs in one go.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

// Runs f; returns 0 when it finished, else the number of the error it threw
// (NumErrore::Generico for anything that is not an Errore).
int Intrappola(const std::function<void()>& f);

// A window that a later part of the console brings, asked for before it is
// there: the first request of each name logs "<nome>: not available"; the
// answer is always false (nothing opened).
bool FinestraNonDisponibile(const QString& nome);

// The error trap of the procedures that go on after a failed step: each step
// runs on its own, a failure is remembered, and the procedure logs once at its
// end when any step failed.
class PassiProtetti {
public:
    // Runs one step; an exception ends only that step.
    void operator()(const std::function<void()>& passo) noexcept
    {
        if (const int n = Intrappola(passo))
            m_numero = n;
    }

    bool Fallito() const { return m_numero != 0; }
    int Numero() const { return m_numero; }
    void Azzera() { m_numero = 0; }

    // Logs `testo` with the number of the last failure, when there was one.
    void LogSeFallito(const QString& testo) const;

private:
    int m_numero = 0;
};

} // namespace velkor
