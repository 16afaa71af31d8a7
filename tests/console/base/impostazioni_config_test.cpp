/*
 * Checks that settings kept in one row of the config table can be saved independently: the print
 * options text, the archive settings and the icon size. The save functions write to the database
 * in gPathApp and the read functions fetch from it again, while LoadCfgPrint copies the parsed
 * options into the global gLayoutStampa, which TearDown resets.
 */
#include "common/opzioni_stampa.h"
#include "common/platform/database.h"
#include "console/base/impostazioni_config.h"
#include "console/events/layout_stampa.h"
#include "tests/support/cfg_prova.h"

namespace velkor {
namespace {

class ImpostazioniConfigTest : public prova::CfgProva {
protected:
    void TearDown() override
    {
        ResetLayoutStampa();
        CfgProva::TearDown();
    }
    static LayoutStampa LayoutProva()
    {
        LayoutStampa l;
        l.OpzioneOra = 1;
        l.OpzioneData = 3;
        l.SiCarattere = 1;
        l.CarattereSeparatore = QStringLiteral("|");
        l.SiCampo = {1, 0, 1, 1, 1};
        l.NumCaratteri = {25, 8, 30, 11};
        return l;
    }
};

// The option text and the archive settings and icon size no longer share
// characters: saving either leaves the others as they were.
TEST_F(ImpostazioniConfigTest, ArchivioEIconeNonToccanoIlLayoutDiStampaEViceversa)
{
    // The old text is 13 characters plus a tail, and a layout takes 13: time, date, separator flag
    // and character, four flag and width pairs, and a last flag.
    const QString testo = ScriviOpzioniStampa(LayoutProva(), QStringLiteral("0123456789012extra"));
    SalvaOpzioniConfig(gPathApp, testo);

    const ImpostazioniStorico storico{true, 3, 0};
    SalvaImpostazioniStorico(storico);
    SalvaDimIcone(2);
    EXPECT_EQ(LeggiOpzioniConfig(gPathApp), testo);
    LoadCfgPrint();
    EXPECT_EQ(gLayoutStampa, LayoutProva());

    LayoutStampa altro;
    altro.SiCampo[4] = 0;
    altro.OpzioneOra = 0;
    // Now the other direction: new options are built on the stored text, and the archive settings
    // and icon size must survive. The record count of 1 shows that repeated saves update the row
    // instead of adding more.
    SalvaOpzioniConfig(gPathApp, ScriviOpzioniStampa(altro, LeggiOpzioniConfig(gPathApp)));
    EXPECT_EQ(LeggiImpostazioniStorico(), storico);
    EXPECT_EQ(LeggiDimIcone(), 2);
    EXPECT_EQ(SnapshotConfig(gPathApp).RecordCount(), 1);
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(ImpostazioniConfigTest, ValoriPredefinitiEColonneAggiunteAUnDatabaseVecchio)
{
    // An empty table and Null columns read as the defaults.
    EXPECT_EQ(LeggiImpostazioniStorico(), ImpostazioniStorico());
    EXPECT_EQ(LeggiDimIcone(), 0);
    SalvaOpzioniConfig(gPathApp, QStringLiteral("1230000000000"));
    EXPECT_EQ(LeggiImpostazioniStorico(), ImpostazioniStorico());

    // A table of an older database, without the columns: read as defaults,
    // added in place at the first save.
    {
        // The inner block ends this connection before the functions under test open the database
        // themselves.
        Database db = Database::Apri(gPathApp, kFileCfg);
        db.Execute(QStringLiteral("DROP TABLE config"));
        db.Execute(QStringLiteral("CREATE TABLE config (Options TEXT(255), Stampa1 SHORT)"));
        db.Execute(QStringLiteral("INSERT INTO config (Options) VALUES ('1230000000000')"));
    }
    EXPECT_EQ(LeggiImpostazioniStorico(), ImpostazioniStorico());
    SalvaImpostazioniStorico({true, 0, 2});
    SalvaDimIcone(3);
    EXPECT_EQ(LeggiImpostazioniStorico(), (ImpostazioniStorico{true, 0, 2}));
    EXPECT_EQ(LeggiDimIcone(), 3);
    EXPECT_EQ(LeggiOpzioniConfig(gPathApp), "1230000000000");
}

TEST_F(ImpostazioniConfigTest, LoadCfgPrintSenzaDatabaseTieneIPredefinitiERegistra)
{
    // A non-default value set beforehand shows that a failed load restores the defaults rather
    // than leaving the layout as it was.
    gLayoutStampa.SiCarattere = 1;
    QFile::remove(Percorso(kFileCfg));
    LoadCfgPrint();
    EXPECT_EQ(gLayoutStampa, LayoutStampa());
    EXPECT_TRUE(LogContiene({"\t3024\t", "error LoadCfgPrint"}));
}

} // namespace
} // namespace velkor
