// The error number that an action throws, for tests of error paths.
#pragma once

#include "common/errore.h"

#include <functional>

namespace velkor::prova {

// The number of the Errore that `azione` throws; 0 when it throws nothing.
// With `descrizione`, its text too.
inline int NumeroErrore(const std::function<void()>& azione, QString* descrizione = nullptr)
{
    try {
        azione();
    } catch (const Errore& e) {
        if (descrizione)
            *descrizione = e.descrizione();
        return e.numero();
    }
    return 0;
}

} // namespace velkor::prova
