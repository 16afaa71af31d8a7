// The class "Brisko.Comunica" (help string "Gestione Comunicazione Brisko"):
// the PC as master of the serial line of a Brisko receiver. Every object
// shares the module's port table (gestione_brisko.h); an object only
// remembers its own port record (IdxBrisko), set by Add.
#pragma once

#include "common/componenti/brisko.h"

namespace velkor {

struct PortaBrisko;

class Brisko : public IBriskoComunica {
public:
    qint16 IdxBrisko() const { return m_idx; }
    void SetIdxBrisko(qint16 idx) { m_idx = idx; }
    void Comanda(qint16 CodPeriferica, qint16 codice, qint16 parametro1, qint16 parametro2) override;
    void Add(qint16 porta, qint16 link) override;
    QString GetCePc(qint16 link) override;
    QVariant ProntoPerUscire() override;
    // numtick is the timer interval in ms; 0 stands for 50, written back.
    bool Apri(qint16& tick) override;
    void SetCodPeriferica(qint16 CodPeriferica) override;
    void Chiudi() override;
    void Init() override;
    void ShowDebug() override;
    // Sets the library's exit flag; the console does not call it.
    void Uscita();
    static bool UscitaRichiesta();

private:
    PortaBrisko* Propria();
    qint16 m_idx = 0;
};

} // namespace velkor
