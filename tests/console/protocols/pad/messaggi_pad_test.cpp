// The PAD message texts of PAD.MDB and the Cresta9 output texts of langc9.MDB.
#include "tests/support/cartella_prova.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/base/routine_comuni.h"
#include "console/events/letture_eventi.h"
#include "console/protocols/pad/messaggi_pad.h"
#include "console/protocols/testi_cresta9.h"

#include <QVariant>

namespace velkor::prova {
namespace {

// Points the application and data paths at a temporary folder, where each test creates the
// databases it needs; a test that creates none exercises the missing-file path.
class TestiPannelliTest : public CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        gPathApp = m_dir.path() + QLatin1Char('/');
        gPathDati = gPathApp;
        // The loaded texts outlive a test, so both sets are reset before and after each one;
        // otherwise a text from an earlier test could pass for a loaded one.
        ResetMessaggiPAD();
        ResetCresta9();
    }

    void TearDown() override
    {
        ResetMessaggiPAD();
        ResetCresta9();
        CartellaProva::TearDown();
    }

    // PAD.MDB with these messages as its rows (a null QVariant for Null).
    void PAD(const QVariantList& righe)
    {
        CreaDatabaseDaSchema(m_dir.path(), kFilePAD);
        Database db = Database::Apri(m_dir.path(), kFilePAD);
        for (const QVariant& r : righe)
            db.Execute(QStringLiteral("INSERT INTO MessaggiPAD (MessaggioPAD) VALUES (?)"), {r});
    }

    QStringList RighePAD()
    {
        // Opens the database afresh, so the rows returned are those stored in the file, not the
        // texts held in memory.
        Database db = Database::Apri(m_dir.path(), kFilePAD);
        Recordset rs = db.SnapshotTabella(QStringLiteral("MessaggiPAD"));
        QStringList righe;
        for (; !rs.Eof(); rs.MoveNext())
            righe << rs.Testo(QStringLiteral("MessaggioPAD"));
        return righe;
    }

    // langc9.MDB with rows of code and the texts of languages 1 and 2.
    void Cresta9(const QList<QVariantList>& righe)
    {
        CreaDatabaseDaSchema(m_dir.path(), kFileCresta9, QStringLiteral("langc9"));
        Database db = Database::Apri(m_dir.path(), kFileCresta9);
        for (const QVariantList& r : righe)
            db.Execute(QStringLiteral("INSERT INTO EvId (EventCode, OutputEvId1, OutputEvId2) VALUES (?, ?, ?)"), r);
    }
};

TEST_F(TestiPannelliTest, TreRigheLascianoGliAltriTestiAlPredefinito)
{
    // Row n of the table fills text n, so the Null in the second row concerns text 2.
    PAD({"ATD 1234", QVariant(), "CLR"});
    // A stale text with no row behind it: after the load, text 5 must read as the default again,
    // not "vecchio".
    ImpostaMessaggioPAD(5, "vecchio");
    LoadMessaggiPAD();
    EXPECT_EQ(MessaggioPAD(1), "ATD 1234");
    EXPECT_EQ(MessaggioPAD(2), kMessaggioPADPredefinito); // Null keeps the default
    EXPECT_EQ(MessaggioPAD(3), "CLR");
    for (int i = 4; i <= kNumMessaggiPAD; ++i)
        EXPECT_EQ(MessaggioPAD(i), "11111111") << i;
    // Texts are numbered 1 to 28; the numbers just outside, 0 and 29, read as empty text.
    EXPECT_EQ(MessaggioPAD(0), "");
    EXPECT_EQ(MessaggioPAD(29), "");
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(TestiPannelliTest, TabellaVuotaOFileMancanteSonoRegistrati)
{
    // No database has been created yet, so this load fails on the missing file. The next one finds
    // the table but no rows, which is logged with a different message and leaves the defaults in
    // place.
    LoadMessaggiPAD();
    EXPECT_TRUE(LogContiene({"3024", "Error loading PAD mdb"}));
    PAD({});
    LoadMessaggiPAD();
    EXPECT_TRUE(LogContiene({"PAD.mdb empty!"}));
    EXPECT_EQ(MessaggioPAD(1), kMessaggioPADPredefinito);
}

TEST_F(TestiPannelliTest, IlSalvataggioScriveUnaRigaPerTesto)
{
    PAD({});
    ImpostaMessaggioPAD(1, "uno");
    ImpostaMessaggioPAD(28, "ventotto");
    // Starting from an empty table, the save adds one row for each of the 28 texts, including
    // those never set. Text n lands in righe[n - 1], so text 28 is righe[27].
    SaveMessaggiPAD();
    QStringList righe = RighePAD();
    ASSERT_EQ(righe.size(), kNumMessaggiPAD);
    EXPECT_EQ(righe[0], "uno");
    EXPECT_EQ(righe[1], "11111111");
    EXPECT_EQ(righe[27], "ventotto");

    // Saved over existing rows, without adding any; loaded back the same.
    ImpostaMessaggioPAD(2, "due");
    SaveMessaggiPAD();
    righe = RighePAD();
    ASSERT_EQ(righe.size(), kNumMessaggiPAD);
    EXPECT_EQ(righe[1], "due");
    // Clears the texts in memory, so that "due" and "ventotto" can only come back from the file.
    ResetMessaggiPAD();
    LoadMessaggiPAD();
    EXPECT_EQ(MessaggioPAD(2), "due");
    EXPECT_EQ(MessaggioPAD(28), "ventotto");
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(TestiPannelliTest, UnSalvataggioRifiutatoDalDatabaseVieneRegistratoComeTale)
{
    PAD({});
    // The trigger makes SQLite abort each insert into the table, which gives a database failure on
    // a file that opens normally.
    Database::Apri(m_dir.path(), kFilePAD)
        .Execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON MessaggiPAD BEGIN SELECT RAISE(ABORT, 'no'); END"));
    SaveMessaggiPAD();
    EXPECT_TRUE(LogContiene({"error saving PAD messages"})) << RigheLog().join('\n').toStdString();
    // The failure must be reported as a failed save, not as a recordset update error, and with one
    // log line although 28 texts were to be written.
    EXPECT_FALSE(LogContiene({"error UpdateRecordset"}));
    EXPECT_EQ(RigheLog().size(), 1);
    EXPECT_TRUE(RighePAD().isEmpty());
}

// Codes 600 to 999 map to indexes 0 to 399 by subtracting 600, so 700 is index 100. Loading a
// language overwrites only the texts it has and does not clear the rest: code 999 holds "Last"
// from language 2, and stays so when language 1 is loaded again with a Null there.
TEST_F(TestiPannelliTest, Cresta9SoloCodiciDa600A999ENullLasciaIlPrecedente)
{
    // The spaces around "Uscita uno" check trimming. Codes 599 and 1000 lie just outside the
    // range, and a row whose code is Null must be skipped too.
    Cresta9({{600, " Uscita uno ", "Output one"}, {999, "Ultima", "Last"}, {599, "fuori", "out"},
             {1000, "fuori", "out"}, {QVariant(), "zero", "zero"}, {700, QVariant(), "Seven hundred"}});
    LoadCresta9(1);
    EXPECT_EQ(TestoCresta9(0), "Uscita uno");
    // The zone descriptions read them through the event core's readings.
    EXPECT_EQ(LettureEventi().TestoCresta9(0), "Uscita uno");
    EXPECT_EQ(TestoCresta9(399), "Ultima");
    // Code 700 has a Null text in language 1 and nothing was loaded before, so it reads as empty.
    EXPECT_EQ(TestoCresta9(100), "");
    EXPECT_EQ(TestoCresta9(-1), "");
    EXPECT_EQ(TestoCresta9(400), "");
    LoadCresta9(2);
    EXPECT_EQ(TestoCresta9(0), "Output one");
    EXPECT_EQ(TestoCresta9(100), "Seven hundred");
    // A language whose text is Null keeps what the earlier one left.
    Database::Apri(m_dir.path(), kFileCresta9).Execute(QStringLiteral("UPDATE EvId SET OutputEvId1 = NULL WHERE EventCode = 999"));
    LoadCresta9(1);
    EXPECT_EQ(TestoCresta9(399), "Last");
    // The log is checked here because the next load is meant to fail and add to it.
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();

    LoadCresta9(11);
    EXPECT_TRUE(LogContiene({"3265", "LoadCresta9"}));
}

TEST_F(TestiPannelliTest, Cresta9SenzaFileERegistrato)
{
    // Without the database the load logs its error and returns, and the texts stay empty.
    LoadCresta9(1);
    EXPECT_TRUE(LogContiene({"3024", "LoadCresta9"}));
    EXPECT_EQ(TestoCresta9(0), "");
}

} // namespace
} // namespace velkor::prova
