/*
 * Checks that LoadSuoni fills three parallel lists, for name, file and type, from the Suoni table,
 * with slots counted from 1. Defaults stand in for missing rows, Null columns and a missing
 * database, and rows beyond the last slot are ignored. The lists are globals, so TearDown resets
 * them.
 */
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/base/routine_comuni.h"
#include "console/base/suoni.h"
#include "tests/support/cartella_prova.h"

namespace velkor {
namespace {

class SuoniTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        gPathApp = m_dir.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        ResetSuoni();
        ResetRoutineComuni();
        CartellaProva::TearDown();
    }
    void CreaSuoni(const QList<QVariantList>& righe)
    {
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("suoni.mdb"));
        // Created as .mdb and opened as .MDB: the lookup has to ignore case for this to work on a
        // case-sensitive file system.
        Database db = Database::Apri(m_dir.path(), QStringLiteral("suoni.MDB"));
        for (const QVariantList& r : righe)
            db.Execute(QStringLiteral("INSERT INTO Suoni (DescrSuono, FileSuono, TipoSuono) VALUES (?, ?, ?)"), r);
    }
    void ExpectPredefinito(int n)
    {
        EXPECT_EQ(gNomiSuoni[n], QStringLiteral("Sounds %1").arg(n));
        EXPECT_EQ(gFileSuoni[n], QString());
        EXPECT_EQ(gTipiSuoni[n], 0);
    }
};

TEST_F(SuoniTest, TabellaVuotaDaIVentiSuoniPredefiniti)
{
    CreaSuoni({});
    LoadSuoni();
    EXPECT_EQ(gNomiSuoni.Conta(), kNumSuoni);
    for (int n = 1; n <= kNumSuoni; ++n)
        ExpectPredefinito(n);
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(SuoniTest, OgniRigaRiempieIlSuoPostoEINulliTengonoIlPredefinito)
{
    // Null is handled per column, not per row: row 2 keeps its name and type without a file, row 3
    // keeps its file and takes the default name and type. With the loop below, the table has 25
    // rows for 20 slots.
    QList<QVariantList> righe = {
        {"Sirena", "/suoni/sirena.wav", 0},
        {"Campana", QVariant(), 1},
        {QVariant(), "/suoni/gong.mid", QVariant()},
    };
    for (int n = 4; n <= 25; ++n)
        righe.append({QStringLiteral("Riga %1").arg(n), QStringLiteral("/s/%1.wav").arg(n), 1});
    CreaSuoni(righe);
    LoadSuoni();
    EXPECT_EQ(gNomiSuoni[1], "Sirena");
    EXPECT_EQ(gFileSuoni[1], "/suoni/sirena.wav");
    EXPECT_EQ(gNomiSuoni[2], "Campana");
    EXPECT_EQ(gFileSuoni[2], QString());
    EXPECT_EQ(gTipiSuoni[2], 1);
    EXPECT_EQ(gNomiSuoni[3], "Sounds 3");
    EXPECT_EQ(gFileSuoni[3], "/suoni/gong.mid");
    EXPECT_EQ(gTipiSuoni[3], 0);
    EXPECT_EQ(gNomiSuoni[20], "Riga 20"); // rows 21..25 are not used
    EXPECT_EQ(gNomiSuoni.Conta(), kNumSuoni);
}

TEST_F(SuoniTest, DatabaseMancanteDaIPredefinitiERegistra)
{
    // A leftover value in slot 4 shows that the defaults are written even when the database cannot
    // be opened.
    gNomiSuoni[4] = QStringLiteral("vecchio");
    LoadSuoni();
    ExpectPredefinito(4);
    EXPECT_TRUE(LogContiene({"\t3024\t", "error LoadSuoni"}));
}

} // namespace
} // namespace velkor
