// A port of a receiver or panel-bus driver on a pseudo-terminal with the
// driver's simulated far end on it, driven tick by tick. `Tratti` names the
// driver's own pieces: its component (Driver) and simulated far end
// (Simulatore), the COM port and link of the test, the port state awaiting
// an answer, and its port table's functions (Rilascia, Idx, Porta, Elemento,
// Timer, Arrivati).
#pragma once

#include "common/componenti/porta_driver.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/pty.h"

#include <QThread>
#include <exception>
#include <utility>
#include <gtest/gtest.h>

namespace velkor::prova {

template <class Tratti>
class DriverProva : public CartellaProva {
protected:
    using Driver = typename Tratti::Driver;
    using Simulatore = typename Tratti::Simulatore;
    static constexpr qint16 kLink = Tratti::kLink;

    void SetUp() override
    {
        CartellaProva::SetUp();
        Tratti::Rilascia();
        ASSERT_TRUE(pty.Valido());
        ScriviFile(QStringLiteral("porte.ini"),
                   QStringLiteral("%1=%2\n").arg(Tratti::kCom).arg(pty.PercorsoSlave()).toUtf8());
    }
    void TearDown() override
    {
        Tratti::Rilascia();
        CartellaProva::TearDown();
    }

    // The port of link kLink on COM kCom added and opened; the test ticks.
    void ApriPorta()
    {
        driver.Add(Tratti::kCom, kLink);
        qint16 tick = 0;
        ASSERT_TRUE(driver.Apri(tick));
        Tratti::Elemento(Tratti::Idx(driver))->Tick.SetInterval(0);
    }
    auto& Porta() { return Tratti::Porta(Tratti::Idx(driver)); }

    // One tick of the port, the far end answering (each driver's own Giro).
    virtual void Giro() = 0;
    void Giri(int n)
    {
        for (int i = 0; i < n; ++i)
            Giro();
    }

    // The port's timer once; true when that tick wrote a message (the port
    // waits for its answer and has counted no tick yet).
    bool Scatto()
    {
        Tratti::Timer(Tratti::Idx(driver));
        return Porta().Stato == Tratti::kAttesa && Porta().Ticks == 0;
    }
    // The far end stepped once. Bytes cross a pseudo-terminal a little later
    // than they are written: when `inviato`, a message written in this tick
    // is waited for at the far end. True when it has arrived there.
    bool PassoLontano(bool inviato)
    {
        const qsizetype prima = Tratti::Arrivati(lontano);
        lontano.Passo();
        if (!inviato)
            return false;
        for (int w = 0; w < 400 && Tratti::Arrivati(lontano) == prima; ++w) {
            QThread::usleep(250);
            lontano.Passo();
        }
        return Tratti::Arrivati(lontano) != prima;
    }
    // Waits up to `attese` quarter milliseconds for the far end's answer at
    // the port, so that no tick counts towards a resend while bytes are on
    // the way.
    void AttendiRisposta(int attese)
    {
        PortaSeriale& porta = Tratti::Elemento(Tratti::Idx(driver))->Comunicazione;
        try {
            for (int w = 0; w < attese && porta.InBufferCount() == 0; ++w)
                QThread::usleep(250);
        } catch (const std::exception&) {
        }
    }
    // Ticks until the far end has had `quanti` more messages (at most 5000).
    void FinoAgliArrivi(int quanti)
    {
        const qsizetype fine = Tratti::Arrivati(lontano) + quanti;
        for (int i = 0; i < 5000 && Tratti::Arrivati(lontano) < fine; ++i)
            Giro();
    }

    // The texts the driver has for the console, taken in order.
    QStringList Testi()
    {
        QStringList t;
        for (QString s = driver.GetCePc(kLink); !s.isEmpty(); s = driver.GetCePc(kLink))
            t << s;
        return t;
    }

    Pty pty;
    Simulatore lontano {pty};
    Driver driver;
};

} // namespace velkor::prova
