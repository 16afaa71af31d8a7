// The sound device: what plays a sound file for the console and for the sound
// configuration program. One file at a time, always from a local path (a file
// name is never taken as an address to fetch). The device of the machine is a
// QSoundEffect: a machine without an audio device plays silently, which is not
// an error; tests put a device of their own in place and report the end of a
// file themselves.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace velkor {

// When a file ends by itself the device calls `fine` with true; when it cannot
// be played, with false. A Ferma asked for by the caller reports nothing.
class DispositivoSuono {
public:
    virtual ~DispositivoSuono() = default;
    // Plays the local file from its beginning.
    virtual void Avvia(const QString& file) = 0;
    virtual void Ferma() = 0;

    std::function<void(bool riuscita)> fine;
};

// The device of the machine (Qt Multimedia).
std::unique_ptr<DispositivoSuono> CreaDispositivoSuono();

} // namespace velkor
