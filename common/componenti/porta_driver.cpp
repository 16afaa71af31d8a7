/*
 * Opens and stops the serial port and timer of a driver's port, keeps these pairs by index and
 * thins out repeated error lines. A timer interval other than 0 stands for an open port:
 * ApriElementoPorta tests it before touching the device, and Ferma sets it back to 0.
 */
#include "common/componenti/porta_driver.h"

#include "common/errore.h"
#include "common/registro_errori.h"

namespace velkor {

void ElementoPorta::Ferma()
{
    // Outside the test of the port, because after a failed opening the timer runs while the port
    // is closed.
    Tick.SetInterval(0);
    if (Comunicazione.PortOpen()) {
        Comunicazione.Chiudi();
        Comunicazione.SetDTREnable(false);
    }
}

bool ApriElementoPorta(ElementoPorta& e, int intervallo)
{
    try {
        // With the timer running, the call answers true and ignores a different `intervallo`;
        // Ferma must come first to change it.
        if (e.Tick.Interval() == 0) {
            e.Tick.SetInterval(intervallo);
            if (e.Comunicazione.PortOpen())
                e.Comunicazione.Chiudi();
            e.Comunicazione.Apri();
        }
    } catch (const std::exception& ex) {
        LogErrore(0, 28, NumeroDi(ex), QStringLiteral(" COM %1").arg(e.Comunicazione.CommPort()));
        // A port that did not open has no running timer: no step runs on it,
        // and the next Apri tries the device again instead of taking the
        // timer for an open port.
        e.Ferma();
        return false;
    }
    return true;
}

ElementoPorta& ElementiPorte::Carica(int n)
{
    // A new index gets a null pointer here, filled just below; Elemento uses find, so asking adds
    // nothing.
    std::unique_ptr<ElementoPorta>& e = m_elementi[n];
    if (!e)
        e = std::make_unique<ElementoPorta>(m_testoLog);
    return *e;
}

ElementoPorta* ElementiPorte::Elemento(int n)
{
    const auto it = m_elementi.find(n);
    return it == m_elementi.end() ? nullptr : it->second.get();
}

void ElementiPorte::FermaTutti()
{
    for (auto& [n, e] : m_elementi)
        e->Ferma();
}

void LogRipetuto::Registra(qint16 a, qint16 b, int numeroErrore, const QString& testo)
{
    // Of 250 failures, numbers 1, 101 and 201 are logged.
    ++m_volte;
    if (m_volte == 1)
        LogErrore(a, b, numeroErrore, testo);
    else if (m_volte % 100 == 1)
        LogErrore(a, b, numeroErrore, QStringLiteral("%1 (%2 times)").arg(testo).arg(m_volte));
}

void LogRipetutoPerTipo::Registra(const QString& tipo, qint16 a, qint16 b, int numeroErrore, const QString& testo)
{
    m_tipi[tipo].Registra(a, b, numeroErrore, testo);
}

int LogRipetutoPerTipo::Volte(const QString& tipo) const
{
    const auto it = m_tipi.find(tipo);
    return it == m_tipi.end() ? 0 : it->second.Volte();
}

int LogRipetutoPerTipo::Volte() const
{
    int volte = 0;
    for (const auto& [tipo, log] : m_tipi)
        volte += log.Volte();
    return volte;
}

} // namespace velkor
