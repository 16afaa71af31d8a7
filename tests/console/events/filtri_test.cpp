/*
 * Checks how the event filters travel between a Filtri and the config table, where a filter is a
 * text column with one character for each index from 1 to 122. The tests prepare or damage the
 * table with plain SQL, call LoadFiltri or SetFiltri, then compare the arrays or the stored text.
 * Errors from those two are looked for in the log by number, not caught as exceptions.
 */
#include "common/errore.h"
#include "common/platform/database.h"
#include "console/events/filtri.h"
#include "tests/support/cfg_prova.h"

namespace velkor {
namespace {

class FiltriTest : public prova::CfgProva {
protected:
    QString Colonna(const QString& nome)
    {
        return SnapshotConfig(gPathApp).Testo(nome);
    }
    // A statement that fails throws to the caller, which the column width check relies on.
    void Esegui(const QString& sql, const QVariantList& valori = {})
    {
        Database::Apri(gPathApp, kFileCfg).Execute(sql, valori);
    }
};

TEST_F(FiltriTest, PredefinitiSalvatiComeTestiDi122Caratteri)
{
    Filtri t;
    ResetFiltri(t);
    SetFiltri(t);
    EXPECT_EQ(Colonna("AttivaEv"), QString(122, u'0'));
    EXPECT_EQ(Colonna("SuonoEv"), QString(122, u'0'));
    // A flag is -1 in memory and the character 1 in the column.
    for (const char* flag : {"BeepEv", "MessEv", "StampaEv", "RipetiSuono"})
        EXPECT_EQ(Colonna(flag), QString(122, u'1')) << flag;
    Filtri letti;
    LoadFiltri(letti);
    EXPECT_EQ(letti, t);
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(FiltriTest, CaratteriDeiSuoniOltreLeCifre)
{
    // Sound 10 is ":" and sound 20 is "D"; a short text leaves the defaults.
    Esegui(QStringLiteral("INSERT INTO config (SuonoEv, BeepEv, AttivaEv) VALUES (?, ?, ?)"),
           {QStringLiteral("9:D"), QStringLiteral("0101000000"), QStringLiteral("3")});
    // A sound is stored as the character that many places after 0: 48 + 10 = 58 is the colon, 48 +
    // 20 = 68 is D.
    Filtri t;
    LoadFiltri(t);
    EXPECT_EQ(t.SuonoEv[1], 9);
    EXPECT_EQ(t.SuonoEv[2], 10);
    EXPECT_EQ(t.SuonoEv[3], 20);
    EXPECT_EQ(t.SuonoEv[4], 0);
    EXPECT_EQ(t.AttivaEv[1], 3);
    EXPECT_EQ(t.BeepEv[1], 0);
    EXPECT_EQ(t.BeepEv[2], -1);
    EXPECT_EQ(t.BeepEv[10], 0);
    EXPECT_EQ(t.BeepEv[11], -1); // beyond the stored 10 characters: set
    EXPECT_EQ(t.MessEv[122], -1); // Null column: defaults

    t.SuonoEv[5] = 20;
    SetFiltri(t);
    const QString suoni = Colonna("SuonoEv");
    EXPECT_EQ(suoni.left(5), "9:D0D");
    EXPECT_EQ(suoni.size(), 122);
    EXPECT_EQ(Colonna("BeepEv").left(11), "01010000001");
}

TEST_F(FiltriTest, ColonneStretteRicostruiteUnaVolta)
{
    const char* colonne[] = {"AttivaEv", "BeepEv", "MessEv", "StampaEv", "SuonoEv", "RipetiSuono"};
    for (const char* c : colonne) {
        Esegui(QStringLiteral("ALTER TABLE config DROP COLUMN %1").arg(c));
        Esegui(QStringLiteral("ALTER TABLE config ADD COLUMN %1 TEXT(50)").arg(c));
    }
    Esegui(QStringLiteral("INSERT INTO config (Options) VALUES ('opzioni')"));
    Filtri t;
    ResetFiltri(t);
    // The last position is the one changed, so a text cut short on its way to the table would
    // show.
    t.StampaEv[122] = 0;
    SetFiltri(t);
    EXPECT_EQ(Colonna("StampaEv"), QString(121, u'1') + "0");
    EXPECT_EQ(Colonna("Options"), "opzioni");
    EXPECT_TRUE(RigheLog().isEmpty());
    // Now TEXT(200): a 201-character text is refused.
    EXPECT_THROW(Esegui(QStringLiteral("UPDATE config SET BeepEv = ?"), {QString(201, u'1')}), Errore);
}

TEST_F(FiltriTest, UnGuastoCheResisteAllaRicostruzioneNonGiraPerSempre)
{
    // Every write of the row fails as if the text were too wide, whatever the columns.
    Esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON config BEGIN SELECT RAISE(ABORT, 'velkor-3163'); END"));
    // The trigger gives the same error as a text too wide, which rebuilding the columns cannot
    // cure here. That SetFiltri returns at all shows that its retries end.
    Filtri t;
    ResetFiltri(t);
    SetFiltri(t);
    EXPECT_TRUE(LogContiene({"\t3163\t", "error SetFiltri"}));
    EXPECT_EQ(SnapshotConfig(gPathApp).RecordCount(), 0);
}

TEST_F(FiltriTest, ColonnaMancanteDaIPredefinitiELeAltreSiLeggono)
{
    Esegui(QStringLiteral("ALTER TABLE config DROP COLUMN MessEv"));
    Esegui(QStringLiteral("INSERT INTO config (BeepEv, StampaEv, SuonoEv) VALUES (?, ?, ?)"),
           {QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("5")});
    Filtri t;
    LoadFiltri(t);
    EXPECT_EQ(t.BeepEv[1], 0);
    EXPECT_EQ(t.StampaEv[1], -1);
    EXPECT_EQ(t.StampaEv[2], 0);
    EXPECT_EQ(t.SuonoEv[1], 5);
    for (int i : {1, 122})
        EXPECT_EQ(t.MessEv[i], -1) << i;
    EXPECT_TRUE(LogContiene({"\t3265\t", "error LoadFiltri"}));
}

TEST_F(FiltriTest, SenzaTabellaRegistraEDaIPredefiniti)
{
    Esegui(QStringLiteral("DROP TABLE config"));
    Filtri t;
    // Set against its default of -1, so the check shows that LoadFiltri restores the defaults even
    // when there is no table to read.
    t.BeepEv[7] = 0;
    LoadFiltri(t);
    EXPECT_EQ(t.BeepEv[7], -1);
    EXPECT_TRUE(LogContiene({"\t3078\t", "error LoadFiltri"}));
    SetFiltri(t);
    EXPECT_TRUE(LogContiene({"\t3078\t", "error SetFiltri"}));
}

} // namespace
} // namespace velkor
