// impostazioni.ini of the application folder, read by each of its readers:
// the serial framing, the default master key, the relay card settings and the
// diagnostic password.
#include "common/chiave_master.h"
#include "console/base/codici_trama.h"
#include "console/base/routine_comuni.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/schede_io.h"
#include "fuzz/supporto/ambiente_fuzz.h"

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    const QString cartella = fuzz::Cartella();
    if (!fuzz::ScriviFile(kFileImpostazioni, dati, dimensione))
        return 0;
    TrameEsadecimaliImpostate(cartella);
    ChiaveMasterPredefinita(cartella);
    ImpostazioneRelay(QStringLiteral("ImpulsoAvvio"), QStringLiteral("1"));
    ImpostazioneRelay(QStringLiteral("SchedeIO"), QStringLiteral("simulate"));
    PasswordDebug();
    fuzz::DopoInput();
    return 0;
}
