// The class "Tavelo.Comunica" (help string "Gestione Comunicazione Tavelo"):
// the PC as master of the serial line of Tavelo units (receivers and panels
// in module slots, lines and zones). Every object shares the module's port
// table (gestione_tavelo.h); an object only remembers its own port record
// (IdxTavelo), set by Add.
#pragma once

#include "common/componenti/tavelo.h"

namespace velkor {

struct PortaTavelo;

class Tavelo : public ITaveloComunica {
public:
    qint16 IdxTavelo() const { return m_idx; }
    void SetIdxTavelo(qint16 idx) { m_idx = idx; }
    void Add(qint16 porta, qint16 link) override;
    void SetSlotCodEprom(const QString& codEprom, qint16 slot, const QString& codEpromModulo) override;
    QString GetCePc(qint16 link) override;
    QVariant ProntoPerUscire() override;
    // numtick is the timer interval in ms; 0 stands for 50, written back.
    bool Apri(qint16& tick) override;
    void SetCodPeriferica(const QString& codEprom, qint16 CodPeriferica) override;
    void Chiudi() override;
    void Tacita(qint16 CodPeriferica) override;
    void Resetta(qint16 CodPeriferica) override;
    void Escludi(qint16 CodPeriferica, const QString& azione, qint16 slot, qint16 linea, const QString& tipoPunto,
                 qint16 numero) override;
    void Init() override;
    void ShowDebug() override;
    // Sets the library's exit flag; the console does not call it.
    void Uscita();
    static bool UscitaRichiesta();

private:
    PortaTavelo* Propria();
    qint16 m_idx = 0;
};

} // namespace velkor
