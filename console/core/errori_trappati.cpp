/*
 * Converts exceptions into error numbers, keeping 0 for success.
 */
#include "console/core/errori_trappati.h"

#include "common/errore.h"

#include <exception>

namespace velkor {

int Intrappola(const std::function<void()>& f)
{
    try {
        f();
        return 0;
    } catch (const std::exception& e) {
        const int numero = NumeroDi(e);
        // A 0 here would read as success, so Generico replaces it.
        return numero != 0 ? numero : NumErrore::Generico;
    } catch (...) {
        return NumErrore::Generico;
    }
}

} // namespace velkor
