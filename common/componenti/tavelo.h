// Interface of the receiver driver component "Tavelo.Comunica" (receivers of
// the Tavelo family, links of type "TVL"): the common members of
// common/componenti/driver_porte.h, then its own. Apri answers true when the
// port opened.
//
// Text handed by GetCePc (positions from 1):
//   1       family letter
//   2-4     CodPeriferica of the panel, "000"
//   5-6     ten-thousands and thousands digits of the zone
//   7       event kind "E", "R", "X", "P" or "V"
//   8-10    event code, "000"
//   11-13   units to hundreds of the zone, "000"
//   14-     the zone name; for kind "V" the analogue values of the point
// Over TCP/IP (link type "TTV") 2-4 carry the panel's slot address and a
// 12-character stamp (hours, minutes, day, month, year) stands at 14-25
// before the name.
#pragma once

#include "common/componenti/driver_porte.h"

namespace velkor {

inline const QString kClasseTavelo = QStringLiteral("Tavelo.Comunica");

class ITaveloComunica : public IDriverPorte {
public:
    // Binds the panel with that EPROM code to the peripheral code; 0 unbinds.
    virtual void SetCodPeriferica(const QString& codEprom, qint16 CodPeriferica) = 0;
    // The EPROM code of module slot 1..7 of a panel.
    virtual void SetSlotCodEprom(const QString& codEprom, qint16 slot, const QString& codEpromModulo) = 0;
    // Queues the silence command for that panel on its receiver.
    virtual void Tacita(qint16 CodPeriferica) = 0;
    // Queues the reset command for that panel.
    virtual void Resetta(qint16 CodPeriferica) = 0;
    // Queues the exclusion ("N"), inclusion ("Y") or reading of the analogue
    // values ("Q") of one point; point kind "S", "M" or "Z".
    virtual void Escludi(qint16 CodPeriferica, const QString& azione, qint16 slot, qint16 linea,
                         const QString& tipoPunto, qint16 numero) = 0;
};

} // namespace velkor
