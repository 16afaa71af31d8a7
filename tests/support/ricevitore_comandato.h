// A receiver line whose alarms the test raises at the step of its sequence
// where it wants them, in place of the velkor_simulatore program, whose
// scenario plays them at its own hour (a test then waits for them). A thread
// of the test serves the line: the units answer the console's polls at once
// whatever the test's own thread is doing (an X tool that runs for a second),
// and a status the test sets is answered from the next poll on.
#pragma once

#include "tests/support/simulatore_ricevitore.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace velkor::prova {

class RicevitoreComandato {
public:
    RicevitoreComandato()
        : m_linea(m_pty)
    {
        if (m_pty.Valido())
            m_filo = std::thread([this] { Servi(); });
    }
    ~RicevitoreComandato()
    {
        m_fermo = true;
        if (m_filo.joinable())
            m_filo.join();
    }
    RicevitoreComandato(const RicevitoreComandato&) = delete;
    RicevitoreComandato& operator=(const RicevitoreComandato&) = delete;

    bool Valido() const { return m_pty.Valido(); }
    // The device the console opens as its COM port.
    const QString& Percorso() const { return m_pty.PercorsoSlave(); }

    // The status of sector `settore` of the unit at `indirizzo`, answered
    // from the next poll on.
    void ImpostaStato(int indirizzo, int settore, const StatoSettore& stato)
    {
        const std::lock_guard blocco(m_mutex);
        m_richieste.push_back({indirizzo, settore, stato});
    }

private:
    struct Richiesta {
        int indirizzo;
        int settore;
        StatoSettore stato;
    };

    void Servi()
    {
        while (!m_fermo) {
            std::vector<Richiesta> richieste;
            {
                const std::lock_guard blocco(m_mutex);
                richieste.swap(m_richieste);
            }
            for (const Richiesta& r : richieste)
                m_linea.ImpostaStato(r.indirizzo, r.settore, r.stato);
            m_linea.Servi(20);
        }
    }

    Pty m_pty;
    SimulatoreRicevitore m_linea;
    std::mutex m_mutex;
    std::vector<Richiesta> m_richieste;
    std::atomic<bool> m_fermo{false};
    std::thread m_filo;
};

} // namespace velkor::prova
