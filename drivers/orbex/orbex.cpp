/*
 * Passes the console's calls on to the shared port table, finding the object's own port through
 * the index that Add stored. Add must come first: without a valid index, the calls that need a
 * port do nothing. Comanda, Init and ProntoPerUscire reach beyond the object's own port.
 */
#include "drivers/orbex/orbex.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/orbex/gestione_orbex.h"
#include "drivers/orbex/windows/frmdebugobx.h"

namespace velkor {

Orbex::Orbex() = default;

PortaOrbex* Orbex::Propria()
{
    // Looked up on each call and not kept, because any object's Init empties the shared table.
    return PorteOrbex().Valido(m_idx) ? &PorteOrbex()[m_idx] : nullptr;
}

void Orbex::Add(qint16 porta, qint16 link)
{
    m_idx = AddOrbex(porta, link);
}

QString Orbex::GetCePc(qint16 link)
{
    return PrelevaTestoLink(PorteOrbex(), link);
}

QVariant Orbex::ProntoPerUscire()
{
    // Every loaded element, also those of ports that Init forgot.
    ElementiOrbex().FermaTutti();
    ScaricaFrmDebugObx();
    return true;
}

bool Orbex::Apri(qint16& tick)
{
    tick = kTickIntervalloOrbex;
    PortaOrbex* p = Propria();
    // With no port there is nothing to open, and the call still returns true.
    if (!p)
        return true;
    p->Aperta = ApriElementoPorta(ElementiOrbex().Carica(p->Indice), kTickIntervalloOrbex);
    return p->Aperta;
}

void Orbex::SetCodPeriferica(qint16 indirizzo, qint16 CodPeriferica)
{
    try {
        if (PortaOrbex* p = Propria())
            AddCentraleOrbex(*p, indirizzo, CodPeriferica);
    } catch (const std::exception& e) {
        LogErrore(0, 28, NumeroDi(e), QStringLiteral("Orbex SetCodPeriferica"));
    }
}

void Orbex::SetPolarita(qint16 indirizzo, qint16 rele, qint16 polarita)
{
    try {
        // Any nonzero polarity, 1 or -1 alike, means inverted.
        if (PortaOrbex* p = Propria())
            SetPolaritaOrbex(*p, indirizzo, rele, polarita != 0);
    } catch (const std::exception& e) {
        LogErrore(0, 28, NumeroDi(e), QStringLiteral("Orbex SetPolarita"));
    }
}

void Orbex::SetAbilitato(qint16 indirizzo, qint16 rele, bool abilitato)
{
    try {
        if (PortaOrbex* p = Propria())
            SetAbilitatoOrbex(*p, indirizzo, rele, abilitato);
    } catch (const std::exception& e) {
        LogErrore(0, 28, NumeroDi(e), QStringLiteral("Orbex SetAbilitato"));
    }
}

void Orbex::Chiudi()
{
    if (PortaOrbex* p = Propria()) {
        // The element can be missing if AddOrbex failed to load it.
        if (ElementoPorta* e = ElementoOrbex(p->Indice))
            e->Ferma();
    }
}

void Orbex::Comanda(qint16 CodPeriferica, qint16 comando, qint16 parametro)
{
    // An overflow thrown while the item is built is not caught here and reaches the caller:
    // command 1 with parameter 0 needs the byte -1.
    ComandaOrbex(CodPeriferica, comando, parametro);
}

void Orbex::Init()
{
    InitOrbex();
}

void Orbex::ShowDebug()
{
    MostraFrmDebugObx();
}

} // namespace velkor
