// A port of the panel-bus driver on a pseudo-terminal with the simulated
// panel on its far end, driven tick by tick.
#pragma once

#include "common/platform/porte_ini.h"
#include "common/registro_errori.h"
#include "drivers/orbex/debug_orbex.h"
#include "drivers/orbex/gestione_orbex.h"
#include "drivers/orbex/orbex.h"
#include "tests/drivers/driver_prova.h"
#include "tests/support/simulatore_orbex.h"
#include "tests/support/testo_gtest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace velkor::prova {

// Bytes from their values.
inline QByteArray Byte(std::initializer_list<int> v)
{
    QByteArray b;
    for (const int x : v)
        b.append(static_cast<char>(x));
    return b;
}

struct TrattiOrbex {
    using Driver = Orbex;
    using Simulatore = SimulatoreOrbex;
    static constexpr int kCom = 7;
    static constexpr qint16 kLink = 3;
    static constexpr auto kAttesa = StatoOrbex::Attesa;
    static void Rilascia() { RilasciaOrbex(); }
    static qint16 Idx(const Orbex& d) { return d.IdxOrbex(); }
    static PortaOrbex& Porta(qint16 idx) { return PorteOrbex()[idx]; }
    static ElementoPorta* Elemento(qint16 idx) { return ElementoOrbex(idx); }
    static void Timer(qint16 idx) { TimerOrbex(idx); }
    static qsizetype Arrivati(const SimulatoreOrbex& s) { return s.Richieste().size(); }
};

class OrbexProva : public DriverProva<TrattiOrbex> {
protected:
    static constexpr qint16 kCodPer = 12;

    // One port on COM 7 with the panel of CodPer 12 at address 17, opened.
    void Prepara(qint16 codPer = kCodPer)
    {
        ApriPorta();
        driver.SetCodPeriferica(17, codPer);
    }
    CentraleOrbex& Centrale() { return Porta().Corrente(); }

    // One tick of the port, the panel answering: a request written in this
    // tick is waited for at the panel, and the panel's answer at the port
    // unless the panel is silent or the request did not reach it.
    void Giro() override
    {
        if (PassoLontano(Scatto()) && !m_silenzioso)
            AttendiRisposta(400);
    }
    void Silenzioso(bool s)
    {
        m_silenzioso = s;
        pannello.SetSilenzioso(s);
    }
    // Ticks until the panel has received `quante` more requests; then, unless
    // the panel is silent, until the answer to the last one is dispatched.
    void Richieste(int quante)
    {
        FinoAgliArrivi(quante);
        for (int i = 0; !m_silenzioso && i < 200 && Porta().Stato == StatoOrbex::Attesa; ++i)
            Giro();
        Giro();
    }

    SimulatoreOrbex& pannello = lontano;
    bool m_silenzioso = false;
};

} // namespace velkor::prova
