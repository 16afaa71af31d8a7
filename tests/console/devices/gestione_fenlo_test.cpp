/*
 * Checks the relay card logic: where a point sits on a card, switching it on and off, pulses,
 * blinking, reading the outputs back and the start-up of the cards. Calls to the card library are
 * recorded: Chiamate() returns those made since it was last asked, and m_io gives the byte held by
 * a channel. No test waits for a timer; the Tick functions are called by hand. Relay settings go
 * into gSchedeRelay before InitFenlo, and points are switched after it.
 */
#include "console/devices/gestione_fenlo.h"

#include "tests/console/devices/prova_relay.h"

#include <gtest/gtest.h>
#include <map>

namespace velkor::prova {
namespace {

using GestioneFenloTest = ProvaRelay;

TEST(AritmeticaFenlo, PortaGruppoBitECanaleDiUnPunto)
{
    struct Caso {
        qint16 punto, porta, gruppo, bit;
        qint32 canale;
    };
    // A port has 24 points in three groups of 8, and the channel is port * 256 + group. For point
    // 100, 99 / 24 gives port 4 with 3 left over, so group 0, bit 3 and channel 1024. For point
    // 144, 143 gives port 5 with 23 left over, so group 2, bit 7 and channel 1282.
    const Caso casi[] = {
        {1, 0, 0, 0, 0},     {8, 0, 0, 7, 0},     {9, 0, 1, 0, 1},       {17, 0, 2, 0, 2},
        {24, 0, 2, 7, 2},    {25, 1, 0, 0, 256},  {48, 1, 2, 7, 258},    {100, 4, 0, 3, 1024},
        {144, 5, 2, 7, 1282},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(PortaPuntoFenlo(c.punto), c.porta) << c.punto;
        EXPECT_EQ(GruppoPuntoFenlo(c.punto), c.gruppo) << c.punto;
        EXPECT_EQ(BitPuntoFenlo(c.punto), c.bit) << c.punto;
        EXPECT_EQ(CanalePuntoFenlo(c.punto), c.canale) << c.punto;
        // And back: bit b counts from 1.
        EXPECT_EQ(IndicePuntoFenlo(c.porta, c.gruppo, static_cast<qint16>(c.bit + 1)), c.punto);
    }
    // Ports per card model: 1, 2 and 6 ports of 24 points make cards of 24, 48 and 144 points.
    // Model 4 has no ports.
    EXPECT_EQ(PorteSchedaFenlo(1), 1);
    EXPECT_EQ(PorteSchedaFenlo(2), 2);
    EXPECT_EQ(PorteSchedaFenlo(3), 6);
    EXPECT_EQ(PorteSchedaFenlo(4), 0);
    // The address is text in hexadecimal after &H or &h; digits that are not hexadecimal give 0.
    EXPECT_EQ(IndirizzoFenlo(QStringLiteral("&H300")), 0x300);
    EXPECT_EQ(IndirizzoFenlo(QStringLiteral("&hFFF")), 0xFFF);
    EXPECT_EQ(IndirizzoFenlo(QStringLiteral("&HZZ")), 0);
}

TEST_F(GestioneFenloTest, UnPuntoFissoAccesoDueVolteScriveUnaVoltaSola)
{
    const qint16 c = Scheda(1, 1, QStringLiteral("&H300"), 0);
    InitFenlo();
    // Throws away the start-up calls, so the next list holds only those of the switch-on.
    Chiamate();
    AccendiPuntoFenlo(c, 24);
    // Point 24 is bit 7 of channel 2. The byte is read back first and 128 is added to it, which is
    // how the other seven points keep their state.
    EXPECT_EQ(Chiamate(), (QStringList{"W_7124_Read_Back(2)", "W_7124_DO(2,128)"}));
    AccendiPuntoFenlo(c, 24);
    // The bit is already set in the byte read back, so no write follows.
    EXPECT_EQ(Chiamate(), QStringList{"W_7124_Read_Back(2)"});
    // The other points of the group keep their state.
    AccendiPuntoFenlo(c, 17);
    // Point 17 is bit 0 of the same channel: 0x80 + 0x01 = 0x81. Switching 24 off then takes away
    // 0x80 alone.
    EXPECT_EQ(m_io->Registro(1, 0, 2), 0x81);
    SpegniPuntoFenlo(c, 24);
    EXPECT_EQ(m_io->Registro(1, 0, 2), 0x01);
    // With neither TLed nor BLed set the point is steady and needs no timer.
    EXPECT_FALSE(TimFenloAttivo(c));
    EXPECT_FALSE(TimBlinkAttivo(c));
}

TEST_F(GestioneFenloTest, PuntiDi48E144PuntiSuiLoroCanali)
{
    const qint16 c48 = Scheda(1, 2, QStringLiteral("&H300"), 1);
    const qint16 c144 = Scheda(2, 3, QStringLiteral("&H310"), 2);
    InitFenlo();
    Chiamate();
    AccendiPuntoFenlo(c48, 25);
    AccendiPuntoFenlo(c144, 144);
    // Each model has its own family of calls. Point 25 is the first bit of port 1, channel 256
    // with value 1; point 144 is the last bit of port 5, channel 1282 with value 128.
    EXPECT_EQ(Chiamate(), (QStringList{"W_48DIO_Set_Card(1)", "W_48DIO_Read_Back(256)", "W_48DIO_DO(256,1)",
                                       "W_7122_Set_Card(2)", "W_7122_Read_Back(1282)", "W_7122_DO(1282,128)"}));
}

TEST_F(GestioneFenloTest, ImpulsiDiSLedSecondi)
{
    const qint16 c = Scheda(1, 1, QStringLiteral("&H300"), 0);
    // TLed -1 makes the point a pulse, and SLed is its length in ticks.
    for (auto [punto, sled] : {std::pair{1, 10}, std::pair{2, 3}, std::pair{3, 0}}) {
        gSchedeRelay[c].Relays[punto].TLed = -1;
        gSchedeRelay[c].Relays[punto].SLed = sled;
    }
    InitFenlo();
    AccendiPuntoFenlo(c, 1);
    AccendiPuntoFenlo(c, 2);
    AccendiPuntoFenlo(c, 3);
    EXPECT_TRUE(TimFenloAttivo(c));
    EXPECT_EQ(m_io->Registro(1, 0, 0), 0x07);
    // SLed 0 ends at the first tick, SLed 3 at the third, SLed 10 at the tenth.
    const std::map<int, quint8> attesi = {{1, 0x03}, {2, 0x03}, {3, 0x01}, {9, 0x01}, {10, 0x00}};
    // The points are bits 0, 1 and 2, so 0x07 loses bit 2 at tick 1, bit 1 at tick 3 and bit 0 at
    // tick 10.
    for (int tick = 1; tick <= 10; ++tick) {
        TickTimFenlo(c);
        if (attesi.count(tick))
            EXPECT_EQ(m_io->Registro(1, 0, 0), attesi.at(tick)) << tick;
        // The timer stops itself in the same tick that ends the last pulse.
        EXPECT_EQ(TimFenloAttivo(c), tick < 10) << tick;
    }
    // The count is back at 0, so another pulse on this point would start from the beginning.
    EXPECT_EQ(gSchedeRelay[c].Relays[1].Tick, 0);
}

TEST_F(GestioneFenloTest, UnPuntoFissoNonToccatoDalTimerDegliImpulsi)
{
    const qint16 c = Scheda(1, 1, QStringLiteral("&H300"), 0);
    gSchedeRelay[c].Relays[1].TLed = -1;
    gSchedeRelay[c].Relays[1].SLed = 2;
    // A steady point whose stored pulse length is below 0.
    gSchedeRelay[c].Relays[2].SLed = -1;
    InitFenlo();
    AccendiPuntoFenlo(c, 1);
    AccendiPuntoFenlo(c, 2);
    // Point 1 keeps the pulse timer running. A length of -1 would already be over at this tick,
    // but point 2 has no TLed and must be passed over.
    TickTimFenlo(c);
    EXPECT_EQ(m_io->Registro(1, 0, 0), 0x03);
}

TEST_F(GestioneFenloTest, LampeggioInFaseESpegnimento)
{
    const qint16 c = Scheda(1, 1, QStringLiteral("&H300"), 0);
    gSchedeRelay[c].Relays[1].BLed = -1;
    gSchedeRelay[c].Relays[2].BLed = -1;
    InitFenlo();
    AccendiPuntoFenlo(c, 1);
    AccendiPuntoFenlo(c, 2);
    EXPECT_TRUE(TimBlinkAttivo(c));
    // The two points share one phase for the card, so they light and go out together whatever the
    // moment each was switched on.
    TickTimBlink(c); // phase on
    EXPECT_EQ(m_io->Registro(1, 0, 0), 0x03);
    TickTimBlink(c); // phase off
    EXPECT_EQ(m_io->Registro(1, 0, 0), 0x00);
    TickTimBlink(c);
    EXPECT_EQ(m_io->Registro(1, 0, 0), 0x03);
    SpegniPuntoFenlo(c, 1);
    // These two ticks are an off phase and an on phase; only point 2 comes back, leaving 0x02.
    TickTimBlink(c);
    TickTimBlink(c);
    EXPECT_EQ(m_io->Registro(1, 0, 0), 0x02);
    SpegniPuntoFenlo(c, 2);
    // Switching off the last blinking point does not stop the timer at once. The next tick clears
    // the register and then stops it.
    EXPECT_TRUE(TimBlinkAttivo(c));
    TickTimBlink(c);
    EXPECT_EQ(m_io->Registro(1, 0, 0), 0x00);
    EXPECT_FALSE(TimBlinkAttivo(c));
}

TEST_F(GestioneFenloTest, ConDueSchedeOgniScritturaSelezionaLaSua)
{
    const qint16 a = Scheda(1, 1, QStringLiteral("&H300"), 0);
    const qint16 b = Scheda(2, 1, QStringLiteral("&H310"), 1);
    InitFenlo();
    Chiamate();
    AccendiPuntoFenlo(a, 1);
    AccendiPuntoFenlo(b, 1);
    AccendiPuntoFenlo(b, 2);
    AccendiPuntoFenlo(a, 2);
    // A card is selected only when it differs from the last one used. The first write to a needs
    // it because start-up ended on b, the second write to b does not, and the return to a does.
    EXPECT_EQ(Chiamate(), (QStringList{"W_7124_Set_Card(0)", "W_7124_Read_Back(0)", "W_7124_DO(0,1)",
                                       "W_7124_Set_Card(1)", "W_7124_Read_Back(0)", "W_7124_DO(0,1)",
                                       "W_7124_Read_Back(0)", "W_7124_DO(0,3)",
                                       "W_7124_Set_Card(0)", "W_7124_Read_Back(0)", "W_7124_DO(0,3)"}));
    EXPECT_EQ(m_io->Registro(1, 0, 0), 0x03);
    EXPECT_EQ(m_io->Registro(1, 1, 0), 0x03);
}

TEST_F(GestioneFenloTest, UnaSchedaSiInizializzaSoloQuandoCambiaIndirizzo)
{
    const qint16 c = Scheda(1, 1, QStringLiteral("&H300"), 3, 7);
    EXPECT_EQ(InitSchedaFenlo(c, QStringLiteral("&H300")), 0);
    // The arguments are the card number, the address as a decimal number (&H300 is 768) and the
    // last value given to Scheda.
    EXPECT_EQ(Chiamate(), QStringList{"W_7124_Initial(3,768,7)"});
    InitSchedaFenlo(c, QStringLiteral("&H300"));
    // The address is the same as last time, so the card is not initialised again.
    EXPECT_TRUE(Chiamate().isEmpty());
    InitSchedaFenlo(c, QStringLiteral("&H320"));
    EXPECT_EQ(Chiamate(), QStringList{"W_7124_Initial(3,800,7)"});
}

TEST_F(GestioneFenloTest, GliIngressiSiRileggonoOgniSecondo)
{
    const qint16 c = Scheda(1, 2, QStringLiteral("&H300"), 0);
    InitFenlo();
    EXPECT_TRUE(TimInputAttivo(c));
    // The field changes two outputs of the card.
    m_io->ImpostaRegistro(2, 0, 257, 0x81);
    Chiamate();
    TickTimInput(c);
    // One read for each group of 8: two ports of three groups make six channels.
    EXPECT_EQ(Chiamate(), (QStringList{"W_48DIO_Read_Back(0)", "W_48DIO_Read_Back(1)", "W_48DIO_Read_Back(2)",
                                       "W_48DIO_Read_Back(256)", "W_48DIO_Read_Back(257)", "W_48DIO_Read_Back(258)"}));
    // 0x81 on channel 257 is bits 0 and 7 of port 1, group 1: 24 + 8 + 1 = 33 and 24 + 8 + 8 = 40.
    // A set bit is stored as -1.
    for (int n = 1; n <= 48; ++n)
        EXPECT_EQ(gSchedeRelay[c].Relays[n].Ingresso, (n == 33 || n == 40) ? -1 : 0) << n;
}

TEST_F(GestioneFenloTest, AvvioDiOgniScheda)
{
    Scheda(1, 1, QStringLiteral("&H300"), 0, 5);
    Scheda(2, 4, QStringLiteral("&H310"), 1, 5); // a model without points: no call
    Scheda(3, 2, QStringLiteral("&H320"), 2, 9);
    InitFenlo();
    // Every group of a card is written with 255 and then with 0, the whole card on before any of
    // it goes off.
    EXPECT_EQ(Chiamate(),
              (QStringList{"W_7124_Initial(0,768,5)", "W_7124_Set_Card(0)", "W_7124_DO(0,255)", "W_7124_DO(1,255)",
                           "W_7124_DO(2,255)", "W_7124_DO(0,0)", "W_7124_DO(1,0)", "W_7124_DO(2,0)",
                           "W_48DIO_Initial(2,800,9)", "W_48DIO_Set_Card(2)", "W_48DIO_DO(0,255)", "W_48DIO_DO(1,255)",
                           "W_48DIO_DO(2,255)", "W_48DIO_DO(256,255)", "W_48DIO_DO(257,255)", "W_48DIO_DO(258,255)",
                           "W_48DIO_DO(0,0)", "W_48DIO_DO(1,0)", "W_48DIO_DO(2,0)", "W_48DIO_DO(256,0)",
                           "W_48DIO_DO(257,0)", "W_48DIO_DO(258,0)"}));
    // The input timer also starts for card 2, which has no points to read.
    for (qint16 c = 1; c <= 3; ++c) {
        EXPECT_TRUE(TimInputAttivo(c)) << c;
        EXPECT_FALSE(TimFenloAttivo(c)) << c;
    }
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(GestioneFenloTest, SenzaImpulsoDAvvioLeUsciteSiAzzeranoSoltanto)
{
    // ImpulsoAvvio=0 leaves out the writes of 255 but keeps those of 0. The file has to be there
    // before InitFenlo runs.
    ScriviFile(QStringLiteral("impostazioni.ini"), "[Relay]\nImpulsoAvvio=0\n");
    Scheda(1, 1, QStringLiteral("&H300"), 0, 5);
    InitFenlo();
    EXPECT_EQ(Chiamate(), (QStringList{"W_7124_Initial(0,768,5)", "W_7124_Set_Card(0)", "W_7124_DO(0,0)",
                                       "W_7124_DO(1,0)", "W_7124_DO(2,0)"}));
}

TEST_F(GestioneFenloTest, LaTracciaDelleSchedeVaNelRegistro)
{
    ScriviFile(QStringLiteral("impostazioni.ini"), "[Relay]\nTracciaSchedeIO=1\nImpulsoAvvio=0\n");
    const qint16 c = Scheda(1, 1, QStringLiteral("&H300"), 0, 5);
    InitFenlo();
    // Point 3 is bit 2, so the byte is 4, shown below as 00000100 with the highest bit first.
    AccendiPuntoFenlo(c, 3);
    EXPECT_TRUE(LogContiene({"I/O card: W_7124_DO(0,4)"}));
    // The read-backs of every second are not traced.
    EXPECT_FALSE(LogContiene({"Read_Back"}));
    // Channels 1 and 2 are at 0 and do not appear in the description.
    EXPECT_EQ(DescriviSchedeIO(), QStringLiteral("7124 card 0: 0=00000100"));
    // Reading the settings again without the trace key keeps the trace from staying on for the
    // tests that follow.
    ScriviFile(QStringLiteral("impostazioni.ini"), "[Relay]\n");
    LeggiImpostazioniSchedeIO();
}

} // namespace
} // namespace velkor::prova
