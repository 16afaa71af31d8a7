/*
 * Exercises the key table: keys are made by binding a panel to a link slot, found again by slot,
 * on-line entry or unit code, then removed, taken back or rebuilt from saved records. Most tests
 * build a link with NuovoLink, a record with Periferica and join them with Lega, which creates the
 * keys. Keys, slots and on-line entries count from 1 in order of creation, so the expected indices
 * are literal numbers. They hold because the fixture empties the shared tables around each test.
 */
#include "tests/console/links/collegamenti_prova.h"

#include "common/links_db.h"
#include "common/platform/schema.h"
#include "console/events/liste_ricezione.h"
#include "console/links/chiavi.h"
#include "console/installation/archivio_periferiche.h"
#include "tests/support/links_prova.h"

namespace velkor::prova {
namespace {

class ChiaviTest : public CollegamentiProva {};

TEST_F(ChiaviTest, PannelloASettoriConSettoriAttivi2E5)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 4);
    auto rec = Periferica(7, 1, {2, 5});
    rec->Settori[2].Descrizione = "Uffici";
    Lega(*rec, lir, 3);

    // One key per active sector, in sector order: sector 2 gets key 1 and sector 5 gets key 2.
    // Both share a single on-line entry, because that list counts units and not sectors.
    ASSERT_EQ(gNumKeys, 2);
    const Schedino& slot = gCollegamenti[lir].Schedini[3];
    EXPECT_EQ(slot.KeySettore[2], 1);
    EXPECT_EQ(slot.KeySettore[5], 2);
    EXPECT_EQ(gKeys[1].NomeKey, "Centrale 7 Uffici");
    EXPECT_EQ(gKeys[1].NomePeriferica, "Centrale 7");
    EXPECT_EQ(gKeys[1].Link, lir);
    EXPECT_EQ(gKeys[2].Settore, 5);
    ASSERT_EQ(gNumPerOnLine, 1);
    EXPECT_EQ(gKeys[1].Periferica, 1);
    EXPECT_EQ(gListaPerOnLine[1].IndiceLink, lir);
    EXPECT_EQ(gListaPerOnLine[1].IndiceDevice, 3);
    EXPECT_EQ(gKeys[1].StatoEventi.Conta(), 124);
    EXPECT_EQ(gKeys[1].UltimoBlocco, "XXXXX");
    EXPECT_EQ(gKeys[1].PrimaRisposta, -1);

    // Sector 99 asks for the slot's first key whatever its sector, here key 1 of sector 2. Sectors
    // 1 and 0 have no key on this panel, so they give -1.
    EXPECT_EQ(GetKeyPAD(lir, 3, 99), 1);
    EXPECT_EQ(GetKeyPAD(lir, 3, 1), -1);
    EXPECT_EQ(GetKeyPAD(lir, 3, 5), 2);
    EXPECT_EQ(GetKeyPAD(lir, 3, 0), -1);
    // The link has four slots, so slot 9 does not exist. The search answers -1 and, as the last
    // line of the test requires, leaves no log entry.
    EXPECT_EQ(GetKeyPAD(lir, 9, 2), -1);
    EXPECT_EQ(GetKeyDaPOL(1, 2), 1);
    EXPECT_EQ(GetKeyDaPOL(1, 9), 1); // outside 0..8: the first key
    EXPECT_EQ(FindKeyServCod(1, 7, 5), 2);
    EXPECT_EQ(FindKeyServCod(1, 7, 3), -1);
    EXPECT_EQ(FindKeyServCod2(1, 7, 99), 1);
    EXPECT_EQ(FindKeyServCod(2, 7, 99), -1);
    EXPECT_EQ(GetIdSchedadaPOL(1), 3);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(ChiaviTest, PannelloSenzaSettoriHaUnaChiaveSulSettore0)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 2);
    Lega(*Periferica(4, 0), lir, 2);
    ASSERT_EQ(gNumKeys, 1);
    EXPECT_EQ(gKeys[1].NomeKey, "Centrale 4");
    // Without sectors, 0 and 1 both lead to the single key, while sector 3 gives -1. GetKeyDaPOL
    // is looser and returns the key for sector 3 as well.
    EXPECT_EQ(GetKeyPAD(lir, 2, 1), 1);
    EXPECT_EQ(GetKeyPAD(lir, 2, 0), 1);
    EXPECT_EQ(GetKeyPAD(lir, 2, 3), -1);
    EXPECT_EQ(GetKeyDaPOL(1, 3), 1);
    EXPECT_EQ(GetKeyDaPOL(1, 0), 1);
    // Types 0 and 4 answer for any sector.
    EXPECT_EQ(FindKeyServCod(1, 4, 5), 1);
}

TEST_F(ChiaviTest, PannelloDelleSchedeSoloSettore0EQualsiasiSettore)
{
    const qint16 tvl = NuovoLink(TipoLink::TVL, 1);
    auto rec = Periferica(9, 3);
    rec->Settori[4].Attivo = -1; // ignored on a slot-card panel
    Lega(*rec, tvl, 1);
    ASSERT_EQ(gNumKeys, 1);
    EXPECT_EQ(gKeys[1].Settore, 0);
    // The single key answers for sector 5 too, although its own sector is 0.
    EXPECT_EQ(FindKeyServCod(1, 9, 5), 1);
}

TEST_F(ChiaviTest, ChiaveRimossaTornaSoloAllaSuaUnitaSulloStessoLink)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 2);
    Lega(*Periferica(4, 0), lir, 1);
    // Removal marks the key and clears the slot's reference, but the entry keeps its place in the
    // table: indices are never shifted, so other keys stay valid.
    RemoveKey(lir, 1, 0);
    EXPECT_TRUE(gKeys[1].Rimossa());
    EXPECT_EQ(gCollegamenti[lir].Schedini[1].KeySettore[0], 0);
    EXPECT_EQ(GetKeyPAD(lir, 1, 0), -1);
    EXPECT_EQ(GetKeyPAD(lir, 1, 99), -1);
    EXPECT_EQ(FindKeyServCod(1, 4, 99), -1);
    // The unit's lines leave the reception window: a restore of the whole key.
    std::optional<RecordEvento> r = PrelevaEvento();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Tipo, "R");
    EXPECT_EQ(r->Key, 1);
    EXPECT_EQ(r->CodEvento, 0);
    // The slot's reference is already 0, so the second call must not queue another restore. The
    // queue was emptied just above, which makes a stray record visible.
    RemoveKey(lir, 1, 0); // nothing left to remove
    EXPECT_FALSE(PrelevaEvento().has_value());

    // The same unit bound to the same link again takes its own key back, so
    // a record still naming key 1 names it; another unit, or the same unit on
    // another link, never gets a removed key.
    Lega(*Periferica(4, 0), lir, 1);
    EXPECT_EQ(gNumKeys, 1);
    EXPECT_EQ(GetKeyPAD(lir, 1, 0), 1);
    EXPECT_EQ(FindKeyServCod(1, 4, 99), 1);
    RemoveKey(lir, 1, 0);
    // Unit 6 takes over slot 1 after key 1 was removed, yet receives the new key 2. Reusing index
    // 1 would make old records of unit 4 point at unit 6.
    Lega(*Periferica(6, 0), lir, 1);
    EXPECT_EQ(gNumKeys, 2);
    EXPECT_EQ(GetKeyPAD(lir, 1, 0), 2);
    const qint16 altro = NuovoLink(TipoLink::LIR, 1);
    Lega(*Periferica(4, 0), altro, 1);
    EXPECT_EQ(gNumKeys, 3);
    EXPECT_EQ(GetKeyPAD(altro, 1, 0), 3);
    EXPECT_TRUE(gKeys[1].Rimossa());
}

TEST_F(ChiaviTest, CodiceDiAccessoComeByteGrezzi)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 3);
    struct Caso { const char* uso; QString atteso; };
    // The code becomes four characters holding digit values, not ASCII digits. Short codes are
    // filled with zeros on the left and a non-digit counts as zero: "12" gives 0, 0, 1, 2 and
    // "1A3" gives 0, 1, 0, 3.
    const Caso casi[] = {
        {"12", QString(QChar(0)) + QChar(0) + QChar(1) + QChar(2)},
        {"9876", QString(QChar(9)) + QChar(8) + QChar(7) + QChar(6)},
        {"1A3", QString(QChar(0)) + QChar(1) + QChar(0) + QChar(3)},
        {"", QString(4, QChar(0))},
    };
    qint16 cod = 1;
    for (const Caso& c : casi) {
        // The unit code changes on each pass, so every case is a different unit, and gNumKeys
        // names the key created last.
        Lega(*Periferica(cod, 0, {}, QString::fromLatin1(c.uso)), lir, 1);
        EXPECT_EQ(GetCodiceAccesso(gNumKeys), c.atteso) << c.uso;
        ++cod;
    }
}

TEST_F(ChiaviTest, ChiaveDelSensoreEIndiciDiZoneEAttuazioni)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 1);
    auto rec = Periferica(3, 1, {1, 2});
    NewSensore(2, *rec);
    rec->Sensori[1].NTipo = 0;
    rec->Sensori[1].Settore = 2;
    rec->Sensori[2].NTipo = 0;
    rec->Sensori[2].Settore = 7; // a sector without key
    NewZona(2, *rec);
    rec->ZoneBrisko[1].Codice = 40;
    rec->ZoneBrisko[2].Codice = 41;
    Lega(*rec, lir, 1);
    // Point 1 lies in sector 2 and gets key 2. Point 2 lies in sector 7, which has no key, and
    // point 9 is not in the list: both fall back to the panel's first key. An unknown unit gives
    // -1.
    EXPECT_EQ(GetKeySensore(1, 3, 1), 2);
    EXPECT_EQ(GetKeySensore(1, 3, 2), 1);
    EXPECT_EQ(GetKeySensore(1, 3, 9), 1);
    EXPECT_EQ(GetKeySensore(1, 8, 1), -1);
    // The zone is looked up by its code and the result is its position: code 41 is entry 2. The
    // value 2 is no zone's code, so it gives 0.
    EXPECT_EQ(GetIndiceZona(1, 41), 2);
    EXPECT_EQ(GetIndiceZona(1, 2), 0);
    EXPECT_EQ(GetIndiceAttuazione(1, 1), 0);
    EXPECT_EQ(GetIndiceSlot(lir, 1), 1);
    EXPECT_EQ(GetIndiceSlot(lir, 2), -1);
    EXPECT_EQ(GetIndPAD(lir, 1), "11111111");
    EXPECT_EQ(GetIndPAD(lir, 0), "");
    EXPECT_EQ(GetIndPAD(lir, 1000), "");
}

TEST_F(ChiaviTest, MappeDellaChiave)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 2);
    auto rec = Periferica(3, 1, {1, 2});
    NewSensore(4, *rec);
    const char* mappe[] = {"piano1.svg", "piano2.svg", "piano1.svg", ""};
    for (int n = 1; n <= 4; ++n) {
        rec->Sensori[n].NTipo = 0;
        rec->Sensori[n].Settore = 1;
        rec->Sensori[n].Mappa[1] = QString::fromLatin1(mappe[n - 1]);
    }
    // Point 2 moves to the other sector, leaving points 1, 3 and 4 in sector 1. Their maps are
    // piano1.svg twice and an empty name: the duplicate counts once and the empty name is skipped,
    // so key 1 lists one map.
    rec->Sensori[2].Settore = 2;
    Lega(*rec, lir, 1);
    ASSERT_EQ(gKeys[1].NumMappeKey, 1);
    EXPECT_EQ(gKeys[1].MappeKey[1].File, "piano1.svg");
    ASSERT_EQ(gKeys[2].NumMappeKey, 1);
    EXPECT_EQ(gKeys[2].MappeKey[1].File, "piano2.svg");

    // The whole-panel key of a panel without sectors lists the maps of all
    // its points (which carry sector 1).
    auto semplice = Periferica(4, 0);
    NewSensore(2, *semplice);
    semplice->Sensori[1].NTipo = 0;
    semplice->Sensori[1].Mappa[1] = "a.svg";
    semplice->Sensori[2].NTipo = -1; // a free entry
    semplice->Sensori[2].Mappa[1] = "b.svg";
    Lega(*semplice, lir, 2);
    ASSERT_EQ(gKeys[3].NumMappeKey, 1);
    EXPECT_EQ(gKeys[3].MappeKey[1].File, "a.svg");
}

TEST_F(ChiaviTest, UpdateCentraleSenzaSlotAggiornaSoloLaListaOnLine)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 1);
    Lega(*Periferica(5, 1, {1}), lir, 1);
    auto altro = Periferica(6, 0);
    // The unit enters the on-line list without being bound to a slot, so it has no key that the
    // update could rename.
    NewPerOnLine(*altro);
    ASSERT_EQ(gNumPerOnLine, 2);

    altro->Descrizione = "Nuovo nome";
    UpdateCentrale(*altro);
    EXPECT_EQ(gListaPerOnLine[2].Descrizione, "Nuovo nome");
    EXPECT_EQ(gNumKeys, 1);
    EXPECT_EQ(gKeys[1].NomePeriferica, "Centrale 5");
}

TEST_F(ChiaviTest, UpdateCentraleRimuoveICreaLeChiaviDeiSettori)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 2);
    auto rec = Periferica(5, 1, {1, 2});
    Lega(*rec, lir, 2);
    ASSERT_EQ(gNumKeys, 2);
    InitStatoLink();

    // A server of another ServId with the same code is not touched.
    auto straniero = Periferica(5, 0);
    straniero->ServId = 2;
    NewPerOnLine(*straniero);

    rec->Descrizione = "Banca";
    rec->Settori[1].Attivo = 0;
    rec->Settori[3].Attivo = -1;
    // Lega takes the record as const and leaves its link position unset. UpdateCentrale needs both
    // indices to reach the slot; without them only the on-line list follows, as in the previous
    // test.
    rec->IndiceLink = lir;
    rec->IndiceDevice = 2;
    UpdateCentrale(*rec);
    // Sector 1 is switched off and loses key 1, sector 2 keeps key 2 under the new name, and
    // sector 3 gets the next free index, 3.
    EXPECT_TRUE(gKeys[1].Rimossa());
    EXPECT_EQ(gKeys[2].NomePeriferica, "Banca");
    ASSERT_EQ(gNumKeys, 3);
    EXPECT_EQ(gKeys[3].Settore, 3);
    EXPECT_EQ(gListaPerOnLine[1].Descrizione, "Banca");
    EXPECT_EQ(gListaPerOnLine[2].Descrizione, "Centrale 5");
    // The link's devices follow: address 2, its lowest sector with a key.
    ASSERT_EQ(gStatoCollegamenti[lir].NumDispositivi, 1);
    EXPECT_EQ(gStatoCollegamenti[lir].Dispositivi[1].Settore, 2);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(ChiaviTest, RemovePerifericaLiberaSlotListeTerminaliEDispositivi)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 2);
    const qint16 ter = NuovoLink(TipoLink::TER, 1);
    InitStatoLink();
    Lega(*Periferica(5, 1, {1, 3}), lir, 1);
    Lega(*Periferica(6, 0), lir, 2);
    VoceListaTerminale voce;
    voce.ServId = 1;
    voce.codperiferica = 5;
    voce.IndicePeriferica = 1;
    // The same entry goes in twice to show that the removal stops at the first match.
    gCollegamenti[ter].Schedini[1].ListaCentrali.Aggiungi(voce);
    gCollegamenti[ter].Schedini[1].ListaCentrali.Aggiungi(voce);
    // The link states were set up before the panels were bound, so the device list has to be
    // loaded again to contain both.
    LoadEnquireLista(lir);
    ASSERT_EQ(gStatoCollegamenti[lir].NumDispositivi, 2);

    RemovePeriferica(1, 5);
    const Schedino& slot = gCollegamenti[lir].Schedini[1];
    EXPECT_EQ(slot.CodPeriferica, -1);
    EXPECT_EQ(slot.ServId, -1);
    EXPECT_EQ(slot.KeySettore[1], 0);
    EXPECT_EQ(slot.KeySettore[3], 0);
    // Keys 1 and 2 are sectors 1 and 3 of unit 5; key 3 belongs to unit 6 and must survive.
    EXPECT_TRUE(gKeys[1].Rimossa());
    EXPECT_TRUE(gKeys[2].Rimossa());
    EXPECT_FALSE(gKeys[3].Rimossa());
    const Tabella1<VoceListaTerminale>& lista = gCollegamenti[ter].Schedini[1].ListaCentrali;
    EXPECT_EQ(lista[1].codperiferica, -1);
    EXPECT_EQ(lista[1].IndicePeriferica, -1);
    EXPECT_EQ(lista[2].codperiferica, 5); // only the first entry
    // The unit stays in the on-line list, but its position 0/0 says it is on no link.
    EXPECT_EQ(gListaPerOnLine[1].IndiceLink, 0);
    EXPECT_EQ(gListaPerOnLine[1].IndiceDevice, 0);
    ASSERT_EQ(gStatoCollegamenti[lir].NumDispositivi, 1);
    EXPECT_EQ(gStatoCollegamenti[lir].Dispositivi[1].Indirizzo, 2);
}

TEST_F(ChiaviTest, InitKeysDaiLegamiDelDatabaseEIlNucleoEventiLeggeLeChiavi)
{
    PreparaLinks(gPathApp);
    const qint16 lir = NuovoLink(TipoLink::LIR, 3);
    // Only the unit codes are put in the slots, without Lega: InitKeys has to find the saved
    // records and create the keys itself. Slot 1 stays unbound and uses up no index, so unit 8 in
    // slot 2 becomes key 1.
    gCollegamenti[lir].Schedini[2].CodPeriferica = 8;
    gCollegamenti[lir].Schedini[3].CodPeriferica = 9;
    auto orbex = Periferica(8, 7, {1});
    SavePeriferica(*orbex);
    SavePeriferica(*Periferica(9, 0));

    InitKeys();
    ASSERT_EQ(gNumKeys, 2);
    EXPECT_EQ(gKeys[1].CodPeriferica, 8);
    EXPECT_EQ(gKeys[1].Settore, 1);
    EXPECT_EQ(gKeys[1].StatoEventi[1], -1); // an Orbex panel starts with event 1 up
    EXPECT_EQ(gKeys[2].StatoEventi[1], 0);
    EXPECT_EQ(GetKeyPAD(lir, 3, 0), 2);

    EXPECT_EQ(CodPerifericaKey(1), 8);
    EXPECT_EQ(ServIdKey(1), 1);
    EXPECT_EQ(SettoreKey(1), 1);
    EXPECT_EQ(TipoPerifericaKey(1), 7);
    EXPECT_EQ(TipoLinkKey(2), "LIR");
    // With two keys in the table, indices 3, 0 and -1 are out of range and give neutral values
    // instead of failing.
    EXPECT_EQ(CodPerifericaKey(3), 0);
    EXPECT_EQ(TipoPerifericaKey(0), -1);
    EXPECT_EQ(TipoLinkKey(-1), "");
}

// With the event table of a new installation, the ready state a panel-bus
// panel starts with lights the reception's "ready" icon, as a ready state
// raised by a panel of another family does: the code is a state, never an
// entry of the list.
TEST_F(ChiaviTest, LoStatoProntoDiPartenzaDelBusAccendeLIconaDellaCategoria)
{
    CreaDatabaseDaSchema(gPathDati, QStringLiteral("codevent.mdb"));
    LoadCodEventi();
    PreparaLinks(gPathApp);
    const qint16 lir = NuovoLink(TipoLink::LIR, 3);
    gCollegamenti[lir].Schedini[2].CodPeriferica = 8;
    SavePeriferica(*Periferica(8, 7, {1}));

    InitKeys();
    ASSERT_EQ(gKeys[1].StatoEventi[1], -1);
    const qint16 pronto = gCodiciEvento[1].IconaRicezione;
    // A negative icon number would make the visibility check below meaningless, so the test stops
    // here if code 1 has no icon.
    ASSERT_GE(pronto, 0);
    EXPECT_TRUE(Ricezione().IconaVisibile(pronto));
    EXPECT_EQ(Ricezione().Conta(), 0);
}

TEST_F(ChiaviTest, ErroriDelleRicercheRegistratiConIlLoroTesto)
{
    // The tables are empty, so every index passed here is out of range. The searches for keys
    // return -1, while GetIdSchedadaPOL returns 0.
    EXPECT_EQ(GetKeyPAD(3, 1, 0), -1);
    EXPECT_TRUE(LogContiene({"9", "error GetKeyPAD"}));
    EXPECT_EQ(GetKeyDaPOL(4, 0), -1);
    EXPECT_TRUE(LogContiene({"error GetKeyDaPOL"}));
    EXPECT_EQ(GetIdSchedadaPOL(4), 0);
    EXPECT_TRUE(LogContiene({"error GetIdSchedadaPOL"}));
    EXPECT_EQ(GetKeySensore(1, 1, 1), -1);
}

} // namespace
} // namespace velkor::prova

namespace velkor::prova {
namespace {

// A key index is 16 bits: the table refuses the key beyond 32,767 and says
// which unit was left out, once until the next rebuild.
TEST_F(ChiaviTest, TabellaPienaRifiutaLaChiaveEloRegistraUnaVolta)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 2);
    // Moving the counter to the limit imitates a full table without creating 32,767 keys.
    gNumKeys = kMaxKeys;
    Lega(*Periferica(4, 0), lir, 1);
    Lega(*Periferica(5, 0), lir, 2);
    EXPECT_EQ(gNumKeys, kMaxKeys);
    // A refused unit must not leave half a registration: it gets no on-line entry and its slot
    // keeps 0 as key. Two units are refused, but the log has one line, naming the first.
    EXPECT_EQ(gNumPerOnLine, 0);
    EXPECT_EQ(gCollegamenti[lir].Schedini[1].KeySettore[0], 0);
    const QStringList log = RigheLog();
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(LogContiene({"errore NewKey", "at most 32767 keys", "01-004", "link 1 slot 1"}));
    // The reset allows the message again, so the next refusal brings the log to two lines.
    ResetChiavi();
    gNumKeys = kMaxKeys;
    Lega(*Periferica(6, 0), lir, 1);
    EXPECT_EQ(RigheLog().size(), 2);
    ResetChiavi();
}

} // namespace
} // namespace velkor::prova
