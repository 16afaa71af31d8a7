// A port of the panel-bus driver on a pseudo-terminal with the simulated
// panel on its far end, driven tick by tick.
#pragma once

#include "common/platform/porte_ini.h"
#include "common/registro_errori.h"
#include "drivers/orbex/debug_orbex.h"
#include "drivers/orbex/gestione_orbex.h"
#include "drivers/orbex/orbex.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/simulatore_orbex.h"
#include "tests/support/testo_gtest.h"

#include <QDir>
#include <QFile>
#include <QThread>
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

class OrbexProva : public CartellaProva {
protected:
    static constexpr qint16 kLink = 3;
    static constexpr qint16 kCodPer = 12;

    void SetUp() override
    {
        CartellaProva::SetUp();
        RilasciaOrbex();
        ASSERT_TRUE(pty.Valido());
        ScriviFile(QStringLiteral("porte.ini"), QStringLiteral("7=%1\n").arg(pty.PercorsoSlave()).toUtf8());
    }
    void TearDown() override
    {
        RilasciaOrbex();
        CartellaProva::TearDown();
    }

    // One port on COM 7 with the panel of CodPer 12 at address 17, opened.
    void Prepara(qint16 codPer = kCodPer)
    {
        driver.Add(7, kLink);
        qint16 tick = 0;
        ASSERT_TRUE(driver.Apri(tick));
        ElementoOrbex(driver.IdxOrbex())->Tick.SetInterval(0); // the test ticks
        driver.SetCodPeriferica(17, codPer);
    }
    PortaOrbex& Porta() { return PorteOrbex()[driver.IdxOrbex()]; }
    CentraleOrbex& Centrale() { return Porta().Corrente(); }

    // One tick of the port, the panel answering. Bytes cross a
    // pseudo-terminal a little later than they are written: a request written
    // in this tick is waited for at the panel, and the panel's answer at the
    // port, so that no tick counts towards a resend while bytes are on the way.
    void Giro()
    {
        TimerOrbex(driver.IdxOrbex());
        const bool inviata = Porta().Stato == StatoOrbex::Attesa && Porta().Ticks == 0;
        const qsizetype prima = pannello.Richieste().size();
        pannello.Passo();
        if (!inviata)
            return;
        for (int w = 0; w < 400 && pannello.Richieste().size() == prima; ++w) {
            QThread::usleep(250);
            pannello.Passo();
        }
        if (m_silenzioso || pannello.Richieste().size() == prima)
            return;
        PortaSeriale& porta = ElementoOrbex(driver.IdxOrbex())->Comunicazione;
        try {
            for (int w = 0; w < 400 && porta.InBufferCount() == 0; ++w)
                QThread::usleep(250);
        } catch (const std::exception&) {
        }
    }
    void Giri(int n)
    {
        for (int i = 0; i < n; ++i)
            Giro();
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
        const qsizetype fine = pannello.Richieste().size() + quante;
        for (int i = 0; i < 5000 && pannello.Richieste().size() < fine; ++i)
            Giro();
        for (int i = 0; !m_silenzioso && i < 200 && Porta().Stato == StatoOrbex::Attesa; ++i)
            Giro();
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
    SimulatoreOrbex pannello {pty};
    Orbex driver;
    bool m_silenzioso = false;
};

} // namespace velkor::prova
