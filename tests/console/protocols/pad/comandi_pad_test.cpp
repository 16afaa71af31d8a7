/*
 * Checks the text that a PAD link queues for a panel, from the raw command body to its printable
 * form. The fixture builds a link with one bound panel. Each test then issues a request and drains
 * that device's ring to compare what was queued. Loading the polled-device list already queues a
 * message of its own, so the tests that look at commands empty the ring first.
 */
#include "console/protocols/pad/comandi_pad.h"

#include "console/protocols/osp/richieste_centrale.h"
#include "tests/console/links/ricevuti_prova.h"

namespace velkor::prova {
namespace {

class ComandiPADTest : public RicevutiProva {
protected:
    // A PAD link whose slot 1 carries a panel of that type with those
    // sectors and access code 1234, with its polled-device list.
    static qint16 LinkPAD(qint16 tipo, std::initializer_list<int> settori = {})
    {
        const qint16 link = NuovoLink("PAD", 1);
        // The panel is bound before the link state is set up and the polled list loaded, so that
        // its slot becomes device 1, whose ring Inviati reads.
        Lega(*Periferica(7, tipo, settori, "1234"), link, 1);
        InitStatoLink();
        LoadEnquireLista(link);
        return link;
    }

    // Everything waiting in the ring of the link's first device.
    static QStringList Inviati(qint16 link)
    {
        // Reading is destructive: the loop ends because each PrelevaBuffer lowers Conta, so a
        // second call returns only what was queued since.
        QStringList testi;
        BufferCircolare& ring = gStatoCollegamenti[link].Dispositivi[1].CodaDispositivo;
        while (ring.Conta > 0)
            testi << PrelevaBuffer(ring);
        return testi;
    }
};

TEST_F(ComandiPADTest, OgniValoreViaggiaSpostatoDiQuarantotto)
{
    // Builds a body from numeric values, since most of them are unprintable control characters.
    const auto corpo = [](std::initializer_list<int> valori) {
        QString c;
        for (int v : valori)
            c += QChar(v);
        return c;
    };
    // '@' is 64, and 64 + 48 = 112, which is 'p'; the digits 1 to 4 become '1' to '4'.
    EXPECT_EQ(CodificaPAD(corpo({1, 1, 2, 3, 4, '@'})), "11234p");
    // Values above 9 leave the digits: 10 becomes ':' (58) and 11 becomes ';' (59), while 0
    // becomes '0'.
    EXPECT_EQ(CodificaPAD(corpo({10, 11, 0})), ":;0");
}

TEST_F(ComandiPADTest, OgniDispositivoPADRiceveNovePuntoInterrogativo)
{
    const qint16 pad = LinkPAD(0);
    EXPECT_EQ(Inviati(pad), QStringList{"9?"});
}

TEST_F(ComandiPADTest, IlCorpoDiOgniComando)
{
    struct Caso {
        const char* nome;
        qint16 tipo;
        int settore; // 0: the panel has no sectors
        std::function<void(qint16 key)> invia;
        QStringList attesi;
    };
    // Sectors go out one lower than their number, so sector 2 gives '1' and sector 3 gives '2'; a
    // panel without sectors sends '0'. The access code 1234 follows, then the command: "212342" is
    // sector 3, code 1234, command 2. With sectors, 35 and 71 need two bodies, the second being
    // sector and command, as in "1:" for 35. The value 25 travels as three digits, "025".
    const QList<Caso> casi{
        {"status, sector 2", 1, 2, [](qint16 k) { RichiediStato(k); }, {"11234p"}},
        {"6 zone 0, sectors", 1, 2, [](qint16 k) { ComandoPAD(k, 6, 0, "", 0); }, {"112346"}},
        {"6 zone 12, sectors", 1, 2, [](qint16 k) { ComandoPAD(k, 6, 12, "", 0); }, {"112"}},
        {"6 zone 123, type 2", 2, 2, [](qint16 k) { ComandoPAD(k, 6, 123, "", 0); }, {"1123"}},
        {"6 zone 12, no sectors", 0, 0, [](qint16 k) { ComandoPAD(k, 6, 12, "", 0); }, {"01234612"}},
        {"35, sectors", 1, 2, [](qint16 k) { RichiediZoneAperte(k); }, {"112346", "1:"}},
        {"35, no sectors", 0, 0, [](qint16 k) { ComandoPAD(k, 35, 0, "", 0); }, {"012346:"}},
        {"71, sectors", 1, 2, [](qint16 k) { ComandoPAD(k, 71, 0, "", 0); }, {"112346", "1;"}},
        {"71, no sectors", 0, 0, [](qint16 k) { ComandoPAD(k, 71, 0, "", 0); }, {"012346;"}},
        {"11 with 3", 1, 1, [](qint16 k) { ComandoPAD(k, 11, 3, "", 0); }, {"01234;73"}},
        {"31 with 25", 1, 1, [](qint16 k) { ComandoPAD(k, 31, 25, "", 0); }, {"01234;70251:00"}},
        {"32 with 25", 1, 1, [](qint16 k) { ComandoPAD(k, 32, 25, "", 0); }, {"01234;70250:00"}},
        {"any other", 1, 3, [](qint16 k) { InviaComandoZona(k, 2, 0, false, "", 0); }, {"212342"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        AzzeraTutto();
        const qint16 pad = c.settore > 0 ? LinkPAD(c.tipo, {c.settore}) : LinkPAD(c.tipo);
        const qint16 key = gCollegamenti[pad].Schedini[1].KeySettore[c.settore];
        ASSERT_GT(key, 0);
        // Throws away what loading the polled list queued, so that only the command's own bodies
        // are compared.
        Inviati(pad);
        c.invia(key);
        EXPECT_EQ(Inviati(pad), c.attesi);
    }
}

TEST_F(ComandiPADTest, UnCorpoPerUnIndirizzoSenzaDispositivoVieneScartato)
{
    const qint16 pad = LinkPAD(0);
    Inviati(pad);
    // Only address 1 has a device here; a body for address 5 must reach no ring and leave a log
    // line naming the address.
    InviaPAD(pad, QString(QChar('@')), 5);
    EXPECT_TRUE(Inviati(pad).isEmpty());
    EXPECT_TRUE(LogContiene({"InviaPAD", "address 5"}));
}

} // namespace
} // namespace velkor::prova
