// The members that the receiver and panel-bus driver components
// ("Tavelo.Comunica", "Halvik.Orbex", "Brisko.Comunica") have in common, in
// their order. Each component keeps one table of ports shared by all its
// objects, polls its hardware on its own timers and queues one text per event
// for the console. The console creates one object per link of the type (Add,
// Apri and the panel settings) and keeps one global object for the component
// as a whole (Init, GetCePc, ProntoPerUscire, ShowDebug, the commands).
#pragma once

#include "common/registro_componenti.h"

#include <QString>
#include <QVariant>

namespace velkor {

class IDriverPorte : public Componente {
public:
    // Empties the component's table of ports (once at start-up, on the
    // console's global object, when a link of the type exists).
    virtual void Init() = 0;
    // A new port record remembering the link index (on the link's own object).
    virtual void Add(qint16 porta, qint16 link) = 0;
    // Opens the ports and starts the component's timers; true on success. The
    // tick count is passed by reference: a component may write into it.
    virtual bool Apri(qint16& tick) = 0;
    // The oldest text produced for the link, "" when none.
    virtual QString GetCePc(qint16 link) = 0;
    // True when every port of the component is closed and its timers stopped.
    virtual QVariant ProntoPerUscire() = 0;
    // The component's diagnostic window, newest entries first.
    virtual void ShowDebug() = 0;
    // Stops the timers and closes the ports.
    virtual void Chiudi() = 0;
};

} // namespace velkor
