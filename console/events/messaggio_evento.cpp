/*
 * Finds the icon of a code's message, falling back on its group code, and turns it into a picture.
 */
#include "console/events/messaggio_evento.h"

#include "console/events/codici_evento.h"
#include "console/maps/icone.h"

namespace velkor {

qint16 IconaMessaggio(qint16 codice)
{
    if (!CodiceValido(codice))
        return -1;
    const CodiceEvento& c = Codice(codice);
    if (c.IconaEvento >= 0)
        return c.IconaEvento;
    // Only one step up: the group code's own group is not followed.
    if (CodiceValido(c.EventodiGruppo) && Codice(c.EventodiGruppo).IconaEvento >= 0)
        return Codice(c.EventodiGruppo).IconaEvento;
    return -1;
}

QPixmap ImmagineIconaMessaggio(qint16 codice)
{
    const qint16 icona = IconaMessaggio(codice);
    return icona < 0 ? QPixmap() : IconaGenerale(icona);
}

} // namespace velkor
