// The tape editor: one tape of a tape controller, on a work copy taken when
// the window opens (GetVideoTape): its name, its part in automatic
// activation, the two commands sent to the controller (Comando and
// Comando2, at most 100 characters each), DisAuto and its automatic
// entries. Save (RegistraVideoTapeButton) stores the tape and rebuilds the
// tape tree; nothing is sent to the controller. Close
// (ChiudiVideoTapeButton) drops the work copy.
#pragma once

#include "common/record_video.h"
#include "console/devices/windows/finestra_dispositivo.h"

namespace velkor {

class FrmImpVideoTape : public EditorDispositivo {
    Q_OBJECT
public:
    // Opens the editor on tape n of the controller at position k for
    // `chiamante`; `registrato` runs after a save.
    static FrmImpVideoTape* Mostra(QWidget* chiamante, qint16 k, qint16 n, std::function<void()> registrato);
    static FrmImpVideoTape* Esistente();

    QGroupBox* PanelVideoTapes = nullptr;
    QPushButton* RegistraVideoTapeButton = nullptr;
    QPushButton* ChiudiVideoTapeButton = nullptr;
    QGroupBox* FrmComandi = nullptr;
    QLineEdit* Comando = nullptr;
    QLineEdit* Comando2 = nullptr;

    const TVideoTape& Lavoro() const { return m_lavoro; }

private:
    friend class IstanzaDispositivo<FrmImpVideoTape>;
    FrmImpVideoTape();
    void Carica(qint16 k, qint16 n);
    bool Registra() override;

    qint16 m_controllo = 0;
    qint16 m_tape = 0;
    TVideoTape m_lavoro;
};

} // namespace velkor
