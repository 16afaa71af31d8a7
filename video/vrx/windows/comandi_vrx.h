// ComandiVRX: the telemetry window of the selected camera. Camera buttons
// change the selected window's camera (another mouse button than the left
// one: the camera in a window of its own, priority 3), the resolution buttons the
// recorder's resolution; the move, zoom, focus and iris buttons send their
// telemetry pairs on press and release; Muovi(4) opens the preset prompt;
// TapeButton switches to playback.
#pragma once

#include <QWidget>
#include <array>

class QPushButton;

namespace velkor::vrx {

class PulsantiCamere;
class TelecameraVRX;

class ComandiVRX : public QWidget {
    Q_OBJECT
public:
    explicit ComandiVRX(TelecameraVRX& componente, QWidget* parent = nullptr);

    // Fills the window for the selected camera and shows it.
    void Update_ComandiVRX();

    QPushButton* CameraButton(int n) const;
    QPushButton* ResolutionButton(int i) const { return m_risoluzioni[i]; }
    QPushButton* TelemCommandButton(int i) const { return m_comandi[i]; }
    QPushButton* Muovi(int i) const { return m_muovi[i]; }
    QPushButton* TapeButton() const { return m_tape; }

private:
    void Telemetria(int comando, qint32 parametro);

    TelecameraVRX& m_componente;
    PulsantiCamere* m_camere;
    std::array<QPushButton*, 3> m_risoluzioni{};
    std::array<QPushButton*, 11> m_comandi{};
    std::array<QPushButton*, 9> m_muovi{};
    QPushButton* m_tape = nullptr;
    QWidget* m_telemetria = nullptr;
};

} // namespace velkor::vrx
