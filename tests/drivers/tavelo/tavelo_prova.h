// A port of the Tavelo driver on a pseudo-terminal with simulated units on
// its far end, driven tick by tick.
#pragma once

#include "common/registro_errori.h"
#include "drivers/tavelo/debug_tavelo.h"
#include "drivers/tavelo/gestione_tavelo.h"
#include "drivers/tavelo/tavelo.h"
#include "tests/drivers/driver_prova.h"
#include "tests/support/simulatore_tavelo.h"
#include "tests/support/testo_gtest.h"

#include <gtest/gtest.h>

namespace velkor::prova {

struct TrattiTavelo {
    using Driver = Tavelo;
    using Simulatore = SimulatoreTavelo;
    static constexpr int kCom = 4;
    static constexpr qint16 kLink = 6;
    static constexpr auto kAttesa = StatoTavelo::Attesa;
    static void Rilascia() { RilasciaTavelo(); }
    static qint16 Idx(const Tavelo& d) { return d.IdxTavelo(); }
    static PortaTavelo& Porta(qint16 idx) { return PorteTavelo()[idx]; }
    static ElementoPorta* Elemento(qint16 idx) { return ElementoTavelo(idx); }
    static void Timer(qint16 idx) { TimerTavelo(idx); }
    static qsizetype Arrivati(const SimulatoreTavelo& s) { return s.Richieste().size(); }
};

class TaveloProva : public DriverProva<TrattiTavelo> {
protected:
    // One port on COM 4 with unit "aab" of CodPer 7 (module "M12" in slot 2)
    // and unit "aac" of CodPer 8, opened; the test ticks.
    void Prepara()
    {
        ApriPorta();
        driver.SetCodPeriferica(QStringLiteral("aab"), 7);
        const QStringList moduli {QString(), QStringLiteral("M12"), QString(), QString(), QString(), QString(), QString()};
        for (int s = 1; s <= 7; ++s)
            driver.SetSlotCodEprom(QStringLiteral("aab"), static_cast<qint16>(s), moduli[s - 1]);
        driver.SetCodPeriferica(QStringLiteral("aac"), 8);
        unita.AggiungiUnita(QStringLiteral("aab"), moduli);
        unita.AggiungiUnita(QStringLiteral("aac"), QStringList(7));
    }

    // A unit may be silent on its own: the answer is waited for only a short
    // while, whether or not the request reached the units.
    void Giro() override
    {
        const bool inviato = Scatto();
        PassoLontano(inviato);
        if (inviato)
            AttendiRisposta(40);
    }
    void Richieste(int quante)
    {
        FinoAgliArrivi(quante);
        for (int i = 0; i < 40 && Porta().Stato == StatoTavelo::Attesa && Porta().Ticks < 5; ++i)
            Giro();
    }

    SimulatoreTavelo& unita = lontano;
};

} // namespace velkor::prova
