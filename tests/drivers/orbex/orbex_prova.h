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

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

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

    // n ticks of the port, the panel answering after each.
    void Giri(int n)
    {
        for (int i = 0; i < n; ++i) {
            TimerOrbex(driver.IdxOrbex());
            pannello.Passo();
        }
    }
    // Ticks until the panel has received `quante` more requests; then, unless
    // the panel is silent, until the answer to the last one is dispatched.
    // Bytes cross a pseudo-terminal a little later than they are written: the
    // loops give them that moment.
    void Richieste(int quante, bool risposta = true)
    {
        const qsizetype fine = pannello.Richieste().size() + quante;
        for (int i = 0; i < 5000 && pannello.Richieste().size() < fine; ++i) {
            Giri(1);
            QThread::usleep(200);
        }
        for (int i = 0; risposta && i < 200 && Porta().Stato == StatoOrbex::Attesa; ++i) {
            QThread::usleep(200);
            Giri(1);
        }
        Giri(1);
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
};

} // namespace velkor::prova
