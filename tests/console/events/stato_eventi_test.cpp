/*
 * Raises and restores event codes on panel keys and checks three results: the flags in gKeys, the
 * records queued for each change, and the lists behind the reception window. Queue checks go
 * through Coda(), which empties the queue, so each one sees just the records added since the
 * previous drain. Raising a code does not enter it in the reception list; tests that need entries
 * add them with AddEventoInLista. The second fixture works mainly on those lists: order, removal,
 * selection and category icons.
 */
#include "console/events/stato_eventi.h"
#include "console/events/liste_ricezione.h"
#include "tests/console/events/prova_ricezione.h"

#include <QSignalSpy>

namespace velkor {
namespace {

class StatoEventiTest : public prova::ProvaRicezione {
protected:
    // The queued records as kind, code and zone number ("N001", "R003/5"),
    // taken from the queue.
    static QStringList Coda()
    {
        QStringList out;
        while (const auto r = PrelevaEvento()) {
            // The zone number is the last five characters of ChiaveZona. A result of 0 means the
            // record has no zone, and the slash part is left out.
            const qint16 zona = static_cast<qint16>(Val(Right(r->ChiaveZona, 5)));
            out << r->Tipo + Format(r->CodEvento, "000") + (zona > 0 ? QStringLiteral("/%1").arg(zona) : QString());
        }
        return out;
    }
};

TEST_F(StatoEventiTest, LeImplicazioniRipristinanoPrimaDelNuovoEvento)
{
    const qint16 k = Centrale();
    for (qint16 c : {2, 111, 57})
        AttivaEvento("", k, c);
    // Called for its side effect: it discards the records of the set-up, so the next check sees
    // only what code 1 causes.
    Coda();

    // The stamp is eight characters of time followed by the date as ddMMyyyy: here 10:11:12 on 3
    // April 2024.
    AttivaEvento("10:11:1203042024", k, 1);
    // The order is part of the check: whoever reads the queue must see the old states closed
    // before the new one opens.
    EXPECT_EQ(Coda(), QStringList({"R002", "R111", "R057", "N001"}));
    EXPECT_TRUE(EventoAttivo(k, 1));
    EXPECT_FALSE(EventoAttivo(k, 2));
    EXPECT_FALSE(EventoAttivo(k, 57));

    // Already active: nothing more is queued.
    AttivaEvento("", k, 1);
    EXPECT_TRUE(Coda().isEmpty());
}

TEST_F(StatoEventiTest, IlCodice2RipristinaAncheIGruppiSoloSuLinkLIR)
{
    struct Caso {
        QString tipoLink;
        QStringList attesi;
    };
    for (const Caso& caso : {Caso{TipoLink::LIR, {"R001", "R113", "R111", "N002"}}, Caso{"TVL", {"R001", "N002"}}}) {
        const qint16 k = Centrale(caso.tipoLink);
        for (qint16 c : {1, 113, 111})
            gKeys[k].StatoEventi[c] = -1;
        AttivaEvento("", k, 2);
        EXPECT_EQ(Coda(), caso.attesi) << caso.tipoLink.toStdString();
    }
}

TEST_F(StatoEventiTest, CodiciDeiComandiAzzeranoITentativiEAttesaTacitazione)
{
    const qint16 k = Centrale();
    KeyPeriferica& key = gKeys[k];
    // The counters start at a non-zero value so that the zeros checked below prove a reset.
    key.Ritenta2 = key.Ritenta3 = key.Ritenta4 = key.Ritenta7 = key.Ritenta1 = 5;
    for (qint16 c : {4, 5, 6, 7, 20})
        AttivaEvento("", k, c);
    EXPECT_EQ(key.Ritenta2, 0);
    EXPECT_EQ(key.Ritenta3, 0);
    EXPECT_EQ(key.Ritenta4, 0);
    EXPECT_EQ(key.Ritenta7, 0);
    EXPECT_EQ(key.Ritenta1, 0);
    // 4..7 exclude each other: only the last one raised stays.
    EXPECT_FALSE(EventoAttivo(k, 4));
    EXPECT_TRUE(EventoAttivo(k, 7));

    // A zone set of a code that waits for silencing sets the flag only when
    // the code was not active; 13 and 16 clear it.
    gCodiciEvento[3].AttesaTacitazione = -1;
    AttivaEventoZona("", k, 3, 5);
    EXPECT_TRUE(key.AttesaTacitazione);
    AttivaEvento("", k, 13);
    EXPECT_FALSE(key.AttesaTacitazione);
    // Code 13 cleared the flag but left code 3 active from zone 5, so zone 7 is not a first
    // activation and the flag stays off.
    AttivaEventoZona("", k, 3, 7);
    EXPECT_FALSE(key.AttesaTacitazione);
    // Restoring the whole code makes the next zone count as a first activation again, so the same
    // zone 7 call now sets the flag.
    RipristinaEvento(k, 3);
    AttivaEventoZona("", k, 3, 7);
    EXPECT_TRUE(key.AttesaTacitazione);
    AttivaEvento("", k, 16);
    EXPECT_FALSE(key.AttesaTacitazione);
}

TEST_F(StatoEventiTest, OgniZonaImpostataAccodaIlSuoRecord)
{
    const qint16 k = Centrale();
    gCodiciEvento[3].EventodiZona = -1;
    AttivaEventoZona("10:11:1203042024", k, 3, 5);
    AttivaEventoZona("10:11:1303042024", k, 3, 5);
    // Unlike AttivaEvento, which queues nothing for a code already active, a zone set queues a
    // record each time, even for the same zone.
    EXPECT_EQ(Coda(), QStringList({"N003/5", "N003/5"}));
    EXPECT_TRUE(EventoAttivo(k, 3));
}

// Restoring one zone clears the code only when the reception list shows no
// other zone of it (entries waiting for their own restore still count).
TEST_F(StatoEventiTest, RipristinoDiUnaZonaConAltreZoneInLista)
{
    const qint16 k = Centrale();
    gCodiciEvento[3].EventodiZona = -1;
    AttivaEventoZona("", k, 3, 5);
    AttivaEventoZona("", k, 3, 7);
    for (const auto& r : {5, 7}) {
        IndirizzoZona a;
        CreaChiaveZona(a, 3, 3, static_cast<qint16>(r));
        // The restore below decides by these list entries, so both zones must be listed by hand;
        // raising them is not enough.
        AddEventoInLista("10:00:0001012024", k, 3, a);
    }
    Coda();

    RipristinaEventoZona(k, 3, 5);
    EXPECT_EQ(Coda(), QStringList({"R003/5"}));
    EXPECT_TRUE(EventoAttivo(k, 3));

    // Zone 7 is the only one listed: its restore clears the code.
    IndirizzoZona a;
    CreaChiaveZona(a, 3, 3, 5);
    RemEventoZonaDaLista(k, 3, a.Chiave);
    RipristinaEventoZona(k, 3, 7);
    // With zone 7 alone in the list, the zone's restore is queued first and the code's own
    // restore, without a zone, after it.
    EXPECT_EQ(Coda(), QStringList({"R003/7", "R003"}));
    EXPECT_FALSE(EventoAttivo(k, 3));
}

TEST_F(StatoEventiTest, ExtraDelleZone)
{
    const qint16 k = Centrale();
    KeyPeriferica& key = gKeys[k];
    // For codes 28 and 27 the flag index is the zone minus 140, so 142 sets Aux28[2] and 145 sets
    // Aux27[5]. Code 24 uses the zone number as it is: zone 3 sets Aux24[3].
    AttivaEventoZona("", k, 28, 142);
    AttivaEventoZona("", k, 27, 145);
    AttivaEventoZona("", k, 24, 3);
    AttivaEventoZona("", k, 28, 150); // outside the auxiliary inputs: no flag
    EXPECT_EQ(key.Aux28[2], -1);
    EXPECT_EQ(key.Aux27[5], -1);
    EXPECT_EQ(key.Aux24[3], -1);
    RipristinaEventoZona(k, 28, 142);
    EXPECT_EQ(key.Aux28[2], 0);

    // A zone set of 52 restores that zone of 51; of 10, zones of 3 and 57.
    for (qint16 c : {51, 52, 3, 57, 10})
        gCodiciEvento[c].EventodiZona = -1;
    Coda();
    AttivaEventoZona("", k, 52, 9);
    AttivaEventoZona("", k, 10, 4);
    // Zone 9 of 51 and zone 4 of 3 and 57 were never raised here, yet their restores are queued:
    // an implied zone restore does not depend on an earlier set.
    EXPECT_EQ(Coda(), QStringList({"R051/9", "N052/9", "R003/4", "R057/4", "N010/4"}));
}

TEST_F(StatoEventiTest, Aux24SoloSuLinkLIR)
{
    const qint16 k = Centrale("TVL");
    AttivaEventoZona("", k, 24, 3);
    // The same call sets the flag in the previous test, so the link type alone makes the
    // difference.
    EXPECT_EQ(gKeys[k].Aux24[3], 0);
}

TEST_F(StatoEventiTest, GruppoTenutoDaUnAltroMembroAttivo)
{
    const qint16 k = Centrale();
    gCodiciEvento[111].GruppodiEventi = -1;
    // Membership is stored on the member: each of these codes names 111 as its group, and 111
    // itself is only marked as a group.
    for (qint16 m : {18, 40, 41})
        gCodiciEvento[m].EventodiGruppo = 111;

    AttivaEvento("", k, 40);
    // The first member brings the group up, with the member's record ahead of the group's. Code 41
    // then finds 111 active and queues only itself.
    EXPECT_EQ(Coda(), QStringList({"N040", "N111"}));
    AttivaEvento("", k, 41);
    EXPECT_EQ(Coda(), QStringList({"N041"}));

    // Restoring one member while another is active leaves the group active.
    RipristinaEvento(k, 40);
    EXPECT_EQ(Coda(), QStringList({"R040"}));
    EXPECT_TRUE(EventoAttivo(k, 111));
    // The last member takes the group with it.
    RipristinaEvento(k, 41);
    EXPECT_EQ(Coda(), QStringList({"R041", "R111"}));
    EXPECT_FALSE(EventoAttivo(k, 111));

    // A group whose only active member is 18 stays active after its own
    // restore is asked for; the other members are restored with it.
    AttivaEvento("", k, 18);
    AttivaEvento("", k, 41);
    Coda();
    RipristinaEvento(k, 111);
    // No R111 appears: the group's restore passes over 18, and 18 then keeps the group active.
    EXPECT_EQ(Coda(), QStringList({"R041"}));
    EXPECT_TRUE(EventoAttivo(k, 18));
    EXPECT_TRUE(EventoAttivo(k, 111));
}

TEST_F(StatoEventiTest, GruppiCheSiContengonoNonFannoCrollareLaConsole)
{
    const qint16 k = Centrale();
    gCodiciEvento[112].GruppodiEventi = -1;
    gCodiciEvento[113].GruppodiEventi = -1;
    gCodiciEvento[112].EventodiGruppo = 113;
    gCodiciEvento[113].EventodiGruppo = 112;
    // Each code is both group and member of the other, so following the links would never end. A
    // depth limit breaks the chain and logs it; the log is read after both the raise and the
    // restore.
    AttivaEvento("", k, 112);
    EXPECT_TRUE(EventoAttivo(k, 113));
    RipristinaEvento(k, 112);
    EXPECT_TRUE(RigheLog().join('\n').contains("nested too deep"));
}

TEST_F(StatoEventiTest, CodiceDiTuttiISettoriSuUnPannelloA8Settori)
{
    const qint16 link = NuovoLink(TipoLink::LIR, 1);
    auto rec = Periferica(5, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    Lega(*rec, link, 1);
    // A panel with eight sectors takes eight keys, one per sector. The loops below index keys 1 to
    // 8, so the test must stop here if that fails.
    ASSERT_EQ(gNumKeys, 8);
    gCodiciEvento[115].EventoTuttiSettori = -1;
    for (qint16 k = 1; k <= 8; ++k)
        gKeys[k].StatoEventi[115] = -1;

    RipristinaEvento(2, 115);
    // The restore was asked for on key 2 alone, yet it clears all eight keys and queues one
    // record, not eight.
    EXPECT_EQ(Coda(), QStringList({"R115"}));
    for (qint16 k = 1; k <= 8; ++k)
        EXPECT_FALSE(EventoAttivo(k, 115)) << k;

    // The entry of an all-sector code lives under the panel's first key.
    AttivaEvento("", 3, 115);
    AddEventoInLista("10:00:0001012024", 3, 115, IndirizzoZona());
    ASSERT_EQ(Ricezione().Conta(), 1);
    EXPECT_EQ(Ricezione().Voce(0).Key, 1);
    // Key 5 neither raised the code nor holds the entry; removal too must go to the panel's first
    // key to find it.
    RemEventoDaLista(5, 115);
    EXPECT_EQ(Ricezione().Conta(), 0);
}

TEST_F(StatoEventiTest, ListaDellaCategoriaSegueGliEventi)
{
    const qint16 k = Centrale();
    gCodiciEvento[3].IconaRicezione = 2;
    gCodiciEvento[42].IconaRicezione = 6;
    LoadListaPerifericheIcona(2);
    EXPECT_TRUE(Ricezione().Periferiche().isEmpty());

    // The category is not loaded again: once loaded, its list gains the key when the code is
    // raised and loses it on restore.
    AttivaEvento("", k, 3);
    ASSERT_EQ(Ricezione().Periferiche().size(), 1);
    EXPECT_EQ(Ricezione().Periferiche().at(0).Key, k);
    RipristinaEvento(k, 3);
    EXPECT_TRUE(Ricezione().Periferiche().isEmpty());

    // Code 17 lists the key in category 6 when 42 is not up.
    LoadListaPerifericheIcona(6);
    AttivaEvento("", k, 17);
    EXPECT_EQ(Ricezione().Periferiche().size(), 1);

    // Category 13 lists every key that is not removed, also without events.
    const qint16 k2 = Centrale();
    RemovePeriferica(gKeys[k2].ServId, gKeys[k2].CodPeriferica);
    LoadListaPerifericheIcona(kCategoriaTuttePeriferiche);
    ASSERT_EQ(Ricezione().Periferiche().size(), 1);
    EXPECT_EQ(Ricezione().Periferiche().at(0).Key, k);
}

TEST_F(StatoEventiTest, CodiceOChiaveFuoriTabellaNonFaNulla)
{
    const qint16 k = Centrale();
    // Codes 0, 125 and 200 and key 99 lie outside the tables, so the calls must check both before
    // indexing. They return without queuing anything, and EventoAttivo answers false.
    AttivaEvento("", k, 0);
    AttivaEvento("", k, 125);
    AttivaEvento("", 99, 3);
    AttivaEventoZona("", 99, 3, 1);
    RipristinaEventoZona(k, 200, 1);
    EXPECT_TRUE(Coda().isEmpty());
    EXPECT_FALSE(EventoAttivo(99, 3));
}

// ---- the lists of the reception window -------------------------------------------------

class ListeRicezioneTest : public StatoEventiTest {
protected:
    // The time must be exactly eight characters, since a fixed date is appended to form the stamp.
    // Zone 0 makes an entry without a zone.
    static void Aggiungi(qint16 k, qint16 codice, qint16 zona, const QString& ora)
    {
        IndirizzoZona a;
        CreaChiaveZona(a, 3, codice, zona);
        AddEventoInLista(ora + "01012024", k, codice, a);
    }
    static QStringList Ore()
    {
        QStringList out;
        for (const VoceRicezione& v : Ricezione().Voci())
            out << v.Testo.left(8) + "/" + QString::number(v.NumZona());
        return out;
    }
};

TEST_F(ListeRicezioneTest, TreZoneEIlRipristinoTogliePrimaLaPiuVecchia)
{
    const qint16 k = Centrale();
    gCodiciEvento[3].EventodiZona = -1;
    Aggiungi(k, 3, 5, "10:00:01");
    Aggiungi(k, 3, 7, "10:00:02");
    Aggiungi(k, 3, 5, "10:00:03");
    // Newest entries come first, and a second alarm of zone 5 gets its own row instead of
    // replacing the earlier one.
    EXPECT_EQ(Ore(), QStringList({"10:00:03/5", "10:00:02/7", "10:00:01/5"}));
    EXPECT_EQ(Ricezione().Voce(0).TE, " 3");
    EXPECT_EQ(Ricezione().Voce(0).DataOra, "10:00:0301012024");
    EXPECT_TRUE(Ricezione().Voce(0).Testo.contains(gKeys[k].NomeKey));

    IndirizzoZona a;
    CreaChiaveZona(a, 3, 3, 5);
    RemEventoZonaDaLista(k, 3, a.Chiave);
    // One removal takes one row: of the two zone 5 entries the lower, older one goes and 10:00:03
    // stays.
    EXPECT_EQ(Ore(), QStringList({"10:00:03/5", "10:00:02/7"}));
    // The zone passed in is left out of the search: asked about 5, the answer is -1 because 7 is
    // still listed.
    EXPECT_EQ(AltreZoneInRicezione(k, 3, 5), -1);
    EXPECT_EQ(AltreZoneInRicezione(k, 3, 8), -1);

    Aggiungi(k, 4, 0, "10:00:04");
    RemEventoDaLista(k, 3);
    EXPECT_EQ(Ore(), QStringList({"10:00:04/0"}));
    EXPECT_EQ(AltreZoneInRicezione(k, 3, 5), 0);
    EXPECT_TRUE(EventoInLista(k, 4));
    RemKeyDaLista(k);
    EXPECT_EQ(Ricezione().Conta(), 0);
}

TEST_F(ListeRicezioneTest, LaSelezioneRestaSullaStessaVoce)
{
    const qint16 k = Centrale();
    Aggiungi(k, 1, 0, "10:00:01");
    QSignalSpy selezione(&Ricezione(), &ListeRicezione::SelezioneCambiata);
    Ricezione().Seleziona(0);
    RemRigaRicezione(0);
    EXPECT_EQ(Ricezione().Conta(), 0);
    EXPECT_EQ(Ricezione().Selezionata(), -1);
    // Two signals: one for selecting row 0, one for losing the selection when that row is removed.
    EXPECT_EQ(selezione.count(), 2);

    for (const char* ora : {"10:00:01", "10:00:02", "10:00:03", "10:00:04"})
        Aggiungi(k, 1, 0, ora);
    // Rows run from 10:00:04 down to 10:00:01, so row 2 is 10:00:02. Removing row 0 moves it to
    // row 1; removing row 2 then takes 10:00:01 below it and changes nothing.
    Ricezione().Seleziona(2); // 10:00:02
    RemRigaRicezione(0);
    EXPECT_EQ(Ricezione().Selezionata(), 1);
    EXPECT_EQ(Ricezione().Voce(1).Testo.left(8), "10:00:02");
    RemRigaRicezione(2);
    EXPECT_EQ(Ricezione().Selezionata(), 1);
    // A new entry at the top pushes the selected one down.
    Aggiungi(k, 1, 0, "10:00:05");
    EXPECT_EQ(Ricezione().Voce(Ricezione().Selezionata()).Testo.left(8), "10:00:02");
    EXPECT_EQ(GetTestoEvento(9), "");
}

TEST_F(ListeRicezioneTest, IconeDelleCategorie)
{
    const qint16 k = Centrale();
    gCodiciEvento[3].IconaRicezione = 2;
    gCodiciEvento[3].EventoinRicezione = -1;
    gCodiciEvento[9].IconaRicezione = 4; // not shown on the list
    Aggiungi(k, 3, 5, "10:00:01");
    AttivaEvento("", k, 9);
    UpdateIconeRicezione();
    // Code 3 is listed but never raised, and code 9 is raised but never listed; each still shows
    // its category's icon.
    for (int i = 0; i < kNumIconeRicezione; ++i)
        EXPECT_EQ(Ricezione().IconaVisibile(i), i == 2 || i == 4) << i;
}

} // namespace
} // namespace velkor
