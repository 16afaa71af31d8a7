/*
 * Checks what a command sent to a unit turns into on each of three roads: a call on a driver
 * component, a text to the server behind a MON link, or a text to a panel on a TCP slot. The road
 * depends on the link the unit is bound to, so the fixtures build links, bind units to them and
 * hand back the keys that the tests pass to the senders. The driver doubles append to one shared
 * list, which also shows that the network roads call no driver. The network fixtures build on the
 * driver one and use loopback peers, which must be connected before anything is sent.
 */
#include "console/protocols/famiglie/comandi_famiglie.h"

#include "common/collegamento_rete.h"
#include "console/devices/operatori.h"
#include "console/protocols/osp/richieste_centrale.h"
#include "tests/console/links/collegamenti_prova.h"
#include "tests/support/rete_prova.h"

namespace velkor {
namespace {

// The list is a function-local static, built at first use and shared by the three doubles, so
// calls of different drivers stay in the order they were made. It outlives a single test, which is
// why the fixture empties it on the way in and on the way out.
QStringList& Chiamate()
{
    static QStringList chiamate;
    return chiamate;
}

// Driver components that note every command call.
class TaveloComandi : public prova::TaveloFinto {
public:
    void Tacita(qint16 cod) override { Chiamate() << QStringLiteral("Tacita(%1)").arg(cod); }
    void Resetta(qint16 cod) override { Chiamate() << QStringLiteral("Resetta(%1)").arg(cod); }
    void Escludi(qint16 cod, const QString& azione, qint16 slot, qint16 linea, const QString& tipo, qint16 n) override
    {
        Chiamate() << QStringLiteral("Escludi(%1,%2,%3,%4,%5,%6)").arg(cod).arg(azione).arg(slot).arg(linea).arg(tipo).arg(n);
    }
};
class BriskoComandi : public prova::BriskoFinto {
public:
    void Comanda(qint16 cod, qint16 codice, qint16 p1, qint16 p2) override
    {
        // The driver's name in front tells this Comanda from the Orbex one in the shared list.
        Chiamate() << QStringLiteral("Brisko.Comanda(%1,%2,%3,%4)").arg(cod).arg(codice).arg(p1).arg(p2);
    }
};
class OrbexComandi : public prova::OrbexFinto {
public:
    void Comanda(qint16 cod, qint16 comando, qint16 parametro) override
    {
        Chiamate() << QStringLiteral("Orbex.Comanda(%1,%2,%3)").arg(cod).arg(comando).arg(parametro);
    }
};

class ComandiFamiglieTest : public prova::CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        Chiamate().clear();
        // The doubles are registered under the class names of the families before the drivers are
        // created, so that the senders' calls end up in Chiamate().
        RegistroComponenti::Registra(kClasseTavelo, [] { return std::make_unique<TaveloComandi>(); });
        RegistroComponenti::Registra(kClasseBrisko, [] { return std::make_unique<BriskoComandi>(); });
        RegistroComponenti::Registra(kClasseOrbex, [] { return std::make_unique<OrbexComandi>(); });
        CreaDriverTavelo();
        CreaDriverBrisko();
        CreaDriverOrbex();
    }

    void TearDown() override
    {
        Chiamate().clear();
        CollegamentiProva::TearDown();
    }

    // A unit of code `cod` and type `tipo` alone on a new link of type `tipoLink`.
    qint16 Unita(const QString& tipoLink, qint16 cod, qint16 tipo, std::initializer_list<int> settori = {})
    {
        // Each unit gets a link of its own, so slot 1 is free every time and the three families
        // can live side by side in one test.
        const qint16 link = NuovoLink(tipoLink, 1);
        auto rec = Periferica(cod, tipo, settori);
        Lega(*rec, link, 1);
        // gNumKeys is read right after Lega, when it is the key of the unit just bound; binding
        // another unit in between would give that one's key.
        return gNumKeys;
    }
};

TEST_F(ComandiFamiglieTest, LeChiamateDeiDriverSeguonoLaTabellaDellaFamiglia)
{
    const qint16 tavelo = Unita(TipoLink::TVL, 23, 5);
    const qint16 brisko = Unita(TipoLink::BRK, 31, 11);
    const qint16 orbex = Unita(TipoLink::OBX, 45, 7, {2});
    struct Caso {
        std::function<void()> invia;
        QStringList attese;
    };
    const QList<Caso> casi = {
        {[&] { InviaComandoTavelo(tavelo, 12, 0, false, {}, 0); }, {"Tacita(23)"}},
        {[&] { InviaComandoTavelo(tavelo, 13, 0, false, {}, 0); }, {"Resetta(23)"}},
        {[&] { InviaComandoTavelo(tavelo, 26, 13205, false, {}, 0); }, {"Escludi(23,N,3,1,Z,5)"}},
        {[&] { InviaComandoTavelo(tavelo, 17, 12005, false, {}, 0); }, {"Escludi(23,Y,2,1,S,5)"}},
        {[&] { InviaComandoTavelo(tavelo, 18, 11105, false, {}, 0); }, {"Escludi(23,Q,1,1,M,5)"}},
        {[&] { InviaComandoTavelo(tavelo, 40, 0, false, {}, 0); }, {}},
        {[&] { InviaComandoBrisko(brisko, 54, 305, 1207, 5, false, {}, 0); }, {"Brisko.Comanda(31,82,0,0)"}},
        {[&] { InviaComandoBrisko(brisko, 53, 305, 1207, 5, false, {}, 0); }, {"Brisko.Comanda(31,81,1207,5)"}},
        {[&] { InviaComandoBrisko(brisko, 64, 305, 1207, 5, false, {}, 0); }, {"Brisko.Comanda(31,251,5,0)"}},
        {[&] { InviaComandoBrisko(brisko, 50, 305, 1207, 5, false, {}, 0); }, {}},
        {[&] { InviaComandoOrbex(orbex, 3, 45, false, {}, 0); }, {"Orbex.Comanda(45,3,2)"}},
        {[&] { InviaComandoOrbex(orbex, 9, 45, false, {}, 0); }, {"Orbex.Comanda(45,9,45)"}},
    };
    for (const Caso& c : casi) {
        // Emptying the list before each send ties the comparison to that one command. For Tavelo
        // 40 and Brisko 50 the expected list is empty, so any driver call fails the case.
        Chiamate().clear();
        c.invia();
        EXPECT_EQ(Chiamate(), c.attese);
    }
}

const QString kChiave = QStringLiteral("K3y!r3te");
const QString kLocale = QStringLiteral("127.0.0.1");

// The network library ticked by the tests, on workstation 1/4.
class ComandiInReteTest : public ComandiFamiglieTest {
protected:
    void SetUp() override
    {
        ComandiFamiglieTest::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        // These two numbers come back in the texts for the server, as the 01 and 04 after the
        // operator code.
        gPostazione.ServId = 1;
        gPostazione.NumTerminale = 4;
    }
    void TearDown() override
    {
        // The links go before the network is reset, because they hold shared pointers to network
        // objects.
        ResetCollegamenti();
        ResetRete();
        ComandiFamiglieTest::TearDown();
    }
};

// A "MON" link whose network object is connected over loopback to a server's
// TER slot: what the senders write there is what the server reads.
class ComandiAlServerTest : public ComandiInReteTest {
protected:
    void SetUp() override
    {
        ComandiInReteTest::SetUp();
        const int portaServer = prova::PortaLibera();
        const int portaTerminale = prova::PortaLibera();
        m_server = std::make_shared<CollegamentoRete>();
        // The two Init calls take the same two ports in opposite order, so that each end sends to
        // the port on which the other listens.
        m_server->Init(TipoLink::TER, portaTerminale, portaServer, kLocale, 99, 1, 4, 1, 0, 0, kChiave);
        m_link = NuovoLink(TipoLink::MON, 4);
        gCollegamenti[m_link].OggettoRete = std::make_shared<CollegamentoRete>();
        gCollegamenti[m_link].OggettoRete->Init(TipoLink::MON, portaServer, portaTerminale, kLocale, m_link, 1, 0, 1, 0,
                                                0, kChiave);
        // Both ends have to report the connection before a text is sent. A fatal failure in SetUp
        // also keeps the test body from running.
        ASSERT_TRUE(prova::AttendiConTick(
            [&] { return m_server->Connesso() && gCollegamenti[m_link].OggettoRete->Connesso(); }));
        // Differs from the 9999 that the test passes to the senders, so the texts show which of
        // the two codes was used.
        OperatoreServer(m_link).CodOperatore = QStringLiteral("0042");
    }

    void TearDown() override
    {
        m_server.reset();
        ResetOperatori();
        ComandiInReteTest::TearDown();
    }

    // A unit of server `ServId` on slot `slot` of the MON link.
    qint16 UnitaServer(qint16 slot, qint16 ServId, qint16 cod, qint16 tipo, std::initializer_list<int> settori = {})
    {
        auto rec = Periferica(cod, tipo, settori);
        // The server number is part of each text, so units of servers 1, 2 and 3 can share this
        // one link and still be told apart.
        rec->ServId = ServId;
        Lega(*rec, m_link, slot);
        return gNumKeys;
    }

    // Gathers texts until at least n have come. Each pass drains the queue, so an extra text that
    // arrives with the others is returned too; when the wait runs out, the short list goes back
    // and the caller's comparison fails.
    QStringList Ricevuti(int n)
    {
        QStringList testi;
        prova::AttendiConTick([&] {
            while (m_server->DatiPresenti())
                testi << m_server->Ricevi();
            return testi.size() >= n;
        });
        return testi;
    }

    std::shared_ptr<CollegamentoRete> m_server;
    qint16 m_link = 0;
};

TEST_F(ComandiAlServerTest, IComandiArrivanoAlServerComeTesti)
{
    const qint16 generale = UnitaServer(1, 3, 7, 1, {2});
    const qint16 tavelo = UnitaServer(2, 1, 23, 5);
    const qint16 brisko = UnitaServer(3, 2, 31, 11);
    const qint16 orbex = UnitaServer(4, 2, 45, 7, {2});
    InviaComandoZona(generale, 6, 45, false, {}, 0);
    InviaComandoTavelo(tavelo, 12, 0, true, QStringLiteral("9999"), 101);
    InviaComandoBrisko(brisko, 60, 305, 1207, 5, false, {}, 0);
    InviaComandoOrbex(orbex, 3, 45, true, QStringLiteral("9999"), 7);
    InviaTestoCentrale(generale, 66, 5, 2, 3, QStringLiteral("0042"), 101);
    // Fields have a fixed width and are padded with zeros. C030072060450 is server 03, unit 007,
    // sector 2, command 06, item 045 and 0 for no code. In the Brisko text 305 comes after 1207
    // and 005, as 00305. In the H and G texts the flag is 1, and the operator, the workstation and
    // the last argument follow: 101 becomes 0101 and 7 becomes 0007.
    EXPECT_EQ(Ricevuti(5), (QStringList{QStringLiteral("C030072060450"),
                                        // the code is that of the operator logged in on the server
                                        QStringLiteral("H0102312000001" "0042" "01" "04" "0101"),
                                        QStringLiteral("A02031601207005003050"),
                                        QStringLiteral("G0204502030451" "0042" "01" "04" "0007"),
                                        QStringLiteral("T03007066005002003" "0042" "0101")}));
    // Nothing reached a driver.
    EXPECT_TRUE(Chiamate().isEmpty());
}

// Panels reached through the slots of a panel link of the TCP family: each
// slot's network object is connected over loopback to a peer that stands for
// the panel, and what the senders write there is what the panel reads.
class ComandiAiPannelliTest : public ComandiInReteTest {
protected:
    void TearDown() override
    {
        m_pannelli.clear();
        ComandiInReteTest::TearDown();
    }

    // A panel of code `cod` and type `tipo` on slot 1 of a new link of type
    // `tipoLink`, its slot connected to the panel's peer; the unit's key.
    qint16 Pannello(const QString& tipoLink, qint16 cod, qint16 tipo, std::initializer_list<int> settori = {})
    {
        const int portaPannello = prova::PortaLibera();
        const int portaConsole = prova::PortaLibera();
        auto pannello = std::make_shared<CollegamentoRete>();
        pannello->Init(TipoLink::TER, portaConsole, portaPannello, kLocale, 99, 1, 4, 1, 0, 0, kChiave);
        const qint16 link = NuovoLink(tipoLink, 1);
        auto slot = std::make_shared<CollegamentoRete>();
        slot->Init(tipoLink, portaPannello, portaConsole, kLocale, link, 1, 0, 1, 0, 0, kChiave);
        // Here the network object belongs to slot 1, not to the link as a whole as it does for
        // MON.
        gCollegamenti[link].Schedini[1].OggettoRete = slot;
        // EXPECT_TRUE and not ASSERT_TRUE, because the fatal form returns without a value and does
        // not compile in a function that returns a key.
        EXPECT_TRUE(prova::AttendiConTick([&] { return pannello->Connesso() && slot->Connesso(); }));
        Lega(*Periferica(cod, tipo, settori), link, 1);
        // The list keeps the peer alive after the return, and its order is that of the calls: the
        // first panel made is m_pannelli[0].
        m_pannelli.push_back(pannello);
        return gNumKeys;
    }

    QStringList Letti(const std::shared_ptr<CollegamentoRete>& pannello, int n)
    {
        QStringList testi;
        prova::AttendiConTick([&] {
            while (pannello->DatiPresenti())
                testi << pannello->Ricevi();
            return testi.size() >= n;
        });
        return testi;
    }

    std::vector<std::shared_ptr<CollegamentoRete>> m_pannelli;
};

TEST_F(ComandiAiPannelliTest, ITestiDeiPannelliArrivanoAlloSlotDelPannello)
{
    const qint16 tavelo = Pannello(TipoLink::TTV, 23, 5);
    TPeriferica& p = PerifericaKey(tavelo);
    p.NumSlot = 3;
    clearslot(3, p.Slot[3]);
    // The HX texts name the slot by its CodEprom, so slot 3 gets one before the commands are sent.
    p.Slot[3].CodEprom = QStringLiteral("ic");
    const qint16 brisko = Pannello(TipoLink::TBS, 31, 11);
    const qint16 orbex = Pannello(TipoLink::TOB, 45, 7, {2});

    InviaComandoTavelo(tavelo, 12, 0, false, {}, 0);
    InviaComandoTavelo(tavelo, 13, 0, false, {}, 0);
    // Line 2 of slot 3, sensor 7 of module 1: excluded, then read.
    InviaComandoTavelo(tavelo, 16, 23007, false, {}, 0);
    InviaComandoTavelo(tavelo, 18, 23007, false, {}, 0);
    InviaComandoTavelo(tavelo, 50, 0, false, {}, 0); // no text for it
    InviaComandoTavelo(tavelo, 27, 23212, false, {}, 0);
    EXPECT_EQ(Letti(m_pannelli[0], 5), (QStringList{QStringLiteral("HT023"), QStringLiteral("HR023"),
                                                    QStringLiteral("HX(ic7SNS2007)XZ"), QStringLiteral("HX(ic6AQ2007)XZ"),
                                                    QStringLiteral("HX(ic7SYZ2012)XZ")}));

    InviaComandoBrisko(brisko, 62, 204, 700, 4, false, {}, 0);
    // HA, unit 031, command 062, then 0700 and 004. The argument 204 does not appear, although the
    // text for the server carries its counterpart.
    EXPECT_EQ(Letti(m_pannelli[1], 1), QStringList{QStringLiteral("HA0310620700004")});

    // Arming commands carry the sector, the others the item.
    InviaComandoOrbex(orbex, 3, 45, false, {}, 0);
    // Item 16 differs from both the sector, 2, and the unit code, 45, so the 016 in the text can
    // have come only from the item.
    InviaComandoOrbex(orbex, 9, 16, false, {}, 0);
    EXPECT_EQ(Letti(m_pannelli[2], 2), (QStringList{QStringLiteral("G04503002"), QStringLiteral("G04509016")}));
    EXPECT_TRUE(Chiamate().isEmpty()) << "no driver is reached";
}

} // namespace
} // namespace velkor
