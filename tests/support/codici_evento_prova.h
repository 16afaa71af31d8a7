// The event codes of a test, a benchmark or a fuzz target that raises panel
// events: every code 1..gMaxCodEvento known and marked as a panel event,
// shown in the reception list, and the zone codes marked as zone events.
#pragma once

#include "console/events/codici_evento.h"

namespace velkor::prova {

inline void CodiciEventoDiCentrale(bool inArchivio = false)
{
    gCodiciEvento.Ridimensiona(gMaxCodEvento);
    for (qint16 c = 1; c <= gMaxCodEvento; ++c) {
        CodiceEvento& e = gCodiciEvento[c];
        e.CodEvento = c;
        e.EventodiCentrale = -1;
        e.IconaRicezione = -1;
        if (inArchivio)
            e.EventoinArchivio = -1;
    }
    for (qint16 c : {3, 10, 11, 12, 14, 24, 25, 27, 28})
        gCodiciEvento[c].EventodiZona = -1;
}

} // namespace velkor::prova
