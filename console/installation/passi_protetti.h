// The error trap of the procedures that go on after a failed step: each step
// runs on its own, a failure is remembered, and the procedure logs once at its
// end when any step failed.
#pragma once

#include "common/errore.h"
#include "common/registro_errori.h"

#include <QString>
#include <exception>
#include <utility>

namespace velkor {

class PassiProtetti {
public:
    // Runs one step; an exception ends only that step.
    template <typename F>
    void operator()(F&& passo) noexcept
    {
        try {
            std::forward<F>(passo)();
        } catch (const std::exception& e) {
            m_numero = NumeroDi(e);
        } catch (...) {
            m_numero = NumErrore::Generico;
        }
    }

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
