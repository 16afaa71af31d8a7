// A port of the Tavelo driver on a pseudo-terminal with simulated units on
// its far end, driven tick by tick.
#pragma once

#include "common/registro_errori.h"
#include "drivers/tavelo/debug_tavelo.h"
#include "drivers/tavelo/gestione_tavelo.h"
#include "drivers/tavelo/tavelo.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/simulatore_tavelo.h"
#include "tests/support/testo_gtest.h"

#include <QThread>
#include <gtest/gtest.h>

namespace velkor::prova {

class TaveloProva : public CartellaProva {
protected:
    static constexpr qint16 kLink = 6;

    void SetUp() override
    {
        CartellaProva::SetUp();
        RilasciaTavelo();
        ASSERT_TRUE(pty.Valido());
        ScriviFile(QStringLiteral("porte.ini"), QStringLiteral("4=%1\n").arg(pty.PercorsoSlave()).toUtf8());
    }
    void TearDown() override
    {
        RilasciaTavelo();
        CartellaProva::TearDown();
    }

    // One port on COM 4 with unit "aab" of CodPer 7 (module "M12" in slot 2)
    // and unit "aac" of CodPer 8, opened; the test ticks.
    void Prepara()
    {
        driver.Add(4, kLink);
        qint16 tick = 0;
        ASSERT_TRUE(driver.Apri(tick));
        ElementoTavelo(driver.IdxTavelo())->Tick.SetInterval(0);
        driver.SetCodPeriferica(QStringLiteral("aab"), 7);
        const QStringList moduli {QString(), QStringLiteral("M12"), QString(), QString(), QString(), QString(), QString()};
        for (int s = 1; s <= 7; ++s)
            driver.SetSlotCodEprom(QStringLiteral("aab"), static_cast<qint16>(s), moduli[s - 1]);
        driver.SetCodPeriferica(QStringLiteral("aac"), 8);
        unita.AggiungiUnita(QStringLiteral("aab"), moduli);
        unita.AggiungiUnita(QStringLiteral("aac"), QStringList(7));
    }
    PortaTavelo& Porta() { return PorteTavelo()[driver.IdxTavelo()]; }

    void Giro()
    {
        TimerTavelo(driver.IdxTavelo());
        const bool inviato = Porta().Stato == StatoTavelo::Attesa && Porta().Ticks == 0;
        const qsizetype prima = unita.Richieste().size();
        unita.Passo();
        if (!inviato)
            return;
        for (int w = 0; w < 400 && unita.Richieste().size() == prima; ++w) {
            QThread::usleep(250);
            unita.Passo();
        }
        PortaSeriale& porta = ElementoTavelo(driver.IdxTavelo())->Comunicazione;
        try {
            for (int w = 0; w < 40 && porta.InBufferCount() == 0; ++w)
                QThread::usleep(250);
        } catch (const std::exception&) {
        }
    }
    void Giri(int n)
    {
        for (int i = 0; i < n; ++i)
            Giro();
    }
    void Richieste(int quante)
    {
        const qsizetype fine = unita.Richieste().size() + quante;
        for (int i = 0; i < 5000 && unita.Richieste().size() < fine; ++i)
            Giro();
        for (int i = 0; i < 40 && Porta().Stato == StatoTavelo::Attesa && Porta().Ticks < 5; ++i)
            Giro();
    }
    QStringList Testi()
    {
        QStringList t;
        for (QString s = driver.GetCePc(kLink); !s.isEmpty(); s = driver.GetCePc(kLink))
            t << s;
        return t;
    }

    Pty pty;
    SimulatoreTavelo unita {pty};
    Tavelo driver;
};

} // namespace velkor::prova
