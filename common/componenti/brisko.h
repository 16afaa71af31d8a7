// Interface of the receiver driver component "Brisko.Comunica" (receivers
// of the Brisko family, links of type "BRK"). The component keeps one table
// of ports shared by all its objects, polls its receivers on its own timers
// and queues one text per event for the console.
//
// The console creates one object per BRK link (Add, Apri, SetCodPeriferica)
// and keeps one global object for the component as a whole (Init, GetCePc,
// ProntoPerUscire, ShowDebug, Comanda).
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

#include "common/registro_componenti.h"

#include <QString>
#include <QVariant>

namespace velkor {

inline const QString kClasseBrisko = QStringLiteral("Brisko.Comunica");

class IBriskoComunica : public Componente {
public:
    // Empties the component's table of ports.
    virtual void Init() = 0;
    // A new port record remembering the link index.
    virtual void Add(qint16 porta, qint16 link) = 0;
    // Opens the ports and starts the timers; true when the port opened.
    virtual bool Apri(qint16& tick) = 0;
    // The oldest text produced for the link, "" when none.
    virtual QString GetCePc(qint16 link) = 0;
    virtual QVariant ProntoPerUscire() = 0;
    virtual void ShowDebug() = 0;
    virtual void Chiudi() = 0;
    // Binds the panel; 0 unbinds.
    virtual void SetCodPeriferica(qint16 CodPeriferica) = 0;
    // Queues one command for that panel with the driver's code and its two
    // parameters.
    virtual void Comanda(qint16 CodPeriferica, qint16 codice, qint16 parametro1, qint16 parametro2) = 0;
};

} // namespace velkor
