/*
 * Opens, closes and feeds one direct serial port, with the ports, timers and lines kept in the
 * shared state behind Diretto(). Init gives the object its index m_idx; Apri fails without a port
 * at that index, and Chiudi and InviaComando then do nothing. The tick interval doubles as the
 * open mark: Apri sets it, Chiudi and a failed opening put it back to 0.
 */
#include "drivers/diretto/diretto.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/diretto/gestione_diretto.h"
#include "drivers/diretto/windows/frmdebugdir.h"

namespace velkor {

QString DirettoComunica::GetCePc()
{
    if (!Diretto().Porta(m_idx))
        return QString();
    IInterpretazioneEventi* interprete = InterpreteDiretto();
    const QString testo = interprete ? interprete->GetCePc() : QString();
    if (!testo.isEmpty())
        AddVoceDiretto(testo);
    return testo;
}

QVariant DirettoComunica::ProntoPerUscire()
{
    StatoDiretto& d = Diretto();
    for (int n = 1; n <= static_cast<int>(d.Porte.size()); ++n) {
        if (ElementoPorta* e = d.Elementi.Elemento(n))
            e->Ferma();
        if (auto it = d.Linee.find(n); it != d.Linee.end() && it->second && it->second->Aperta()) {
            // Each port has its own try, so that one failing line does not keep the others open.
            try {
                it->second->Chiudi();
                it->second->SetDTR(false);
            } catch (const std::exception&) {
            }
        }
    }
    ScaricaFrmDebugDir();
    return true;
}

bool DirettoComunica::Apri(qint16& tick)
{
    // Set before any exit, so the caller gets 1 even when the opening fails.
    tick = 1;
    PortaDiretto* p = Diretto().Porta(m_idx);
    if (!p) {
        // No panel was bound to the link's first slot: there is nothing to
        // serve, and the link is not working.
        LogErrore(0, 28, NumErrore::Generico, QStringLiteral("error Diretto: Apri without a panel"));
        return false;
    }
    ElementoPorta& e = Diretto().Elementi.Carica(m_idx);
    // A running timer means the port is already open: a repeated Apri succeeds without touching
    // the line.
    if (e.Tick.Interval() != 0)
        return true;
    try {
        e.Tick.SetInterval(kTickIntervalloDiretto);
        LineaDiretto& linea = LineaDi(m_idx);
        // An earlier attempt may have failed after the line opened, at SetDTR for instance.
        if (linea.Aperta())
            linea.Chiudi();
        linea.Apri();
        linea.SetDTR(true);
    } catch (const std::exception& ex) {
        LogErrore(0, 28, NumeroDi(ex), QStringLiteral(" COM %1").arg(e.Comunicazione.CommPort()));
        // Back to 0, or the next Apri would take the port for open and return true without trying.
        e.Tick.SetInterval(0);
        if (IInterpretazioneEventi* i = InterpreteDiretto())
            i->SetNonRisponde();
        return false;
    }
    return true;
}

void DirettoComunica::Chiudi()
{
    if (!Diretto().Porta(m_idx))
        return;
    Diretto().Elementi.Carica(m_idx).Tick.SetInterval(0);
    LineaDiretto& linea = LineaDi(m_idx);
    if (linea.Aperta()) {
        linea.Chiudi();
        linea.SetDTR(false);
    }
}

void DirettoComunica::Init(qint16 porta, qint16 ServId, qint16 CodPeriferica, qint16 sogliaRipetizioni,
                           qint16 tipoPeriferica, qint16 antirimbalzo)
{
    // A repeated Init keeps the port it has and ignores porta; only the interpreter is set up
    // again.
    if (!Diretto().Porta(m_idx))
        m_idx = static_cast<qint16>(AddDiretto(porta));
    if (IInterpretazioneEventi* i = InterpreteDiretto())
        i->Init(ServId, CodPeriferica, sogliaRipetizioni, tipoPeriferica, antirimbalzo);
}

void DirettoComunica::ShowDebug()
{
    MostraFrmDebugDir();
    Diretto().DebugAttivo = true;
}

void DirettoComunica::InviaComando(QString& comando)
{
    PortaDiretto* p = Diretto().Porta(m_idx);
    if (!p)
        return;
    QString errore;
    // A refusal without a reason text is passed over silently.
    if (!AccodaComando(*p, comando, &errore) && !errore.isEmpty())
        LogErrore(0, 0, NumErrore::Generico, QStringLiteral("error Diretto: InviaComando ") + errore);
}

void DirettoComunica::SetMinTick(qint16 minTick) { Diretto().MinTick = minTick; }

void RegistraComponenteDiretto()
{
    RegistroComponenti::Registra(kClasseDiretto, [] { return std::make_unique<DirettoComunica>(); });
}

} // namespace velkor
