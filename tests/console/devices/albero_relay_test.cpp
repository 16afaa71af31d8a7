/*
 * Drives the points of a relay card with events and restores and reads the outcome from the card's
 * output register. RegistraRelay brings the tree up to date after a point changes, so no test
 * builds it directly. AttivaSuEvento then finds the point by key and switches its output, with
 * DisAuto and the point's other entries deciding whether a restore turns it off.
 */
#include "console/devices/albero_relay.h"

#include "console/events/pesca_evento.h"
#include "tests/console/devices/prova_relay.h"

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

class AlberoRelayTest : public ProvaRelay {
protected:
    // Panel 7 (type 1, sectors 1 and 2) bound to slot 1; card id 4 (24 points) in Relay.MDB, started.
    void SetUp() override
    {
        ProvaRelay::SetUp();
        Centrale(7, 1, {1, 2}, 1, [](TPeriferica&) {});
        m_s2 = KeySettore(7, 2);
        // The row must exist before CaricaRelay reads it. The card with id 4 then sits at index 1,
        // which is the number the relay calls below take.
        SeminaRelay({Fenlo(4, 1, "&H300", 5, 0)});
        CaricaRelay();
        // Drops the calls made while starting the card, so an empty list later means that no event
        // reached it.
        m_io->SvuotaChiamate();
    }

    // Point `punto` of the card saved as the editor saves it: enabled, with
    // one entry (12, 7, 2, 0) and that restore flag.
    static void SalvaPunto(qint16 punto, qint16 disAuto)
    {
        TRelay lavoro;
        GetRelay(1, punto, lavoro);
        lavoro.abilitato = -1;
        lavoro.DisAuto = disAuto;
        lavoro.NumAuto = static_cast<qint16>(lavoro.Auto.Aggiungi(Entrata(12, 7, 2, 0)));
        CopiaRelay(gSchedeRelay[1].Relays[punto], lavoro);
        RegistraRelay(1, punto);
    }

    // Point 1 is bit 0 and point 2 is bit 1, so both on read 0x03 and point 2 alone 0x02.
    quint8 Uscite() const { return m_io->Registro(1, 0, 0); }

    qint16 m_s2 = 0;
};

TEST_F(AlberoRelayTest, UnPuntoSalvatoScattaAlProssimoEventoESiSpegneSoloConDisAuto)
{
    SalvaPunto(1, -1);
    SalvaPunto(2, 0);
    EXPECT_EQ(NumNodiTreeRelay(), 2);

    gKeys[m_s2].StatoEventi[12] = -1;
    AttivaSuEvento(m_s2, 12, QStringLiteral("N"), 0);
    EXPECT_EQ(Uscite(), 0x03);

    // The restore: point 1 (DisAuto) goes off, point 2 stays on.
    gKeys[m_s2].StatoEventi[12] = 0;
    AttivaSuEvento(m_s2, 12, QStringLiteral("R"), 0);
    EXPECT_EQ(Uscite(), 0x02);
}

TEST_F(AlberoRelayTest, UnRipristinoConUnAltraEntrataAncoraAttivaLasciaAcceso)
{
    SalvaPunto(1, -1);
    TRelay& r = gSchedeRelay[1].Relays[1];
    r.NumAuto = static_cast<qint16>(r.Auto.Aggiungi(Entrata(12, 7, 1, 0)));
    RegistraRelay(1, 1);
    const qint16 s1 = KeySettore(7, 1);

    gKeys[m_s2].StatoEventi[12] = -1;
    AttivaSuEvento(m_s2, 12, QStringLiteral("N"), 0);
    gKeys[s1].StatoEventi[12] = -1;
    gKeys[m_s2].StatoEventi[12] = 0;
    AttivaSuEvento(m_s2, 12, QStringLiteral("R"), 0);
    EXPECT_EQ(Uscite(), 0x01);
    gKeys[s1].StatoEventi[12] = 0;
    AttivaSuEvento(s1, 12, QStringLiteral("R"), 0);
    EXPECT_EQ(Uscite(), 0x00);
}

TEST_F(AlberoRelayTest, UnPuntoDisabilitatoNonEntraNellAlbero)
{
    SalvaPunto(1, -1);
    gSchedeRelay[1].Relays[1].abilitato = 0;
    RegistraRelay(1, 1);
    EXPECT_EQ(NumNodiTreeRelay(), 0);
    gKeys[m_s2].StatoEventi[12] = -1;
    AttivaSuEvento(m_s2, 12, QStringLiteral("N"), 0);
    EXPECT_EQ(Uscite(), 0x00);
    EXPECT_TRUE(m_io->Chiamate().isEmpty());
}

} // namespace
} // namespace velkor::prova
