// Interface of the panel event interpreter component
// "InterpretazioneEventi.Interpreta": the keypad-bus driver creates one by
// class name on first use and hands it every valid status message of the
// panel's partitions; the interpreter keeps the active conditions (codes
// 1..42) of each partition and queues one text per change, "E" when a
// condition rises and "R" when it is restored, in the layout of the texts
// the keypad-bus driver hands to the console (common/componenti/diretto.h).
#pragma once

#include "common/registro_componenti.h"

#include <QString>

namespace velkor {

inline const QString kClasseEventi = QStringLiteral("InterpretazioneEventi.Interpreta");

class IInterpretazioneEventi : public Componente {
public:
    // Index of this object's record, 0 before Init.
    virtual qint16 IdxEventi() const = 0;
    virtual void SetIdxEventi(qint16 idx) = 0;
    // The oldest text produced by any record, "" when none waits.
    virtual QString GetCePc() = 0;
    // Creates the record on the first call, then resets it: the console's
    // ServId, the panel's code, the count threshold of conditions 9 and 18
    // (0: no counting), the panel type and the repetition count of the
    // arming rules.
    virtual void Init(qint16 ServId, qint16 CodPer, qint16 usaVaeViene, qint16 tipoCentrale, qint16 ripetizioni) = 0;
    // The panel does not answer: condition 21 in the current partition.
    virtual void SetNonRisponde() = 0;
    virtual void ShowDebug() = 0;
    // One status message of partition `settore`: status bytes S, B and A; the
    // number's parts and two reserved values are accepted and not used.
    virtual void InterpretaMessaggio(qint16 settore, qint16 ser, qint16 ll3, qint16 ll2, qint16 L1, qint16 L0,
                                     qint16 L4, qint16 L5) = 0;
};

} // namespace velkor
