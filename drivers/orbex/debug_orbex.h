// What the driver shows in its diagnostic window FRMDEBUGOBX: the lines of
// every port, newest first, at most 300, and the two keypad display lines of
// the last DISPREP. The driver writes them whether the window is open or not.
#pragma once

#include "common/diario_diagnostica.h"

#include <QString>

namespace velkor {

constexpr int kRigheDebugOrbex = 300;

class DebugOrbex : public DiarioDiagnostica {
    Q_OBJECT
public:
    DebugOrbex() : DiarioDiagnostica(kRigheDebugOrbex) {}
    static DebugOrbex& Istanza();

    void SetDisplay(const QString& riga1, const QString& riga2);
    const QString& Display1() const { return m_display1; }
    const QString& Display2() const { return m_display2; }

signals:
    void DisplayCambiato();

private:
    QString m_display1;
    QString m_display2;
};

// One line in the diagnostic window.
inline void AddVoceOrbex(const QString& testo) { DebugOrbex::Istanza().AddVoce(testo); }

} // namespace velkor
