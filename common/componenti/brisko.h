// Interface of the receiver driver component "Brisko.Comunica" (receivers
// of the Brisko family, links of type "BRK"): the common members of
// common/componenti/driver_porte.h, then its own. Apri answers true when the
// port opened.
//
// Text handed by GetCePc (positions from 1):
//   1       family letter
//   2-4     CodPeriferica of the panel, "000"
//   5       event kind
//   6-8     event code, "000"
//   9-12    zone, "0000"
//   13-15   element, "000"
// Over TCP/IP (link type "TBK") a 12-character stamp (hours, minutes, day,
// month, year) stands at 16-27.
#pragma once

#include "common/componenti/driver_porte.h"

namespace velkor {

inline const QString kClasseBrisko = QStringLiteral("Brisko.Comunica");

class IBriskoComunica : public IDriverPorte {
public:
    // Binds the panel; 0 unbinds.
    virtual void SetCodPeriferica(qint16 CodPeriferica) = 0;
    // Queues one command for that panel with the driver's code and its two
    // parameters.
    virtual void Comanda(qint16 CodPeriferica, qint16 codice, qint16 parametro1, qint16 parametro2) = 0;
};

} // namespace velkor
