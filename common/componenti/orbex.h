// Interface of the panel bus driver component "Halvik.Orbex" (the Orbex
// panel bus, links of type "OBX"): the common members of
// common/componenti/driver_porte.h, then its own. Apri writes 10 into the
// caller's tick count, starts the component's timer at 10 ms unless it
// already runs and answers true (also when it already ran); on failure it
// logs the port and answers false.
//
// Text handed by GetCePc (positions from 1):
//   1       "G"
//   2-4     CodPeriferica of the panel, "000"
//   5       "E" or "R"
//   6-8     event code, "000"
//   9-10    sector, "99"
//   11-13   element, "000"
// Over TCP/IP (link type "TOB") a 12-character stamp (hours, minutes, day,
// month, year) stands at 14-25.
#pragma once

#include "common/componenti/driver_porte.h"

namespace velkor {

inline const QString kClasseOrbex = QStringLiteral("Halvik.Orbex");

// The bus address of the panel of an OBX link.
constexpr qint16 kIndirizzoBusOrbex = 17;

class IHalvikOrbex : public IDriverPorte {
public:
    // Index of this object's port record in the component's table, set by
    // Add; the members acting on their own port do nothing outside the table.
    virtual qint16 IdxOrbex() const = 0;
    virtual void SetIdxOrbex(qint16 idx) = 0;
    // Adds or updates the panel at that bus address on this port.
    virtual void SetCodPeriferica(qint16 indirizzo, qint16 CodPeriferica) = 0;
    // Polarity of relay 1..256 of the panel at that address.
    virtual void SetPolarita(qint16 indirizzo, qint16 rele, qint16 polarita) = 0;
    // Enables or disables a relay; disabling queues an output-off text.
    virtual void SetAbilitato(qint16 indirizzo, qint16 rele, bool abilitato) = 0;
    // Queues a 3-byte bus command for every panel with that code on every
    // port: commands 1 to 7 give 8, parameter - 1 and 3, 11, 0, 16, 32, 64,
    // 128 respectively; 8 and 9 give parameter div 256, parameter mod 256 and
    // 1 or 2; 10 and 11 give (parameter - 1) div 256 + 4, (parameter - 1) mod
    // 256 and 1 or 2; other commands queue nothing.
    // A parameter whose item does not fit bytes throws Errore 6 (overflow)
    // and queues nothing more.
    virtual void Comanda(qint16 CodPeriferica, qint16 comando, qint16 parametro) = 0;
    // Accepted; it changes nothing in the driver's work.
    virtual void Uscita() = 0;
};

} // namespace velkor
