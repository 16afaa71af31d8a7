// TapeVRX: the playback window of one recorder. The play buttons send the
// play mode with the chosen speed; "GoTo" plays from the typed time and
// date, enabled only while both are valid; TapeButton goes back to live. The
// camera buttons act as the telemetry window's; another mouse button than
// the left one shows the camera of this window's recorder.
#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velkor::vrx {

class PulsantiCamere;
class TelecameraVRX;

class TapeVRX : public QWidget {
    Q_OBJECT
public:
    TapeVRX(TelecameraVRX& componente, int registratore, QWidget* parent = nullptr);

    int Registratore() const { return m_registratore; }
    void Update_TapeVRX();
    // The camera buttons: visible up to the recorder's cameras, enabled
    // while it is connected, the selected camera's number in red.
    void AggiornaCamere();
    // The typed time ("hh:mm:ss") and date ("dd-mm-yy" or the short date).
    static bool OraOk(const QString& testo);
    static bool DateOk(const QString& testo);

    QPushButton* PlayButton(int i) const { return m_play[i]; }
    QPushButton* CameraButton(int n) const;
    QLineEdit* HMS() const { return m_hms; }
    QLineEdit* DMY() const { return m_dmy; }
    QComboBox* Velocita() const { return m_velocita; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void Controlla();
    int CodiceVelocita() const;

    TelecameraVRX& m_componente;
    int m_registratore;
    PulsantiCamere* m_camere;
    std::array<QPushButton*, 5> m_play{};
    QComboBox* m_velocita;
    QLineEdit* m_hms;
    QLineEdit* m_dmy;
    QPushButton* m_tape;
    bool m_tornaLive = false;
};

} // namespace velkor::vrx
