/*
 * Delivers a finished frame either straight to the DIR driver or into a ring of the link's runtime
 * state, where it waits to be sent.
 */
#include "console/links/instrada_frame.h"

#include "console/base/collegamenti.h"
#include "console/links/driver_componenti.h"
#include "console/base/stato_collegamenti.h"

namespace velkor {

void InstradaFrame(qint16 link, const QString& frame)
{
    if (!gCollegamenti.Valido(link) || !gStatoCollegamenti.Valido(link))
        return;
    const QString tipo = gCollegamenti[link].tipo.trimmed().toUpper();
    if (tipo == TipoLink::DIR) {
        if (IDirettoComunica* driver = DriverDiretto()) {
            // The driver works on a copy, so the caller's frame stays as it was.
            QString copia = frame;
            driver->InviaComando(copia);
        }
        return;
    }
    if (frame.size() < 2)
        return;
    // A second character "A" gives 65, which is compared with Indirizzo as a number.
    const int indirizzo = frame.at(1).unicode();
    StatoCollegamento& stato = gStatoCollegamenti[link];
    // Devices count from 1; Valido stops the loop if NumDispositivi exceeds the table.
    for (int d = 1; d <= stato.NumDispositivi && stato.Dispositivi.Valido(d); ++d) {
        DispositivoSeriale& dispositivo = stato.Dispositivi[d];
        if (dispositivo.Indirizzo != indirizzo)
            continue;
        if (tipo == TipoLink::SCH)
            AccodaBuffer(dispositivo.CodaDispositivo, frame + QStringLiteral("00"));
        else
            AccodaBuffer(stato.CodaComandi, frame);
        return;
    }
}

} // namespace velkor
