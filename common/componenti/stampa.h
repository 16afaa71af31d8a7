// Interface of the printer component "Stampanti.Stampa": four logical print
// destinations (1 incoming and system events, 2 archive searches, 3 lists,
// reports and sheets, 4 a copy of destination 1), printed line by line.
// A print job is ApriStampante(i), lines with StampaLinea, ChiudiStampante(i);
// ApriStampante answers false at once for a destination without a printer.
// A printer may take a job's lines some time after ChiudiStampante (a port
// whose device is off-line): ConsegnaStampante tells whether they arrived.
#pragma once

#include "common/registro_componenti.h"

#include <QString>
#include <QVariant>

namespace velkor {

inline const QString kClasseStampa = QStringLiteral("Stampanti.Stampa");

// Where the lines handed to a destination stand on their way to its printer.
enum class EsitoConsegna {
    Consegnate, // every one written to its printer
    InCorso,    // some still wait for a device that does not take them yet
    Perse,      // some were lost on the way (the device failed): printed nowhere
};

class IStampa : public Componente {
public:
    // Folder of cfg.MDB, where the destinations' assignment is stored.
    virtual void Init(const QString& paths) = 0;
    // Starts a job on destination i; with -i only tells whether destination i
    // has a printer and opens nothing.
    virtual bool ApriStampante(qint16 i) = 0;
    virtual bool StampanteAttiva(qint16 i) = 0;
    virtual void ChiudiStampante(qint16 i) = 0;
    // The set-up window of the four destinations; read-only without Accesso.
    virtual void ImpostaStampante(bool Accesso) = 0;
    virtual void SaltoPagina(qint16 i) = 0;
    virtual void VaiACapo(qint16 i) = 0;
    // Writes s on the current line from column t (0 continues where the line
    // stands); aCapo ends the line.
    virtual void StampaLinea(qint16 i, qint16 t, const QVariant& s, bool aCapo) = 0;
    // How the lines of the jobs opened on destination i (not the copies it
    // makes on another destination) stand, after waiting at most attesaMs
    // for those still on their way (a job still open is on its way). Perse is told once for each loss: the
    // next answer is about the lines handed over after it.
    virtual EsitoConsegna ConsegnaStampante(qint16 i, int attesaMs) = 0;
};

} // namespace velkor
