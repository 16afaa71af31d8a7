// The editor of one relay-card point, on a work copy taken when the window
// opens (GetRelay): its description, enabled flag, output mode (Led(0)
// steady, Led(1) blink, Led(2) pulse, with the pulse length Secondi shown
// only for a pulse) and its automatic entries. Save (RegistraRelayButton)
// puts the work copy into the live point and stores it with its entries,
// rebuilding the relay-card tree, so the next event acts on it. A pulse
// length that is not a whole number keeps the point's previous length, with
// a beep. Close (ChiudiRelayButton) drops the work copy.
#pragma once

#include "console/devices/relay.h"
#include "console/devices/windows/finestra_dispositivo.h"

#include <vector>

class QLabel;
class QRadioButton;

namespace velkor {

class FrmImpRelay : public EditorDispositivo {
    Q_OBJECT
public:
    // Opens the editor on point `punto` of the card at position `scheda` for
    // `chiamante`; `registrato` runs after a save.
    static FrmImpRelay* Mostra(QWidget* chiamante, qint16 scheda, qint16 punto, std::function<void()> registrato);
    static FrmImpRelay* Esistente();

    QGroupBox* PanelRelays = nullptr;
    QPushButton* RegistraRelayButton = nullptr;
    QPushButton* ChiudiRelayButton = nullptr;
    QGroupBox* FrmLed = nullptr;
    std::vector<QRadioButton*> Led; // 0 steady, 1 blink, 2 pulse
    QLabel* LabelSecondi = nullptr;
    QLineEdit* Secondi = nullptr;

    const TRelay& Lavoro() const { return m_lavoro; }

private:
    friend class IstanzaDispositivo<FrmImpRelay>;
    FrmImpRelay();
    void Carica(qint16 scheda, qint16 punto);
    void MostraSecondi();
    bool Registra() override;

    qint16 m_scheda = 0;
    qint16 m_punto = 0;
    TRelay m_lavoro;
};

} // namespace velkor
