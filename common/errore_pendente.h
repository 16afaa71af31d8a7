// The pending error of a reader or writer of the shared databases: a step
// that fails records its number and the procedure goes on with the next one;
// at its end the last error, if any, is logged once with the procedure's text.
#pragma once

#include "common/errore.h"
#include "common/registro_errori.h"

#include <QString>
#include <exception>

namespace velkor {

class ErrorePendente {
public:
    template <typename F>
    void Prova(F&& passo)
    {
        try {
            passo();
        } catch (const std::exception& e) {
            m_numero = NumeroDi(e);
        }
    }
    void Registra(int numero) { m_numero = numero; }
    int Numero() const { return m_numero; }
    // Logs the last error, if any, with the procedure's text.
    void Log(const QString& testo) const
    {
        if (m_numero != 0)
            LogErrore(0, 0, m_numero, testo);
    }

private:
    int m_numero = 0;
};

} // namespace velkor
