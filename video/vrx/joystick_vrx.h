// The joystick of the telemetry: its position gives a pan and tilt direction
// (bands of 40-60 %, 0-15 % and 85-100 % on each axis), and each change of
// direction sends the stop pair first, then the new move. The buttons zoom
// (1, 2) and recall presets 1 and 2 (3, 4).
//
// LettoreJoystick reads a Linux joystick device (the setting "Video/Joystick"
// of impostazioni.ini, for example /dev/input/js0): no setting or no device
// means no joystick, which is not an error.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QFile;
class QSocketNotifier;

namespace velkor::vrx {

// A telemetry pair: command and parameter.
using CoppiaTelemetria = std::pair<int, qint32>;

class DirezioneJoystick {
public:
    // The pairs a position sends (none, or one).
    std::vector<CoppiaTelemetria> Posizione(int x, int y, int minimo, int massimo);
    // The pairs of a button (1 to 4) pressed or released.
    static std::vector<CoppiaTelemetria> Pulsante(int numero, bool premuto);
    int UltimaDirezione() const { return m_ultima; }

private:
    int m_ultima = 0;
};

class LettoreJoystick : public QObject {
public:
    // Opens the device; without it the reader stays silent.
    explicit LettoreJoystick(const QString& dispositivo, QObject* parent = nullptr);
    ~LettoreJoystick() override;
    bool Aperto() const;

    // Axis 0 and 1 positions (range -32767..32767), buttons from 1.
    std::function<void(int x, int y, int minimo, int massimo)> posizione;
    std::function<void(int numero, bool premuto)> pulsante;

private:
    void Leggi();

    QFile* m_file = nullptr;
    QSocketNotifier* m_notifica = nullptr;
    int m_x = 0;
    int m_y = 0;
};

} // namespace velkor::vrx
