// A port of the Brisko driver on a pseudo-terminal with the simulated
// receiver on its far end, driven tick by tick.
#pragma once

#include "common/registro_errori.h"
#include "drivers/brisko/brisko.h"
#include "drivers/brisko/debug_brisko.h"
#include "drivers/brisko/gestione_brisko.h"
#include "tests/drivers/driver_prova.h"
#include "tests/support/simulatore_brisko.h"
#include "tests/support/testo_gtest.h"

#include <utility>
#include <gtest/gtest.h>

namespace velkor::prova {

struct TrattiBrisko {
    using Driver = Brisko;
    using Simulatore = SimulatoreBrisko;
    static constexpr int kCom = 5;
    static constexpr qint16 kLink = 4;
    static constexpr auto kAttesa = StatoBrisko::Attesa;
    static void Rilascia() { RilasciaBrisko(); }
    static qint16 Idx(const Brisko& d) { return d.IdxBrisko(); }
    static PortaBrisko& Porta(qint16 idx) { return PorteBrisko()[idx]; }
    static ElementoPorta* Elemento(qint16 idx) { return ElementoBrisko(idx); }
    static void Timer(qint16 idx) { TimerBrisko(idx); }
    static qsizetype Arrivati(const SimulatoreBrisko& s) { return s.Ricevuti().size(); }
};

class BriskoProva : public DriverProva<TrattiBrisko> {
protected:
    static constexpr qint16 kCodPer = 7;

    // One port on COM 5 serving CodPer 7, opened; the test ticks.
    void Prepara()
    {
        ApriPorta();
        driver.SetCodPeriferica(kCodPer);
    }

    // One tick, the receiver answering. A message written in this tick is
    // waited for at the receiver, and the receiver's answer at the port, so
    // that no tick counts towards a resend while bytes are on the way.
    void Giro() override
    {
        const bool inviato = Scatto();
        if (inviato && !m_rumore.isEmpty())
            ricevitore.Rumore(std::exchange(m_rumore, QByteArray()));
        PassoLontano(inviato);
        if (inviato && !m_silenzioso)
            AttendiRisposta(400);
    }
    // Ticks until the receiver has had `quanti` more messages and their
    // answer is handled.
    void Messaggi(int quanti)
    {
        FinoAgliArrivi(quanti);
        Giro();
    }
    // Opening done: INIT, STATUS, TIME, EVAL answered.
    void Apertura()
    {
        Messaggi(4);
        ASSERT_EQ(Porta().Stato, StatoBrisko::Inattivo);
    }
    // Bytes put on the line right after the next request, ahead of its answer.
    void RumorePrimaDellaRisposta(const QByteArray& rumore) { m_rumore = rumore; }
    void Silenzioso(bool s)
    {
        m_silenzioso = s;
        ricevitore.SetSilenzioso(s);
    }
    // The codes of the messages the receiver got, from `da` on.
    QList<int> Codici(qsizetype da = 0) const
    {
        QList<int> c;
        for (qsizetype i = da; i < ricevitore.Ricevuti().size(); ++i)
            c << ricevitore.Ricevuti()[i].codice;
        return c;
    }

    SimulatoreBrisko& ricevitore = lontano;
    bool m_silenzioso = false;
    QByteArray m_rumore;
};

} // namespace velkor::prova
