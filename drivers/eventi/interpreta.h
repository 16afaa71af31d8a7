// The component "InterpretazioneEventi.Interpreta": one record of panel
// conditions per object, the texts of every record in one queue of the
// process (drivers/eventi/regole_eventi.h).
#pragma once

#include "common/componenti/eventi.h"

namespace velkor {

class Interpreta : public IInterpretazioneEventi {
public:
    qint16 IdxEventi() const override { return m_idx; }
    void SetIdxEventi(qint16 idx) override { m_idx = idx; }
    QString GetCePc() override;
    void Init(qint16 ServId, qint16 CodPer, qint16 usaVaeViene, qint16 tipoCentrale, qint16 ripetizioni) override;
    void SetNonRisponde() override;
    void ShowDebug() override;
    void InterpretaMessaggio(qint16 settore, qint16 ser, qint16 ll3, qint16 ll2, qint16 L1, qint16 L0, qint16 L4,
                             qint16 L5) override;

private:
    qint16 m_idx = 0;
};

// Registers the class by name; the console calls it once at start-up.
void RegistraComponenteEventi();
// Forgets every record and text (the tests start from a clean process).
void RilasciaEventi();

} // namespace velkor
