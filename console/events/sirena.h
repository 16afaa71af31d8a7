// The player of sound files: one file at a time, played once or looped. The
// console keeps one player (Sirena()); the sound state of suoni_eventi.h
// drives it. The sound goes through a device (common/platform/suono.h).
#pragma once

#include "common/platform/suono.h"

#include <QString>
#include <memory>

namespace velkor {

// Device of a wave-audio file (type 0). Other types play through the same
// device.
constexpr qint16 kTipoSuonoWave = 0;

class SirenaFrm {
public:
    SirenaFrm();
    ~SirenaFrm();

    // The file to play next, its type and whether it loops.
    void SetSirena(const QString& file, qint16 tipo, bool ripeti);
    // Starts the file from the beginning (a file already playing is closed first).
    void PlaySirena();
    // Stops the file.
    void StopSirena();

    // The end of the file reported by the device: a successful end of a
    // looping file plays it again; any other end makes the sound state idle,
    // so that a later sound of any slot may start.
    void FineRiproduzione(bool riuscita);

    QString File() const { return m_file; }
    bool Ripeti() const { return m_ripeti; }
    bool InRiproduzione() const { return m_inRiproduzione; }

    // Replaces the device (tests); null goes back to a QSoundEffect.
    void ImpostaDispositivo(std::unique_ptr<DispositivoSuono> dispositivo);

private:
    DispositivoSuono& Dispositivo();

    std::unique_ptr<DispositivoSuono> m_dispositivo;
    QString m_file;
    bool m_ripeti = false;
    bool m_inRiproduzione = false;
};

// The console's player.
SirenaFrm& Sirena();

} // namespace velkor
