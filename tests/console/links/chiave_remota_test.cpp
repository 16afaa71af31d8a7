/*
 * Drives AggiornaKeyRemota against a panel that is already bound to a slot and has keys for
 * sectors 1 to 3. The panel's record is then edited and saved, and one call, given the key of a
 * surviving sector, must bring slot, key table and names in line with it.
 */
#include "console/links/chiave_remota.h"

#include "console/installation/archivio_periferiche.h"
#include "tests/console/links/collegamenti_prova.h"

namespace velkor::prova {
namespace {

class ChiaveRemotaTest : public CollegamentiProva {};

TEST_F(ChiaveRemotaTest, UnaNuovaDefinizioneTogliEAggiungeLeChiaviDeiSettori)
{
    const qint16 mon = NuovoLink(TipoLink::MON, 1);
    auto rec = Periferica(7, 1, {1, 2, 3});
    ASSERT_TRUE(SavePeriferica(*rec));
    Lega(*rec, mon, 1);
    InitStatoLink();
    Schedino& s = gCollegamenti[mon].Schedini[1];
    // Both indices are read before the update: the slot's entry for sector 3 goes to 0, so
    // afterwards k3 is the test's one way to the removed key.
    const qint16 k1 = s.KeySettore[1];
    const qint16 k3 = s.KeySettore[3];
    ASSERT_GT(k3, 0);

    // The server's new definition: sector 3 gone, sector 4 added, renamed.
    rec->Settori[3].Attivo = 0;
    rec->Settori[4].Attivo = -1;
    rec->Descrizione = QStringLiteral("Centrale rinominata");
    SavePeriferica(*rec);
    ASSERT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();

    AggiornaKeyRemota(k1, 1, 7);
    EXPECT_TRUE(gKeys[k3].Rimossa());
    EXPECT_EQ(s.KeySettore[3], 0);
    EXPECT_FALSE(gKeys[k1].Rimossa());
    EXPECT_EQ(s.KeySettore[1], k1);
    ASSERT_GT(s.KeySettore[4], 0);
    EXPECT_EQ(FindKeyServCod(1, 7, 3), -1);
    EXPECT_EQ(PerifericaKey(k1).Descrizione, "Centrale rinominata");
    EXPECT_EQ(PerifericaKey(k1).IndiceLink, mon);
    EXPECT_EQ(PerifericaKey(k1).IndiceDevice, 1);
    EXPECT_TRUE(gKeys[k1].NomeKey.startsWith("Centrale rinominata"));

    // No key: nothing.
    AggiornaKeyRemota(-1, 1, 7);
    EXPECT_TRUE(RigheLog().filter("AggiornaKeyRemota").isEmpty());
}

} // namespace
} // namespace velkor::prova
