/*
 * Checks the helpers behind the choice of an automatic entry: the list of peripherals, the sensors
 * offered for a chosen one, the step from a choice to a TAutoAttivazione, and the two grid texts
 * made from a stored entry. The panels come from the ProvaEntrate fixture, so the expected strings
 * depend on its data. The last test works on a local table and its counter instead.
 */
#include "tests/console/devices/prova_entrate.h"

#include "tests/support/testo_gtest.h"

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

class EntrateAutomaticheTest : public ProvaEntrate {};

QStringList Testi(const QList<VoceScelta>& voci)
{
    QStringList testi;
    for (const VoceScelta& v : voci)
        testi << v.testo;
    return testi;
}

TEST_F(EntrateAutomaticheTest, LePerifericheDelServerConISettoriAttivi)
{
    const QList<VoceScelta> voci = SceltePeriferiche();
    EXPECT_EQ(Testi(voci), (QStringList{"Tutte", "001 Centrale 1", "007 Centrale 7 Generale", "007 Centrale 7 Uffici",
                                        "007 Centrale 7 Magazzino", "011 Centrale 11 Ricevitore"}));
    ASSERT_EQ(voci.size(), 6);
    // Rows 2 to 4 all belong to panel 7 and differ only by sector, so the sector has to travel
    // with the row: row 3, Uffici, gives panel 7 and sector 12.
    EXPECT_EQ(voci[3].settore, 12);
    EXPECT_EQ(EntrataScelta(12, voci[3], 4), Entrata(12, 7, 12, 4));
    // Row 0 names no panel and gives 0 for both panel and sector, while the sensor passed in, -1,
    // goes through unchanged.
    EXPECT_EQ(EntrataScelta(53, voci[0], -1), Entrata(53, 0, 0, -1));
}

TEST_F(EntrateAutomaticheTest, ISensoriDelSettoreScelto)
{
    const int p7 = IndicePeriferica(1, 7);
    EXPECT_EQ(Testi(ScelteSensori(p7, 12)), (QStringList{"Tutte", "001 Ingresso", "004 Scale"}));
    // A type-0 panel offers its live sensors whatever their sector.
    EXPECT_EQ(Testi(ScelteSensori(IndicePeriferica(1, 1), 0)), (QStringList{"Tutte", "001 Porta", "003 Finestra"}));
    EXPECT_EQ(Testi(ScelteSensori(0, 0)), QStringList{"Tutte"});
}

// The grid texts of entries stored before the editor opened.
TEST_F(EntrateAutomaticheTest, ITestiDiUnEntrataGiaRegistrata)
{
    struct Caso {
        TAutoAttivazione a;
        const char* periferica;
        const char* sensore;
    };
    // For the panel and the sensor, 0 reads as all and -1 as an empty text. Other numbers are
    // padded to three digits, but the sector is not: panel 1 with sector 0 gives 001-0.
    const Caso casi[] = {
        {Entrata(12, 0, 0, 0), "Tutte", "Tutti"},
        {Entrata(53, 7, 12, -1), "007-12 Centrale 7 Uffici", ""},
        {Entrata(12, 7, 12, 4), "007-12 Centrale 7 Uffici", "004 Scale"},
        // Freed since, or moved to another sector.
        {Entrata(12, 7, 12, 3), "007-12 Centrale 7 Uffici", "003 Sconosciuto"},
        {Entrata(12, 7, 12, 2), "007-12 Centrale 7 Uffici", "002 Sconosciuto"},
        {Entrata(12, 7, 31, 9), "007-31 Centrale 7 Magazzino", "009 Sconosciuto"},
        // A type-0 panel: no sector text, sensors of any sector.
        {Entrata(12, 1, 0, 1), "001-0 Centrale 1", "001 Porta"},
        // A panel that is not of this server.
        {Entrata(12, 2, 0, 1), "002-0", "001 Sconosciuto"},
        {Entrata(12, -1, 0, -1), "", ""},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(TestoPerifericaEntrata(c.a), QString::fromUtf8(c.periferica)) << c.periferica;
        EXPECT_EQ(TestoSensoreEntrata(c.a), QString::fromUtf8(c.sensore)) << c.sensore;
    }
}

TEST_F(EntrateAutomaticheTest, UnEntrataToltaTieneIlPostoFinoAlSalvataggio)
{
    Tabella1<TAutoAttivazione> voci;
    qint16 numero = 0;
    EXPECT_EQ(AggiungiEntrata(voci, numero, Entrata(12, 7, 12, 0)), 1);
    EXPECT_EQ(AggiungiEntrata(voci, numero, Entrata(53, 0, 0, -1)), 2);
    EXPECT_TRUE(TogliEntrata(voci, numero, 1));
    EXPECT_FALSE(TogliEntrata(voci, numero, 3));
    // The removed entry is only marked with TipoEvento -1: the count stays at 2 and the second
    // entry keeps index 2.
    EXPECT_EQ(numero, 2);
    EXPECT_EQ(voci[1].TipoEvento, -1);
    EXPECT_EQ(voci[2].TipoEvento, 53);
}

} // namespace
} // namespace velkor::prova
