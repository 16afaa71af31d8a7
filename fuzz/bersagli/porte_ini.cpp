// porte.ini of the application folder: its lines read into (name, device)
// pairs, and the device of the first COM ports looked up in them.
#include "common/platform/porta_seriale.h"
#include "common/platform/porte_ini.h"
#include "fuzz/supporto/ambiente_fuzz.h"

#include <cstdlib>

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    const QString cartella = fuzz::Cartella();
    if (!fuzz::ScriviFile(QStringLiteral("porte.ini"), dati, dimensione))
        return 0;
    // The reader's promise: a name and a device on every pair, both trimmed.
    for (const auto& [nome, dispositivo] : VociPorteIni(cartella)) {
        if (nome.isEmpty() || dispositivo.isEmpty() || nome != nome.trimmed() || dispositivo != dispositivo.trimmed())
            std::abort();
    }
    for (int n = 0; n <= 3; ++n)
        DispositivoPorta(n, cartella);
    fuzz::DopoInput();
    return 0;
}
