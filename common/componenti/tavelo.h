// Interface of the receiver driver component "Tavelo.Comunica" (receivers of
// the Tavelo family, links of type "TVL"). The component keeps one table of
// ports shared by all its objects, polls its receivers on its own timers and
// queues one text per event for the console.
//
// The console creates one object per TVL link (Add, Apri, SetCodPeriferica,
// SetSlotCodEprom) and keeps one global object for the component as a whole
// (Init, GetCePc, ProntoPerUscire, ShowDebug, the commands).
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

#include "common/registro_componenti.h"

#include <QString>
#include <QVariant>

namespace velkor {

inline const QString kClasseTavelo = QStringLiteral("Tavelo.Comunica");

class ITaveloComunica : public Componente {
public:
    // Empties the component's table of ports (once at start-up, on the
    // console's global object).
    virtual void Init() = 0;
    // A new port record remembering the link index (on the link's own object).
    virtual void Add(qint16 porta, qint16 link) = 0;
    // Opens the ports and starts the component's timers; true when the port
    // opened. The tick count is passed by reference: a component may write
    // into it.
    virtual bool Apri(qint16& tick) = 0;
    // The oldest text produced for the link, "" when none.
    virtual QString GetCePc(qint16 link) = 0;
    // True when every port of the component is closed and its timers stopped.
    virtual QVariant ProntoPerUscire() = 0;
    // The component's diagnostic window, newest entries first.
    virtual void ShowDebug() = 0;
    // Stops the timers and closes the ports.
    virtual void Chiudi() = 0;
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
