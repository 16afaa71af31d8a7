/*
 * Forwards the component's calls to the port table that all Tavelo objects share. Add stores the
 * index of this object's port record, and the methods that concern that port reach it through
 * Propria, so without a valid index they touch no port. Tacita, Resetta and Escludi go by
 * CodPeriferica instead, and GetCePc by link.
 */
#include "drivers/tavelo/tavelo.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/tavelo/gestione_tavelo.h"
#include "drivers/tavelo/windows/frmdebugtvl.h"

namespace velkor {

namespace {

bool g_uscitaTavelo = false;

} // namespace

PortaTavelo* Tavelo::Propria()
{
    // An index the table does not accept gives null, so each caller tests the result.
    return PorteTavelo().Valido(m_idx) ? &PorteTavelo()[m_idx] : nullptr;
}

void Tavelo::Add(qint16 porta, qint16 link)
{
    m_idx = AddTavelo(porta, link);
}

void Tavelo::SetSlotCodEprom(const QString& codEprom, qint16 slot, const QString& codEpromModulo)
{
    if (PortaTavelo* p = Propria())
        SetSlotCodEpromTavelo(*p, codEprom, slot, codEpromModulo);
}

QString Tavelo::GetCePc(qint16 link)
{
    return PrelevaTestoLink(PorteTavelo(), link);
}

QVariant Tavelo::ProntoPerUscire()
{
    // Acts on the shared elements, so the ports of other Tavelo objects are stopped too.
    ElementiTavelo().FermaTutti();
    ScaricaFrmDebugTvl();
    return true;
}

bool Tavelo::Apri(qint16& tick)
{
    // The default is written back even when the object has no port, a case that returns true.
    if (tick == 0)
        tick = kTickPredefinitoTavelo;
    PortaTavelo* p = Propria();
    if (!p)
        return true;
    p->Aperta = ApriElementoPorta(ElementiTavelo().Carica(p->Indice), tick);
    return p->Aperta;
}

void Tavelo::SetCodPeriferica(const QString& codEprom, qint16 CodPeriferica)
{
    try {
        if (PortaTavelo* p = Propria())
            AddCentraleTavelo(*p, codEprom, CodPeriferica);
    } catch (const std::exception& e) {
        // A std::exception is logged and goes no further; the caller sees a normal return.
        LogErrore(0, 28, NumeroDi(e), QStringLiteral("Tavelo SetCodPeriferica"));
    }
}

void Tavelo::Chiudi()
{
    if (PortaTavelo* p = Propria()) {
        if (ElementoPorta* e = ElementoTavelo(p->Indice))
            e->Ferma();
    }
}

void Tavelo::Tacita(qint16 CodPeriferica) { TacitaTavelo(CodPeriferica); }
void Tavelo::Resetta(qint16 CodPeriferica) { ResettaTavelo(CodPeriferica); }

void Tavelo::Escludi(qint16 CodPeriferica, const QString& azione, qint16 slot, qint16 linea, const QString& tipoPunto,
                     qint16 numero)
{
    EscludiTavelo(CodPeriferica, azione, slot, linea, tipoPunto, numero);
}

void Tavelo::Init() { InitTavelo(); }
void Tavelo::ShowDebug() { MostraFrmDebugTvl(); }
void Tavelo::Uscita() { g_uscitaTavelo = true; }
bool Tavelo::UscitaRichiesta() { return g_uscitaTavelo; }

} // namespace velkor
