// The sound device: what plays a sound file for the console and for the sound
// configuration program. One file at a time, always from a local path (a file
// name is never taken as an address to fetch). The device of the machine is a
// QSoundEffect, in a module loaded at the first sound: a machine without an audio device plays silently, which is not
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

// The device of the machine (Qt Multimedia, in the sound module
// libvelkor_suono.so beside the common library, loaded at the first file
// played).
std::unique_ptr<DispositivoSuono> CreaDispositivoSuono();
// The same on the sound module at `modulo` (tests).
std::unique_ptr<DispositivoSuono> CreaDispositivoSuono(const QString& modulo);
// The path of the sound module.
QString PercorsoModuloSuono();

} // namespace velkor
