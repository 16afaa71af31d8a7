// The component "Diretto.Comunica": the console's keypad on a panel's keypad
// bus. It hands the panel's status messages to the event interpreter, takes
// the interpreter's texts for the console, and types the console's commands
// on the bus (drivers/diretto/motore_diretto.h).
#pragma once

#include "common/componenti/diretto.h"

namespace velkor {

class DirettoComunica : public IDirettoComunica {
public:
    qint16 IdxDiretto() const override { return m_idx; }
    void SetIdxDiretto(qint16 idx) override { m_idx = idx; }
    QString GetCePc() override;
    QVariant ProntoPerUscire() override;
    bool Apri(qint16& tick) override;
    void Chiudi() override;
    void Init(qint16 porta, qint16 ServId, qint16 CodPeriferica, qint16 sogliaRipetizioni, qint16 tipoPeriferica,
              qint16 antirimbalzo) override;
    void ShowDebug() override;
    void InviaComando(QString& comando) override;
    void SetMinTick(qint16 minTick) override;

private:
    qint16 m_idx = 0;
};

// Registers the class by name; the console calls it once at start-up.
void RegistraComponenteDiretto();

} // namespace velkor
