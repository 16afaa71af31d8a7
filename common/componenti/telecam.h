// Interface of the camera list component "Telecamere.Telecamera": a list of
// cameras whose pictures are web pages, the current one shown in one window
// that can tour the list. No program of the system creates it; outside
// clients create it by class name.
#pragma once

#include "common/registro_componenti.h"

#include <QString>

namespace velkor {

inline const QString kClasseTelecamera = QStringLiteral("Telecamere.Telecamera");

class ITelecamera : public Componente {
public:
    // Empties the list; no camera is current.
    virtual void Init() = 0;
    // Adds the camera unless it is listed (its key is Indirizzo and Coda) and shows it.
    virtual void AddTelecam(const QString& Descrizione, const QString& Indirizzo, const QString& Coda) = 0;
    // Removes the camera of this key, if listed.
    virtual void RemTelecam(const QString& Indirizzo, const QString& Coda) = 0;
    // Unloads the window, empties the list; no camera is current.
    virtual void Chiudi() = 0;
};

} // namespace velkor
