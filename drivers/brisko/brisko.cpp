/*
 * Adapts the component interface to the driver's shared port table and its running port elements.
 * Add stores the index of the object's record, and Apri, SetCodPeriferica and Chiudi reach the
 * record through Propria, doing nothing to a port when the index is not valid.
 */
#include "drivers/brisko/brisko.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/brisko/gestione_brisko.h"
#include "drivers/brisko/windows/frmdebugbrisko.h"

namespace velkor {

namespace {

// One flag for all objects; Uscita sets it and nothing here resets it.
bool g_uscitaBrisko = false;

} // namespace

PortaBrisko* Brisko::Propria()
{
    return PorteBrisko().Valido(m_idx) ? &PorteBrisko()[m_idx] : nullptr;
}

void Brisko::Comanda(qint16 CodPeriferica, qint16 codice, qint16 parametro1, qint16 parametro2)
{
    ComandaBrisko(CodPeriferica, codice, parametro1, parametro2);
}

void Brisko::Add(qint16 porta, qint16 link)
{
    m_idx = AddBrisko(porta, link);
}

QString Brisko::GetCePc(qint16 link)
{
    return PrelevaTestoLink(PorteBrisko(), link);
}

QVariant Brisko::ProntoPerUscire()
{
    // Stops every port's element, not just this object's, before the diagnostic window is
    // unloaded.
    ElementiBrisko().FermaTutti();
    ScaricaFrmDebugBrisko();
    return true;
}

bool Brisko::Apri(qint16& tick)
{
    // A tick of 0 becomes 50 in the caller's variable too, even when no port is opened.
    if (tick == 0)
        tick = kTickPredefinitoBrisko;
    PortaBrisko* p = Propria();
    // Without a record nothing is opened and the result is still true.
    if (!p)
        return true;
    p->Aperta = ApriElementoPorta(ElementiBrisko().Carica(p->Indice), tick);
    return p->Aperta;
}

void Brisko::SetCodPeriferica(qint16 CodPeriferica)
{
    try {
        if (PortaBrisko* p = Propria())
            SetCodPerifericaBrisko(*p, CodPeriferica);
    } catch (const std::exception& e) {
        // A standard exception ends here as a log entry and does not reach the caller.
        LogErrore(0, 28, NumeroDi(e), QStringLiteral("Brisko SetCodPeriferica"));
    }
}

void Brisko::Chiudi()
{
    if (PortaBrisko* p = Propria()) {
        if (ElementoPorta* e = ElementoBrisko(p->Indice))
            e->Ferma();
    }
}

void Brisko::Init()
{
    InitBrisko();
}

void Brisko::ShowDebug()
{
    MostraFrmDebugBrisko();
}

void Brisko::Uscita()
{
    g_uscitaBrisko = true;
}

bool Brisko::UscitaRichiesta() { return g_uscitaBrisko; }

} // namespace velkor
