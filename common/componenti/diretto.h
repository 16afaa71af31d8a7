// Interface of the keypad-bus driver component "Diretto.Comunica" (the
// keypad bus of one panel, links of type "DIR"). The console keeps one
// global object for all DIR links. The component creates the panel event
// interpreter and hands on the texts it produces.
//
// Text handed by GetCePc (28 characters, positions from 1):
//   1       "D"
//   2-3     ServId, "00"
//   4-6     CodPeriferica, "000"
//   7-8     partition, "00" ("09" = the whole panel)
//   9       "E" or "R"
//   10-12   event code, "000"
//   13-15   "000"
//   16-20   hours and minutes "hh:mm"
//   21-22   day, 23-24 month, 25-28 year
#pragma once

#include "common/registro_componenti.h"

#include <QString>
#include <QVariant>

namespace velkor {

inline const QString kClasseDiretto = QStringLiteral("Diretto.Comunica");

class IDirettoComunica : public Componente {
public:
    // Creates the port record on its first call and initialises the panel
    // event interpreter: repeat threshold and debounce count.
    virtual void Init(qint16 porta, qint16 ServId, qint16 CodPeriferica, qint16 sogliaRipetizioni,
                      qint16 tipoPeriferica, qint16 antirimbalzo) = 0;
    // Writes 1 into the caller's tick count, starts its timer at 1 ms unless
    // it already runs, (re)opens the port and turns DTR on; on failure logs
    // the port, stops the timer, reports the panel as not answering and
    // answers false.
    virtual bool Apri(qint16& tick) = 0;
    // The oldest text produced, "" when none.
    virtual QString GetCePc() = 0;
    virtual QVariant ProntoPerUscire() = 0;
    virtual void ShowDebug() = 0;
    virtual void Chiudi() = 0;
    // Queues a frame for the keypad bus.
    virtual void InviaComando(QString& comando) = 0;
    // Index of this object's port record, 0 before Init.
    virtual qint16 IdxDiretto() const = 0;
    virtual void SetIdxDiretto(qint16 idx) = 0;
    // The shortest quiet DSR period, in engine steps, after which the keypad
    // may answer the panel's address poll (2 at start-up), for every port.
    virtual void SetMinTick(qint16 minTick) = 0;
};

} // namespace velkor
