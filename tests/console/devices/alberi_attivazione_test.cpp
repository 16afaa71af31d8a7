/*
 * Checks how activation entries become search keys, how the keyed tree stores and returns its
 * nodes, and how live state decides whether an entry's event is still on. The key and tree tests
 * use no fixture. The AttivazioneTest cases build peripherals with Centrale, write event flags
 * straight into gKeys or zones into the reception list, and read back -1 for active and 0 for not.
 * Those tables are global, so a case has to set or clear the flags it depends on before asking.
 */
#include "console/devices/alberi_attivazione.h"

#include "tests/console/devices/prova_uscite.h"

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

TEST(ChiaveAutoTest, CodicePerifericaSettoreESensore)
{
    struct Caso {
        qint16 t, p, s, z;
        const char* chiave;
    };
    const Caso casi[] = {
        {12, 7, 2, 15, "12.7.2.15"},
        {12, 7, 2, -2, "12.7.2.*"}, // the any-sensor key
        {5, 0, 0, 0, "5.0.0.0"},
        {5, -1, 0, -1, "5.0.0.0"},  // -1 is keyed like 0
        {105, 999, 32, 0, "105.999.32.0"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ChiaveAuto(c.t, c.p, c.s, c.z), QString::fromLatin1(c.chiave)) << c.chiave;
}

TEST(ChiaveAutoTest, EntrateDiverseNonCondividonoLaChiave)
{
    // The dots keep the fields apart: type 11 with peripheral 2 and type 1 with peripheral 12
    // would both run together as 112, but their keys start 11.2 and 1.12.
    for (const CoppiaCollisione& c : kCoppieCollisione) {
        EXPECT_NE(ChiaveAuto(c.a.TipoEvento, c.a.CodPeriferica, c.a.Settore, c.a.NumSensore),
                  ChiaveAuto(c.b.TipoEvento, c.b.CodPeriferica, c.b.Settore, c.b.NumSensore));
        // With the sensor replaced by the wildcard, the first three fields alone must still tell
        // the two entries apart.
        EXPECT_NE(ChiaveAuto(c.a.TipoEvento, c.a.CodPeriferica, c.a.Settore, kQualsiasiSensore),
                  ChiaveAuto(c.b.TipoEvento, c.b.CodPeriferica, c.b.Settore, kQualsiasiSensore));
    }
}

TEST(AlberoAutoTest, NodoUnoRadiceECateneInOrdineDiInserimento)
{
    AlberoAuto<TNodoAuto> albero;
    EXPECT_TRUE(albero.Cerca(QStringLiteral("B")).isEmpty());
    int device = 0;
    // B becomes node 1, A goes to its left as node 2 and C to its right as node 3. The repeats do
    // not descend: the second B is linked from node 1 as 4, the second A from node 2 as 5, and the
    // last B from node 4 as 6.
    for (const char* chiave : {"B", "A", "C", "B", "A", "B"}) {
        TNodoAuto n;
        n.Owner = 1;
        n.Device = static_cast<qint16>(++device);
        n.Chiave = QString::fromLatin1(chiave);
        albero.Inserisci(n);
    }
    ASSERT_EQ(albero.NumNodi(), 6);
    const auto& nodi = albero.Nodi();
    EXPECT_EQ(nodi[1].Left, 2);
    EXPECT_EQ(nodi[1].Right, 3);
    EXPECT_EQ(nodi[1].Equal, 4);
    EXPECT_EQ(nodi[4].Equal, 6);
    EXPECT_EQ(nodi[2].Equal, 5);
    // A repeated key hangs from the Equal chain and has no children of its own, so the first node
    // of a key is the one that carries the tree links.
    for (int i : {4, 5, 6}) {
        EXPECT_EQ(nodi[i].Left, -1);
        EXPECT_EQ(nodi[i].Right, -1);
    }
    EXPECT_EQ(albero.Cerca(QStringLiteral("B")), (QList<int>{1, 4, 6}));
    EXPECT_EQ(albero.Cerca(QStringLiteral("A")), (QList<int>{2, 5}));
    EXPECT_EQ(albero.Cerca(QStringLiteral("C")), (QList<int>{3}));
    EXPECT_TRUE(albero.Cerca(QStringLiteral("BB")).isEmpty());
    albero.Svuota();
    EXPECT_EQ(albero.NumNodi(), 0);
    EXPECT_TRUE(albero.Cerca(QStringLiteral("B")).isEmpty());
}

class AttivazioneTest : public ProvaUscite {};

TEST_F(AttivazioneTest, LeChiaviDiUnEntrata)
{
    struct Caso {
        TAutoAttivazione a;
        QStringList chiavi;
    };
    const Caso casi[] = {
        {{-1, 7, 2, 15, 0}, {}},                          // deleted in an editor
        {{11, 7, 2, 15, 0}, {"11.7.2.15", "11.7.2.*"}},   // zone event: also the any-sensor key
        {{11, 7, 2, 0, 0}, {"11.7.2.0"}},
        {{11, 7, 2, -1, 0}, {"11.7.2.0"}},
        {{13, 7, 2, 15, 0}, {"13.7.2.15"}},               // not a zone event
        {{3, 7, 2, 15, 0}, {"3.7.2.15"}},                 // does not trigger activations
        {{200, 7, 2, 15, 0}, {"200.7.2.15"}},             // outside the code table
    };
    // Code 3 gets the zone flag here, so its single expected key can only come from the rule that
    // it does not trigger activations.
    gCodiciEvento[3].EventodiZona = -1;
    for (const Caso& c : casi)
        EXPECT_EQ(ChiaviEntrata(c.a), c.chiavi) << c.a.TipoEvento << "/" << c.a.NumSensore;
}

TEST_F(AttivazioneTest, UnEventoAncoraAttivoSullUnita)
{
    const qint16 k = Centrale(7, 1, {1, 2}, 1, [](TPeriferica&) {});
    ASSERT_GT(k, 0);
    KeyPeriferica& key = gKeys[k];
    struct Caso {
        const char* nome;
        std::initializer_list<int> attivi;
        int aux27, aux28;
        qint16 codice;
        qint16 atteso;
    };
    // A second flag can cancel the first: 12 counts as off once 16 is also raised, and 53 once 13
    // is. Code 27 is judged by its inputs, so its own flag without a raised entry in Aux27 still
    // answers 0.
    const Caso casi[] = {
        {"codice attivo", {11}, 0, 0, 11, -1},
        {"codice non attivo", {}, 0, 0, 11, 0},
        {"12 attivo", {12}, 0, 0, 12, -1},
        {"12 dopo la tacitazione", {12, 16}, 0, 0, 12, 0},
        {"53 dopo il reset", {53, 13}, 0, 0, 53, 0},
        {"27 su un ingresso", {}, 4, 0, 27, -1},
        {"27 senza ingressi, flag alzato", {27}, 0, 0, 27, 0},
        {"28 su un ingresso", {}, 0, 2, 28, -1},
        {"fuori tabella", {}, 0, 0, 125, 0},
    };
    for (const Caso& c : casi) {
        // Flags left from the previous case would change the answer: 11 raised by the first case
        // would turn the second one's 0 into -1.
        for (int t = 1; t <= gMaxCodEvento; ++t)
            key.StatoEventi[t] = 0;
        for (int t : c.attivi)
            key.StatoEventi[t] = -1;
        key.Aux27 = {};
        key.Aux28 = {};
        if (c.aux27)
            key.Aux27[static_cast<size_t>(c.aux27)] = -1;
        if (c.aux28)
            key.Aux28[static_cast<size_t>(c.aux28)] = -1;
        EXPECT_EQ(EventoAttivoPeriferica(c.codice, k), c.atteso) << c.nome;
    }
}

TEST_F(AttivazioneTest, UnaZonaAncoraInRicezione)
{
    Centrale(7, 1, {1, 2}, 1, [](TPeriferica&) {});
    const qint16 s2 = KeySettore(7, 2);
    ASSERT_GT(s2, 0);
    InRicezione(s2, 11, 567);
    InRicezione(s2, 11, 13001); // slot-card form: line 1, slot 3, zone 001
    InRicezione(KeySettore(7, 1), 11, 999);

    EXPECT_EQ(EventoAttivoSensore(11, 7, 2, 567), -1);
    EXPECT_EQ(EventoAttivoSensore(11, 7, 2, 568), 0);
    EXPECT_EQ(EventoAttivoSensore(12, 7, 2, 567), 0);  // another code
    EXPECT_EQ(EventoAttivoSensore(11, 7, 2, 999), 0);  // on another sector
    EXPECT_EQ(EventoAttivoSensore(11, 7, 2, 1), -1);   // the number as the slot cards split it
    EXPECT_EQ(EventoAttivoSensore(11, 8, 2, 567), 0);  // another peripheral
    // No zone: the sector's flag.
    EXPECT_EQ(EventoAttivoSensore(11, 7, 2, 0), 0);
    // Zones of code 11 are still in reception for this sector, yet the question without a zone was
    // answered 0 until now: it reads this flag and not the list.
    gKeys[s2].StatoEventi[11] = -1;
    EXPECT_EQ(EventoAttivoSensore(11, 7, 2, 0), -1);
    EXPECT_EQ(EventoAttivoSensore(11, 7, 1, 0), 0);
}

TEST_F(AttivazioneTest, UnaCentraleASchedeNonGuardaIlSettore)
{
    Centrale(9, 3, {}, 2, [](TPeriferica&) {});
    // The panel has no sectors, so the flag sits on the unit's own key and the answer is -1 even
    // for sector 5.
    gKeys[KeyDi(9)].StatoEventi[11] = -1;
    EXPECT_EQ(EventoAttivoSensore(11, 9, 5, 0), -1);
}

TEST_F(AttivazioneTest, IlPrimoIngressoAncoraAttivoDecide)
{
    Centrale(7, 1, {1, 2}, 1, [](TPeriferica&) {});
    Centrale(8, 0, {}, 2, [](TPeriferica&) {});
    Tabella1<TAutoAttivazione> entrate;
    entrate.Aggiungi(Entrata(-1, 7, 2, 0)); // deleted
    entrate.Aggiungi(Entrata(11, -1, 2, 0)); // no peripheral chosen: ignored
    entrate.Aggiungi(Entrata(12, 7, 2, 0));
    entrate.Aggiungi(Entrata(53, 0, 0, 0)); // any peripheral of this server
    EXPECT_EQ(AttivoDispositivo(entrate, 4), 0);

    // Code 11 appears in the entry without a peripheral, so raising it on a real sector must not
    // activate the device.
    gKeys[KeySettore(7, 2)].StatoEventi[11] = -1;
    EXPECT_EQ(AttivoDispositivo(entrate, 4), 0);
    gKeys[KeySettore(7, 2)].StatoEventi[12] = -1;
    EXPECT_EQ(AttivoDispositivo(entrate, 4), -1);
    EXPECT_EQ(AttivoDispositivo(entrate, 2), 0); // only the first NumAuto entries count
    // Lowering 12 leaves the any-peripheral entry as the one that can still answer -1.
    gKeys[KeySettore(7, 2)].StatoEventi[12] = 0;
    gKeys[KeyDi(8)].StatoEventi[53] = -1;
    EXPECT_EQ(AttivoDispositivo(entrate, 4), -1);
    // A unit of another server does not count for the any-peripheral entry.
    gKeys[KeyDi(8)].ServId = 2;
    EXPECT_EQ(AttivoDispositivo(entrate, 4), 0);
}

} // namespace
} // namespace velkor::prova
