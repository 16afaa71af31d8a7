// The class "Halvik.Orbex" (help string "Gestione Comunicazione Halvik
// Orbex"): the PC as master of the Orbex panel bus. Every object shares the
// module's port table (gestione_orbex.h); an object only remembers its own
// port record (IdxOrbex), set by Add.
#pragma once

#include "common/componenti/orbex.h"

namespace velkor {

struct PortaOrbex;

class Orbex : public IHalvikOrbex {
public:
    Orbex();

    qint16 IdxOrbex() const override { return m_idx; }
    void SetIdxOrbex(qint16 idx) override { m_idx = idx; }
    void Add(qint16 porta, qint16 link) override;
    QString GetCePc(qint16 link) override;
    QVariant ProntoPerUscire() override;
    bool Apri(qint16& tick) override;
    void SetCodPeriferica(qint16 indirizzo, qint16 CodPeriferica) override;
    void SetPolarita(qint16 indirizzo, qint16 rele, qint16 polarita) override;
    void SetAbilitato(qint16 indirizzo, qint16 rele, bool abilitato) override;
    void Chiudi() override;
    void Comanda(qint16 CodPeriferica, qint16 comando, qint16 parametro) override;
    void Init() override;
    void ShowDebug() override;
    void Uscita() override {}

private:
    // The object's own port, or null outside 1..NumPorteOrbex.
    PortaOrbex* Propria();
    qint16 m_idx = 0;
};

} // namespace velkor
