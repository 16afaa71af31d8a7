// The link engine on a line counted in steps, with the simulated panel on its
// far end: when it answers the address poll, how a command goes out and is
// acknowledged or sent again, status messages, and the silent panel.
#include "drivers/diretto/motore_diretto.h"
#include "tests/support/simulatore_diretto.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

class MotoreDiretto : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearDiretto(porta, 1);
        contesto.Interpreta = [this](int s, int, int b, int a, int, int, int, int) { messaggi.append({s, b, a}); };
        contesto.Debug = [this](const QString& r) { righe << r; };
        linea.Apri();
    }
    void Passi(int n)
    {
        for (int i = 0; i < n; ++i)
            PassoLinea(porta, linea, contesto);
    }
    // Steps until `fatto` holds, at most `n`; the step count taken.
    template <typename F>
    int PassiFinche(F fatto, int n)
    {
        int i = 0;
        for (; i < n && !fatto(); ++i)
            PassoLinea(porta, linea, contesto);
        return i;
    }
    // A status message of partition 1 read: the engine is idle at 41 with the
    // greeting entry queued.
    void PrimoMessaggio()
    {
        linea.InviaStato(1, 0, 0);
        PassiFinche([&] { return porta.StatoIC == 41; }, 100);
        ASSERT_EQ(porta.StatoIC, 41);
    }

    PortaDiretto porta;
    ContestoDiretto contesto;
    SimulatoreDiretto linea;
    QList<QList<int>> messaggi;
    QStringList righe;
};

TEST_F(MotoreDiretto, PrimaDelPrimoMessaggioNessunaRisposta)
{
    ASSERT_TRUE(AccodaComando(porta, QStringLiteral("\x02\x01") + QChar(0) + QChar(1) + QChar(12) + QChar(3)));
    Passi(5000);
    EXPECT_EQ(porta.StatoIC, 0);
    EXPECT_TRUE(linea.Scritti().isEmpty());
}

// The answer starts once DSR was true for more than Limite steps and then
// false for more than MinTick.
TEST_F(MotoreDiretto, LaRispostaAspettaLoStrobo)
{
    struct Caso {
        int alto;      // steps of DSR true
        int minTick;
        int attesa;    // steps after the falling edge before the answer; 0: none
    };
    const Caso casi[] = {{11, 2, 3}, {10, 2, 0}, {30, 2, 3}, {11, 3, 4}};
    for (const Caso& c : casi) {
        SetUp();
        contesto.MinTick = c.minTick;
        PrimoMessaggio();
        porta.CodaTastiera.clear();
        ASSERT_TRUE(AccodaComando(porta, QStringLiteral("\x02\x01") + QChar(0) + QChar(12) + QChar(3)));
        Passi(2); // the frame is prepared, then the strobe is watched
        ASSERT_EQ(porta.StatoIC, 42);
        const long inizio = linea.Passo() + 5;
        linea.SetDSR([=](long passo) { return passo >= inizio && passo < inizio + c.alto; });
        PassiFinche([&] { return linea.Passo() >= inizio + c.alto - 1; }, 1000);
        const long discesa = linea.Passo() + 1;
        const int passi = PassiFinche([&] { return porta.StatoIC == 43; }, 200);
        if (c.attesa == 0) {
            EXPECT_EQ(porta.StatoIC, 42) << c.alto << " " << c.minTick;
        } else {
            EXPECT_EQ(porta.StatoIC, 43) << c.alto << " " << c.minTick;
            EXPECT_EQ(linea.Passo() - discesa, c.attesa) << c.alto << " " << c.minTick << " " << passi;
        }
        linea = SimulatoreDiretto();
        messaggi.clear();
    }
}

TEST_F(MotoreDiretto, UnComandoArrivaERiscontrato)
{
    PrimoMessaggio();
    ASSERT_EQ(messaggi, (QList<QList<int>> {{1, 0, 0}}));
    // The console's command raises the allowance: the greeting goes first.
    ASSERT_TRUE(AccodaComando(porta, QStringLiteral("\x02\x01") + QChar(0) + QChar(1) + QChar(2) + QChar(3)
                                         + QChar(4) + QChar(12) + QChar(3)));
    PassiFinche([&] { return linea.Trame().size() == 2 && porta.StatoIC == 41 && porta.Fase == 0; }, 20000);
    ASSERT_EQ(linea.Trame().size(), 2);
    EXPECT_EQ(linea.Trame()[0], QByteArray("\xD0\x02\x0A\x24", 4));
    EXPECT_EQ(linea.Trame()[1].mid(1, 6), QByteArray("\x06\x01\x02\x03\x04\x0C", 6));
    EXPECT_EQ(linea.TrameAUnoStop(), 0);
    EXPECT_EQ(porta.SpeditoDopo[0], 2);
    EXPECT_EQ(porta.ComandiDaInviare, 0);
    EXPECT_TRUE(porta.CodaTastiera.empty());
    // Back to one stop bit after each frame.
    EXPECT_EQ(linea.Impostazioni().last(), kImpostazioniRicezione);
    EXPECT_TRUE(linea.Impostazioni().contains(kImpostazioniTrama));
    // The digits of the user code never reach the diagnostic lines.
    for (const QString& r : righe)
        EXPECT_FALSE(r.startsWith(QStringLiteral("Comando : ")) && r.contains(QStringLiteral("01 02 03 04")))
            << r.toStdString();
}

TEST_F(MotoreDiretto, TramaNonRiscontrataRipetutaAOgniStrobo)
{
    PrimoMessaggio();
    linea.SetRiscontro(SimulatoreDiretto::Riscontro::Sbagliato);
    ASSERT_TRUE(AccodaComando(porta, QStringLiteral("\x02\x01") + QChar(0) + QChar(12) + QChar(3)));
    PassiFinche([&] { return linea.Trame().size() >= 3; }, 60000);
    ASSERT_GE(linea.Trame().size(), 3);
    // The same frame, same sequence bits, every time.
    EXPECT_EQ(linea.Trame()[1], linea.Trame()[0]);
    EXPECT_EQ(linea.Trame()[2], linea.Trame()[0]);
    EXPECT_GE(porta.Tentativi, 3);
    EXPECT_GE(porta.Errori, 2);
    EXPECT_GE(porta.ErroriQ3, 2);
    EXPECT_EQ(porta.StatoComando == 3 || porta.StatoComando == 2, true);
    linea.SetRiscontro(SimulatoreDiretto::Riscontro::Giusto);
    PassiFinche([&] { return porta.StatoComando == 1; }, 60000);
    EXPECT_EQ(porta.StatoComando, 1);
}

TEST_F(MotoreDiretto, MessaggiSbagliatiEInterrottiScartati)
{
    PrimoMessaggio();
    QByteArray cattivo = SimulatoreDiretto::MessaggioStato(2, 1, 0);
    cattivo[7] = 5;
    linea.Invia(cattivo);
    Passi(50);
    EXPECT_EQ(porta.MessaggiScartati, 1);
    // A 247 inside a message starts it again.
    linea.Invia(SimulatoreDiretto::MessaggioStato(2, 1, 0).first(10) + SimulatoreDiretto::MessaggioStato(2, 1, 0));
    Passi(50);
    EXPECT_EQ(messaggi.last(), (QList<int> {2, 0, 1}));
    // Half a message, then silence: dropped after 400 steps.
    linea.Invia(SimulatoreDiretto::MessaggioStato(3, 1, 0).first(20));
    Passi(500);
    EXPECT_EQ(porta.MessaggiIncompleti, 1);
    EXPECT_EQ(porta.Fase, 0);
    EXPECT_EQ(messaggi.size(), 2);
}

TEST_F(MotoreDiretto, PannelloMutoRiapreLaPorta)
{
    PrimoMessaggio();
    const int aperture = linea.Aperture();
    Passi(kPassoRiapertura - 1);
    EXPECT_EQ(linea.Aperture(), aperture);
    Passi(60);
    EXPECT_EQ(linea.Aperture(), aperture + 1);
    EXPECT_EQ(linea.Impostazioni().last(), kImpostazioniRicezione);
    EXPECT_TRUE(righe.contains(QStringLiteral("INTERRUZIONE COLLOQUIO")));
    EXPECT_EQ(porta.StatoIC, 41);
}

// A tick runs extra steps while the strobe is watched, at most 3000.
TEST_F(MotoreDiretto, UnTickInAttesaDelloStrobo)
{
    PrimoMessaggio();
    linea.SetDSR([](long) { return false; });
    ASSERT_TRUE(AccodaComando(porta, QStringLiteral("\x02\x01") + QChar(0) + QChar(12) + QChar(3)));
    Passi(2);
    ASSERT_EQ(porta.StatoIC, 42);
    const long prima = linea.Passo();
    EXPECT_EQ(TickDiretto(porta, linea, contesto), 0);
    EXPECT_EQ(linea.Passo() - prima, 1 + kPassiExtraStrobo);
}

} // namespace
} // namespace velkor::prova
