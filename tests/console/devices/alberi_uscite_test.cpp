/*
 * Follows relays and remote controls from their stored entries to the command that reaches the
 * queue. A test fills the outputs of one or more panels, Costruisci builds the trees from those
 * tables, and AttivaSuEvento searches them with the keys of an event ("N") or a restore ("R").
 * Coda returns the queued commands as text and empties the queue, so consecutive checks see just
 * what was added in between. Outputs must be filled before Costruisci, whereas event flags in
 * gKeys and the reception list are consulted when a restore arrives and need no rebuild.
 */
#include "console/devices/alberi_uscite.h"

#include "console/events/chiamate_dispatcher.h"
#include "console/events/coda_eventi.h"
#include "console/events/pesca_evento.h"
#include "tests/console/devices/prova_uscite.h"

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

class AlberiUsciteTest : public ProvaUscite {
protected:
    void TearDown() override
    {
        // One test installs handlers that capture its local variables by reference. They must be
        // gone before the next test, or the dispatcher would call into destroyed objects.
        ResetChiamateDispatcher();
        ProvaUscite::TearDown();
    }

    // The owner and device of every node of the key, in chain order.
    static QStringList Catena(const AlberoAuto<TNodoAuto>& albero, const QString& chiave)
    {
        QStringList out;
        for (int i : albero.Cerca(chiave))
            out << QStringLiteral("%1/%2").arg(albero.Nodi()[i].Owner).arg(albero.Nodi()[i].Device);
        return out;
    }

    // Relay 5 of a type-8 panel 7 with the entry (12, 7, 2, 0), bound to slot 1.
    qint16 Rele5(qint16 disAuto, const std::function<void(TPeriferica&)>& altro = {})
    {
        return Centrale(7, 8, {2, 3}, 1, [&](TPeriferica& rec) {
            TRele& r = rec.Rele[5];
            r.abilitato = -1;
            r.DisAuto = disAuto;
            Aggiungi(r, Entrata(12, 7, 2, 0));
            // Runs last, so a test can add entries or turn off the panel's relays on top of this
            // setup. The check is needed because calling an empty std::function throws.
            if (altro)
                altro(rec);
        });
    }
};

// The dispatcher's searches for one record, as the keys it searches.
TEST_F(AlberiUsciteTest, LeChiaviCercatePerUnEventoEUnRipristino)
{
    const qint16 k = Centrale(7, 1, {1, 2}, 1, [](TPeriferica&) {});
    const qint16 s2 = KeySettore(7, 2);
    QStringList cercate;
    ChiamateDispatcherSet& h = ChiamateDispatcher();
    // A single tree claims to hold a node. Trees that answer 0 are not searched, so a key is
    // recorded once and not once per tree.
    h.NumNodiAlbero = [](AlberoAttivazioni a) { return a == AlberoAttivazioni::Telecomando ? 1 : 0; };
    h.CercaAlbero = [&](AlberoAttivazioni, qint16 t, qint16 p, qint16 s, qint16 z, qint16 on) {
        cercate << ChiaveAuto(t, p, s, z) + (on ? "+" : "-");
    };
    struct Caso {
        qint16 codice;
        const char* tipo;
        qint16 zona;
        QStringList chiavi;
    };
    // Searches go from the narrowest key to the widest: the zone, the sector with sensor 0, then
    // any peripheral. A restore adds the any-sensor key, which reaches outputs tied to other zones
    // of the sector. With zone 0 the zone search drops out, and a code without the zone flag
    // ignores the zone it was given, so 53 with zone 15 starts at 53.7.2.0.
    const Caso casi[] = {
        {11, "N", 15, {"11.7.2.15+", "11.7.2.0+", "11.0.0.0+"}},
        {11, "R", 15, {"11.7.2.15-", "11.7.2.*-", "11.7.2.0-", "11.0.0.0-"}},
        {11, "N", 0, {"11.7.2.0+", "11.0.0.0+"}},
        {11, "R", 0, {"11.7.2.*-", "11.7.2.0-", "11.0.0.0-"}},
        {53, "N", 15, {"53.7.2.0+", "53.0.0.0+"}}, // not a zone event
        {13, "N", 15, {}},                          // does not trigger activations
    };
    for (const Caso& c : casi) {
        cercate.clear();
        AttivaSuEvento(s2, c.codice, QString::fromLatin1(c.tipo), c.zona);
        EXPECT_EQ(cercate, c.chiavi) << c.codice << c.tipo << c.zona;
    }
    (void)k;
}

TEST_F(AlberiUsciteTest, LeCateneSeguonoPerifericaReleEdEntrata)
{
    auto stessa = [](TPeriferica& rec) {
        // Relay 9 is filled before relay 4 so that the expected order, 4 and then 9, can only come
        // from the relay number.
        for (int n : {9, 4}) {
            rec.Rele[n].abilitato = -1;
            Aggiungi(rec.Rele[n], Entrata(12, 0, 0, 0));
        }
        Aggiungi(rec.Rele[4], Entrata(12, 0, 0, -1)); // same key again
    };
    Centrale(7, 1, {1}, 1, stessa);
    Centrale(8, 1, {1}, 2, stessa);
    Costruisci();
    const qint16 p7 = gKeys[KeyDi(7)].Periferica;
    const qint16 p8 = gKeys[KeyDi(8)].Periferica;
    const QString a = QString::number(p7), b = QString::number(p8);
    EXPECT_EQ(Catena(gTreeRelePeriferica, ChiaveAuto(12, 0, 0, 0)),
              QStringList({a + "/4", a + "/4", a + "/9", b + "/4", b + "/4", b + "/9"}));
    EXPECT_EQ(gTreeRelePeriferica.NumNodi(), 6);
}

TEST_F(AlberiUsciteTest, SoloUsciteAbilitateDiPerifericheLegateDelServer)
{
    auto tutto = [](TPeriferica& rec) {
        rec.Rele[3].abilitato = -1;
        Aggiungi(rec.Rele[3], Entrata(12, 0, 0, 0));
        rec.Rele[4].abilitato = 0; // disabled: left out
        Aggiungi(rec.Rele[4], Entrata(12, 0, 0, 0));
        rec.ListaTelecomandi[2].abilitato = -1;
        Aggiungi(rec.ListaTelecomandi[2], Entrata(12, 0, 0, 0));
        rec.ListaTelecomandi[3].abilitato = 0;
        Aggiungi(rec.ListaTelecomandi[3], Entrata(12, 0, 0, 0));
    };
    Centrale(7, 1, {1}, 1, tutto);
    Centrale(8, 1, {1}, 2, [&](TPeriferica& rec) {
        tutto(rec);
        // Panel 8 has the same enabled outputs, but these two panel-wide switches keep its relays
        // and remote controls out of the trees.
        rec.AbilitaReleCentrale = 0;
        rec.Telecomandi = 0;
    });
    Costruisci();
    const QString p7 = QString::number(gKeys[KeyDi(7)].Periferica);
    EXPECT_EQ(Catena(gTreeRelePeriferica, ChiaveAuto(12, 0, 0, 0)), QStringList({p7 + "/3"}));
    EXPECT_EQ(Catena(gTreeTelecomandi, ChiaveAuto(12, 0, 0, 0)), QStringList({p7 + "/2"}));

    // Unbound, or of another server: no nodes.
    TPeriferica& rec7 = gListaPerOnLine[gKeys[KeyDi(7)].Periferica];
    // Panel 8 already contributes nothing, so unbinding panel 7 must leave the relay tree empty.
    rec7.IndiceDevice = 0;
    Costruisci();
    EXPECT_EQ(gTreeRelePeriferica.NumNodi(), 0);
    // The binding is restored first, so the empty tree that follows is due to the server number
    // alone.
    rec7.IndiceDevice = 1;
    rec7.ServId = 2;
    Costruisci();
    EXPECT_EQ(gTreeTelecomandi.NumNodi(), 0);
}

TEST_F(AlberiUsciteTest, SoloUnaConsoleAutonomaOUnServerCostruisceGliAlberi)
{
    const qint16 k = Rele5(-1, [](TPeriferica& rec) {
        rec.ListaTelecomandi[1].abilitato = -1;
        Aggiungi(rec.ListaTelecomandi[1], Entrata(12, 7, 2, 0));
    });
    const qint16 s2 = KeySettore(7, 2);
    ASSERT_GT(k, 0);
    // Roles 0 and 1 build the trees. At role 2 the nodes left by role 1 must disappear, so a
    // rebuild has to clear the trees even when it does not fill them.
    for (qint16 ruolo = 0; ruolo <= 4; ++ruolo) {
        gPostazione.tipoWKS = ruolo;
        Costruisci();
        const bool costruiti = ruolo <= 1;
        EXPECT_EQ(NumNodiAlbero(AlberoAttivazioni::RelePeriferica) > 0, costruiti) << ruolo;
        EXPECT_EQ(NumNodiAlbero(AlberoAttivazioni::Telecomando) > 0, costruiti) << ruolo;
        AttivaSuEvento(s2, 12, QStringLiteral("N"), 0);
        // The event fires relay 5 and remote control 1, hence two commands.
        EXPECT_EQ(Coda().size(), costruiti ? 2 : 0) << ruolo;
    }
    // The trees of the relay cards, cameras and tapes, with no device, answer no nodes.
    for (auto a : {AlberoAttivazioni::Relay, AlberoAttivazioni::VideoCamera, AlberoAttivazioni::VideoTape})
        EXPECT_EQ(NumNodiAlbero(a), 0);
}

TEST_F(AlberiUsciteTest, UnReleDiUnaCentraleTipo8)
{
    Rele5(-1, [](TPeriferica& rec) {
        // A second entry of relay 5, for sector 3.
        Aggiungi(rec.Rele[5], Entrata(12, 7, 3, 0));
    });
    Costruisci();
    const qint16 s2 = KeySettore(7, 2);
    const qint16 s3 = KeySettore(7, 3);
    const qint16 unita = KeyDi(7);

    // Event 12 on panel 7, sector 2: command 10 for relay 5.
    gKeys[s2].StatoEventi[12] = -1;
    AttivaSuEvento(s2, 12, QStringLiteral("N"), 0);
    EXPECT_EQ(Coda(), QStringList{ComandoOrbex(unita, 10, 5)});
    // The same event again switches it on again.
    AttivaSuEvento(s2, 12, QStringLiteral("N"), 0);
    EXPECT_EQ(Coda(), QStringList{ComandoOrbex(unita, 10, 5)});

    // Its restore while the entry for sector 3 still has its event: nothing.
    gKeys[s2].StatoEventi[12] = 0;
    // Raising a flag queues nothing by itself. It matters when the restore goes through the
    // relay's entries and finds sector 3 still active.
    gKeys[s3].StatoEventi[12] = -1;
    AttivaSuEvento(s2, 12, QStringLiteral("R"), 0);
    EXPECT_TRUE(Coda().isEmpty());
    // Once no entry has its event any more: command 11.
    gKeys[s3].StatoEventi[12] = 0;
    AttivaSuEvento(s2, 12, QStringLiteral("R"), 0);
    EXPECT_EQ(Coda(), QStringList{ComandoOrbex(unita, 11, 5)});
}

TEST_F(AlberiUsciteTest, SenzaDisAutoIlRipristinoNonSpegne)
{
    Rele5(0);
    Costruisci();
    // No event comes first, so a command in the queue could only be the restore's own.
    AttivaSuEvento(KeySettore(7, 2), 12, QStringLiteral("R"), 0);
    EXPECT_TRUE(Coda().isEmpty());
}

TEST_F(AlberiUsciteTest, UnReleConReleCentraleDisabilitatoNonScattaMai)
{
    // The switch is off before the build, so the relay gets no node and neither the event nor the
    // restore can find it.
    Rele5(-1, [](TPeriferica& rec) { rec.AbilitaReleCentrale = 0; });
    Costruisci();
    const qint16 s2 = KeySettore(7, 2);
    AttivaSuEvento(s2, 12, QStringLiteral("N"), 0);
    AttivaSuEvento(s2, 12, QStringLiteral("R"), 0);
    EXPECT_TRUE(Coda().isEmpty());
    // The entries stay stored.
    EXPECT_EQ(gListaPerOnLine[gKeys[s2].Periferica].Rele[5].NumAuto, 1);
}

TEST_F(AlberiUsciteTest, IlReleDiUnaCentraleQualsiasiUsaIComandi31E32)
{
    Centrale(7, 1, {2}, 1, [](TPeriferica& rec) {
        rec.Rele[2].abilitato = -1;
        rec.Rele[2].DisAuto = -1;
        Aggiungi(rec.Rele[2], Entrata(12, 7, 2, 0));
    });
    Costruisci();
    const qint16 s2 = KeySettore(7, 2);
    AttivaSuEvento(s2, 12, QStringLiteral("N"), 0);
    AttivaSuEvento(s2, 12, QStringLiteral("R"), 0);
    // A type 1 panel uses 31 for on and 32 for off, where type 8 uses 10 and 11. Flag 12 was never
    // raised, so the restore finds no active entry and switches the relay off.
    EXPECT_EQ(Coda(), QStringList({ComandoGenerale(KeyDi(7), 31, 2), ComandoGenerale(KeyDi(7), 32, 2)}));
}

TEST_F(AlberiUsciteTest, EntrateSimiliNonSiScatenanoAVicenda)
{
    for (const CoppiaCollisione& c : kCoppieCollisione) {
        // Panel 7 is created again for each pair, so the keys and lists of the previous one must
        // go first.
        ResetChiavi();
        ResetListePeriferiche();
        Centrale(7, 1, {1}, 1, [&](TPeriferica& rec) {
            rec.Rele[1].abilitato = -1;
            Aggiungi(rec.Rele[1], c.a);
            rec.Rele[2].abilitato = -1;
            Aggiungi(rec.Rele[2], c.b);
        });
        Costruisci();
        const qint16 unita = KeyDi(7);
        for (const auto& [e, rele] : {std::pair{c.a, 1}, std::pair{c.b, 2}}) {
            // The tree is searched directly with the entry's own values, which need not name panel
            // 7. A key shared by the pair would queue the commands of both relays instead of one.
            CercaRelePeriferica(e.TipoEvento, e.CodPeriferica, e.Settore, e.NumSensore, -1);
            EXPECT_EQ(Coda(), QStringList{ComandoGenerale(unita, 31, rele)}) << e.TipoEvento << "/" << e.CodPeriferica;
        }
    }
}

TEST_F(AlberiUsciteTest, UnTelecomandoAutomaticoEDiTipo4)
{
    Centrale(7, 1, {2}, 1, [](TPeriferica& rec) {
        TTelecomando& t = rec.ListaTelecomandi[3];
        t.abilitato = -1;
        t.DisAuto = -1;
        Aggiungi(t, Entrata(11, 7, 2, 15));
    });
    Costruisci();
    const qint16 s2 = KeySettore(7, 2);
    const qint16 unita = KeyDi(7);

    // Zone 15 switches it on; another zone does not.
    AttivaSuEvento(s2, 11, QStringLiteral("N"), 16);
    EXPECT_TRUE(Coda().isEmpty());
    AttivaSuEvento(s2, 11, QStringLiteral("N"), 15);
    EXPECT_EQ(Coda(), QStringList{Telecomando(unita, 65, 88, 3, 4)});

    // The restore of another zone re-examines it through the any-sensor key:
    // zone 15 still in the reception list keeps it on.
    InRicezione(s2, 11, 15);
    // The search for 11.7.2.* finds the entry by its second key. What then decides is the entry's
    // own zone, 15, and not the restored zone 16.
    AttivaSuEvento(s2, 11, QStringLiteral("R"), 16);
    EXPECT_TRUE(Coda().isEmpty());
    Ricezione().SvuotaEventi();
    AttivaSuEvento(s2, 11, QStringLiteral("R"), 16);
    EXPECT_EQ(Coda(), QStringList{Telecomando(unita, 68, 88, 3, 4)});
}

// The panel's slot carries an address that is not its position on the link:
// the command still goes to the panel's own unit.
TEST_F(AlberiUsciteTest, IlComandoVaAllUnitaDelloSlotDellaPeriferica)
{
    // Slots 1 to 8 get addresses 11 to 18, so slot 3 answers to 13 and a mix-up of position and
    // address would show.
    for (int j = 1; j <= 8; ++j)
        gCollegamenti[m_link].Schedini[j].IdScheda = static_cast<qint16>(10 + j);
    Centrale(7, 1, {2}, 3, [](TPeriferica& rec) {
        rec.Rele[2].abilitato = -1;
        Aggiungi(rec.Rele[2], Entrata(12, 0, 0, 0));
    });
    Centrale(8, 1, {2}, 5, [](TPeriferica&) {});
    Costruisci();
    // The event comes from panel 8, but the relay belongs to panel 7, whose entry accepts any
    // peripheral. The command must follow the owner of the relay.
    AttivaSuEvento(KeySettore(8, 2), 12, QStringLiteral("N"), 0);
    EXPECT_EQ(Coda(), QStringList{ComandoGenerale(KeyDi(7), 31, 2)});

    // A slot without live units: nothing, silently.
    gKeys[KeyDi(7)].CodPeriferica = -1;
    AttivaSuEvento(KeySettore(8, 2), 12, QStringLiteral("N"), 0);
    EXPECT_TRUE(Coda().isEmpty());
}

} // namespace
} // namespace velkor::prova
