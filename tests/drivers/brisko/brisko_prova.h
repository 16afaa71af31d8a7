// A port of the Brisko driver on a pseudo-terminal with the simulated
// receiver on its far end, driven tick by tick.
#pragma once

#include "common/registro_errori.h"
#include "drivers/brisko/brisko.h"
#include "drivers/brisko/debug_brisko.h"
#include "drivers/brisko/gestione_brisko.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/simulatore_brisko.h"
#include "tests/support/testo_gtest.h"

#include <QThread>
#include <utility>
#include <gtest/gtest.h>

namespace velkor::prova {

class BriskoProva : public CartellaProva {
protected:
    static constexpr qint16 kLink = 4;
    static constexpr qint16 kCodPer = 7;

    void SetUp() override
    {
        CartellaProva::SetUp();
        RilasciaBrisko();
        ASSERT_TRUE(pty.Valido());
        ScriviFile(QStringLiteral("porte.ini"), QStringLiteral("5=%1\n").arg(pty.PercorsoSlave()).toUtf8());
    }
    void TearDown() override
    {
        RilasciaBrisko();
        CartellaProva::TearDown();
    }

    // One port on COM 5 serving CodPer 7, opened; the test ticks.
    void Prepara()
    {
        driver.Add(5, kLink);
        qint16 tick = 0;
        ASSERT_TRUE(driver.Apri(tick));
        ElementoBrisko(driver.IdxBrisko())->Tick.SetInterval(0);
        driver.SetCodPeriferica(kCodPer);
    }
    PortaBrisko& Porta() { return PorteBrisko()[driver.IdxBrisko()]; }

    // One tick, the receiver answering. A message written in this tick is
    // waited for at the receiver, and the receiver's answer at the port, so
    // that no tick counts towards a resend while bytes are on the way.
    void Giro()
    {
        TimerBrisko(driver.IdxBrisko());
        const bool inviato = Porta().Stato == StatoBrisko::Attesa && Porta().Ticks == 0;
        if (inviato && !m_rumore.isEmpty())
            ricevitore.Rumore(std::exchange(m_rumore, QByteArray()));
        const qsizetype prima = ricevitore.Ricevuti().size();
        ricevitore.Passo();
        if (!inviato)
            return;
        for (int w = 0; w < 400 && ricevitore.Ricevuti().size() == prima; ++w) {
            QThread::usleep(250);
            ricevitore.Passo();
        }
        if (m_silenzioso)
            return;
        PortaSeriale& porta = ElementoBrisko(driver.IdxBrisko())->Comunicazione;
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
    // Ticks until the receiver has had `quanti` more messages and their
    // answer is handled.
    void Messaggi(int quanti)
    {
        const qsizetype fine = ricevitore.Ricevuti().size() + quanti;
        for (int i = 0; i < 5000 && ricevitore.Ricevuti().size() < fine; ++i)
            Giro();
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
    QStringList Testi()
    {
        QStringList t;
        for (QString s = driver.GetCePc(kLink); !s.isEmpty(); s = driver.GetCePc(kLink))
            t << s;
        return t;
    }

    Pty pty;
    SimulatoreBrisko ricevitore {pty};
    Brisko driver;
    bool m_silenzioso = false;
    QByteArray m_rumore;
};

} // namespace velkor::prova
