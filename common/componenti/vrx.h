// Interface of the video recorder component "VRX.Telecamera": the live
// pictures of the cameras of networked digital video recorders. The console
// keeps one instance for its whole life, declares its recorders to it, sets
// each camera's picture saving and return to preset, and asks it to show,
// move and hide cameras. No member answers anything the console reads, and
// no failure is reported back. Members in the order of the component's
// interface.
#pragma once

#include "common/registro_componenti.h"

#include <QString>

namespace velkor {

inline const QString kClasseVRX = QStringLiteral("VRX.Telecamera");

class IVRXTelecamera : public Componente {
public:
    // The console's data folder and two of its parameters; before the
    // recorders are declared, and again after each camera download.
    virtual void Init(const QString& cartella, qint16 parametro17, qint16 parametro18) = 0;
    // Picture saving of one camera: a manual call (flag, period in seconds),
    // then an automatic one (flag, period negated).
    virtual void SetSalvaFile(qint16 idCamera, qint16 camera, bool salva, const QString& FileName,
                              qint16 secondi) = 0;
    // Return to preset of one camera: on closing its window (flag, preset),
    // then automatically (flag, minutes negated).
    virtual void SetChiudiPreset(qint16 idCamera, qint16 camera, bool abilita, qint16 numero) = 0;
    // Opens or brings up the camera's live picture; priority 2 for automatic
    // activations, 1 for an operator's request.
    virtual void ShowTelecam(qint16 idCamera, qint16 camera, qint16 priorita) = 0;
    virtual void ActivatePreset(qint16 idCamera, qint16 camera, qint16 preset) = 0;
    // The component's diagnostic window.
    virtual void ShowDebug() = 0;
    virtual void HideTelecam(qint16 idCamera, qint16 camera) = 0;
    // Declares one recorder (Tipo 1: 9 cameras, 2: 16), its address and
    // login; the password in clear.
    virtual void AddVRX(qint16 idCamera, qint16 Tipo, const QString& Descrizione, const QString& Indirizzo,
                        const QString& UserId, const QString& Password, qint16 Resolution, qint16 Twip) = 0;
    // One line of the logged-in operator's video rights.
    virtual void DatiOperatore(const QString& testo) = 0;
    // Ends the work with the recorders and closes the component's windows.
    virtual void Chiudi() = 0;
};

} // namespace velkor
