// The history archive: transfers that neither lose nor double a row, even
// when the live delete fails or the console is killed in the middle; new
// histories that never leave a database missing under its name; compaction
// and copies with their logged texts.
#include "console/events/archivio_storico.h"

#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "console/events/calendario_archivio.h"
#include "console/events/orologio_eventi.h"
#include "tests/console/events/prova_eventi.h"

#include <QFile>
#include <QMap>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace velkor {
namespace {

using prova::ProvaEventi;

// The zone number is a row's identity throughout: a zone missing from both files is a lost row,
// and a zone counted twice is a doubled one. The tests therefore compare maps from zone to count
// instead of whole records.
class ArchivioStorico : public ProvaEventi {
protected:
    void SetUp() override
    {
        ProvaEventi::SetUp();
        // The due days and the step hook outlive a single test, so both are cleared before the
        // live database is created. No history is created here: a test that needs one makes it
        // itself, and the others start with the history missing.
        ResetDatiStorico();
        ImpostaPassoArchivio(nullptr);
        CreaDatabaseEventi(gPathDati, kFileEventiVivi);
    }
    void TearDown() override
    {
        // A hook left in place would stop or throw in the middle of the next test's transfer, and
        // a fixed clock would falsify its due days, so both go before the base class takes its
        // part down.
        ImpostaPassoArchivio(nullptr);
        ImpostaOrologio(nullptr);
        ResetDatiStorico();
        ProvaEventi::TearDown();
    }

    // Rows of day `giorno` of December 2026; the zone number names each row.
    void Righe(int giorno, std::initializer_list<int> zone, const QString& file = kFileEventiVivi)
    {
        // Only the date and the zone vary between rows. The date is bound as ISO text, so day 11
        // is stored as 2026-12-11, and the other columns are constants that no check here reads.
        Database db = Database::Apri(gPathDati, file);
        for (int z : zone)
            db.Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, oraEvento, ServId, CodPeriferica, TipoEvento, "
                                      "NumZona, stato, OperatoreEvento) VALUES (?, '10:00:00', 1, 23, 5, ?, 1, '0000')"),
                       {TestoDataIso(QDate(2026, 12, giorno)), z});
    }
    // `n` rows dated 1 December 2026, zones 1..n, in one transaction.
    void MoltiRighe(int n)
    {
        // The recursive query counts upwards inside SQLite, so n = 3 yields 1, 2, 3 from one
        // statement. The seed row is emitted before the limit is tested, so even n = 0 would
        // insert zone 1.
        Database db = Database::Apri(gPathDati, kFileEventiVivi);
        InTransazione(db, [n](Database& d) {
            d.Execute(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) "
                                     "INSERT INTO Eventi (dataEvento, oraEvento, NumZona) "
                                     "SELECT '2026-12-01', '10:00:00', i FROM k"),
                      {n});
        });
    }
    // Zone -> how many rows hold it, in one database; empty when it is missing.
    QMap<int, int> Zone(const QString& file) const
    {
        // The file is looked for before it is opened, so asking about a history that does not
        // exist yet gives an empty map instead of an error.
        QMap<int, int> zone;
        if (Database::TrovaFile(gPathDati, file).isEmpty())
            return zone;
        Database db = Database::Apri(gPathDati, file);
        // Grouping by zone keeps duplicates visible: a row copied twice comes back as one zone
        // with count 2.
        Recordset rs = db.Snapshot(QStringLiteral("SELECT NumZona, COUNT(*) AS n FROM Eventi GROUP BY NumZona"));
        for (; !rs.Eof(); rs.MoveNext())
            zone[rs.Intero("NumZona")] = rs.Intero("n");
        return zone;
    }
    // The counts are dropped here, so this shows which zones a file holds but not that each is
    // there once; the tests use Insieme for that. The keys come out in ascending order, which the
    // expected lists rely on.
    QList<int> Chiavi(const QString& file) const { return Zone(file).keys(); }
    // Zone -> rows across the live table and the history.
    QMap<int, int> Insieme() const
    {
        // Counts are added, not overwritten: a zone found in both files ends with 1 + 1 = 2. A
        // zone only in the history starts from the 0 that operator[] inserts.
        QMap<int, int> tutte = Zone(kFileEventiVivi);
        const QMap<int, int> storico = Zone(kFileStorico);
        for (auto it = storico.begin(); it != storico.end(); ++it)
            tutte[it.key()] += it.value();
        return tutte;
    }
    // Builds the map that Insieme must equal when no row is lost and none is doubled: every zone
    // given, each with count 1.
    static QMap<int, int> UnaVolta(std::initializer_list<int> zone)
    {
        QMap<int, int> m;
        for (int z : zone)
            m[z] = 1;
        return m;
    }
    static void Oggi(const QDate& giorno)
    {
        ImpostaOrologio([giorno] { return QDateTime(giorno, QTime(3, 0)); });
    }
};

TEST_F(ArchivioStorico, TravasoDel13DicembreCreaLoStorico)
{
    // The cut is strict: a transfer for the 13th takes the rows of the 11th and 12th, and those of
    // the 13th stay in the live table.
    Righe(11, {1, 2});
    Righe(12, {3});
    Righe(13, {4, 5});
    ASSERT_TRUE(StoricoAssente());
    EXPECT_TRUE(TravasaEventi(QDate(2026, 12, 13)));
    EXPECT_EQ(Chiavi(kFileEventiVivi), (QList<int>{4, 5}));
    EXPECT_EQ(Chiavi(kFileStorico), (QList<int>{1, 2, 3}));
    EXPECT_EQ(Insieme(), UnaVolta({1, 2, 3, 4, 5}));
    EXPECT_FALSE(StoricoAssente());

    // Into an existing history: appended.
    Righe(12, {6});
    // Only zone 6 is old enough to move this time. Zones 1 to 3 must survive next to it, so a
    // transfer that recreated the history would fail here.
    EXPECT_TRUE(TravasaEventi(QDate(2026, 12, 13)));
    EXPECT_EQ(Chiavi(kFileStorico), (QList<int>{1, 2, 3, 6}));
    // Nothing older than the day, the history there: nothing changes, False.
    EXPECT_FALSE(TravasaEventi(QDate(2026, 12, 13)));
    EXPECT_EQ(Insieme(), UnaVolta({1, 2, 3, 4, 5, 6}));
}

TEST_F(ArchivioStorico, IlTravasoLasciaApertoIlDatabaseVivoSeLoEra)
{
    Righe(11, {1});
    // The shared live database is opened before the transfer, which must hand it back open.
    ApriDBEventi();
    ImpostaOrologio([] { return QDateTime(QDate(2026, 12, 11), QTime(9, 0)); }); // a Friday
    EXPECT_TRUE(TravasaEventi(QDate(2026, 12, 13)));
    EXPECT_TRUE(DBEventiAperto());
    // The 11th is a Friday and the period is weekly, so the next transfer falls on Monday the
    // 14th.
    EXPECT_EQ(gDatiStorico.ProssimoTravaso, QDate(2026, 12, 14));
}

TEST_F(ArchivioStorico, CancellazioneFallitaOgniRigaUnaVolta)
{
    Righe(11, {1, 2});
    Righe(12, {3});
    Righe(13, {4});
    {
        // Another workstation holds the live database's write lock.
        Database altro = Database::Apri(gPathDati, kFileEventiVivi);
        altro.BeginTrans();
        // The live delete cannot get the lock, so the transfer reports False. Rows 1 to 3 must not
        // stay in the history as well, or the check below would count them twice.
        EXPECT_FALSE(TravasaEventi(QDate(2026, 12, 13)));
        // Nothing was written in this transaction; ending it only frees the lock, so that the
        // second transfer can delete.
        altro.Rollback();
    }
    EXPECT_EQ(Insieme(), UnaVolta({1, 2, 3, 4}));
    EXPECT_TRUE(LogContiene({"errore travasaeventi"}));

    EXPECT_TRUE(TravasaEventi(QDate(2026, 12, 13)));
    EXPECT_EQ(Chiavi(kFileEventiVivi), (QList<int>{4}));
    EXPECT_EQ(Insieme(), UnaVolta({1, 2, 3, 4}));
}

// A child process runs the transfer and stops dead at one of its steps, as a
// console killed there would; the next transfer puts everything right.
TEST_F(ArchivioStorico, ConsoleUccisaAdOgniPassoDelTravaso)
{
    // These are the names the transfer passes to its step hook. Every round starts again from the
    // same rows, with no history, because the rounds share one data folder.
    for (const char* passo : {"copia", "copiati", "cancellazione", "cancellati"}) {
        SCOPED_TRACE(passo);
        QFile::remove(Percorso(kFileStorico));
        Database::Apri(gPathDati, kFileEventiVivi).Execute(QStringLiteral("DELETE FROM Eventi"));
        Righe(11, {1, 2});
        Righe(13, {3});
        const QString fermata = QString::fromLatin1(passo);
        // No Database object of this test is alive at this point. A SQLite connection must not be
        // carried across a fork, so parent and child each open their own.
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            ImpostaPassoArchivio([fermata](const QString& p) {
                // _exit runs no destructors and no exit handlers, so an open transaction is left
                // as a killed process would leave it.
                if (p == fermata)
                    _exit(0);
            });
            TravasaEventi(QDate(2026, 12, 13));
            // Reached only if the transfer ran to its end without meeting the step. Status 1 then
            // fails the parent's check, so a renamed step cannot pass unnoticed.
            _exit(1);
        }
        int stato = 0;
        waitpid(figlio, &stato, 0);
        ASSERT_TRUE(WIFEXITED(stato));
        EXPECT_EQ(WEXITSTATUS(stato), 0);
        // Never in neither file.
        for (int z : {1, 2, 3})
            EXPECT_GE(Insieme().value(z), 1) << z;

        // The result is not checked; what counts is where the rows end up, whichever step the
        // child had reached.
        TravasaEventi(QDate(2026, 12, 13));
        EXPECT_EQ(Chiavi(kFileEventiVivi), (QList<int>{3}));
        EXPECT_EQ(Insieme(), UnaVolta({1, 2, 3}));
    }
}

TEST_F(ArchivioStorico, ConsoleUccisaDuranteUnGrandeTravaso)
{
    constexpr int kRighe = 200000;
    // Where each kill lands depends on the machine: before the copy, within it, or after the child
    // has ended. The checks below must hold for all of these, so none of them assumes a step.
    for (int attesaMs : {2, 15, 40, 80, 150, 300}) {
        SCOPED_TRACE(attesaMs);
        QFile::remove(Percorso(kFileStorico));
        Database::Apri(gPathDati, kFileEventiVivi).Execute(QStringLiteral("DELETE FROM Eventi"));
        MoltiRighe(kRighe);
        const pid_t figlio = fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            TravasaEventi(QDate(2026, 12, 13));
            _exit(0);
        }
        usleep(static_cast<useconds_t>(attesaMs) * 1000);
        kill(figlio, SIGKILL);
        int stato = 0;
        // The child is reaped before the files are read, so it no longer holds any lock. Its
        // status is not checked, since it may have finished before the signal.
        waitpid(figlio, &stato, 0);

        QMap<int, int> dopo = Insieme();
        // The size counts distinct zones, so a row that is in both files at this moment is
        // accepted while a missing one is not.
        EXPECT_EQ(dopo.size(), kRighe); // no row lost

        TravasaEventi(QDate(2026, 12, 13));
        EXPECT_TRUE(Zone(kFileEventiVivi).isEmpty());
        const QMap<int, int> storico = Zone(kFileStorico);
        EXPECT_EQ(storico.size(), kRighe);
        // Iterating a QMap yields its values, so n is the number of copies of a zone. The size
        // check alone would miss a row that the interrupted run and the repeat had both copied.
        EXPECT_TRUE(std::all_of(storico.begin(), storico.end(), [](int n) { return n == 1; }));
    }
}

TEST_F(ArchivioStorico, NuovoStoricoDelPrimoGennaio)
{
    CreaDatabaseEventi(gPathDati, kFileStorico);
    Righe(5, {1, 2}, kFileStorico);
    EXPECT_TRUE(CreaStorico(QDate(2027, 1, 1)));
    // The closed history is named after the day before the one given: 1 January 2027 gives 31
    // December 2026.
    EXPECT_EQ(NomeStoricoDatato(QDate(2027, 1, 1)), QStringLiteral("31122026.mdb"));
    EXPECT_EQ(Chiavi(QStringLiteral("31122026.mdb")), (QList<int>{1, 2}));
    EXPECT_TRUE(Zone(kFileStorico).isEmpty());
    {
        Database vivo = Database::Apri(gPathDati, kFileEventiVivi);
        Database storico = Database::Apri(gPathDati, kFileStorico);
        // The new history is empty but must have the live table's columns, since later transfers
        // move live rows into it.
        EXPECT_EQ(storico.Colonne(QStringLiteral("Eventi")), vivo.Colonne(QStringLiteral("Eventi")));
    }
    // Neither working file may remain under its temporary name once the change has succeeded.
    EXPECT_FALSE(QFile::exists(Percorso("storico.mdb.vuoto")));
    EXPECT_FALSE(QFile::exists(Percorso("31122026.mdb.copia")));

    // The same day again: the dated file is there, nothing changes.
    Righe(6, {3}, kFileStorico);
    EXPECT_FALSE(CreaStorico(QDate(2027, 1, 1)));
    EXPECT_TRUE(LogContiene({"File already exist !"}));
    EXPECT_EQ(Chiavi(QStringLiteral("31122026.mdb")), (QList<int>{1, 2}));
    // Zone 3 stays in the current history: a refused closing neither empties it nor touches the
    // dated file.
    EXPECT_EQ(Chiavi(kFileStorico), (QList<int>{3}));
}

TEST_F(ArchivioStorico, UnPassoFallitoNonLasciaMaiMancareIDatabase)
{
    for (const char* passo : {"datato", "vuoto", "sostituzione"}) {
        SCOPED_TRACE(passo);
        // An earlier round may have left a dated file, and its presence alone would make
        // CreaStorico refuse before it got to the step under test.
        QFile::remove(Percorso("31122026.mdb"));
        QFile::remove(Percorso(kFileStorico));
        CreaDatabaseEventi(gPathDati, kFileStorico);
        Righe(5, {1}, kFileStorico);
        const QString fermata = QString::fromLatin1(passo);
        // This hook throws instead of ending the process. CreaStorico must catch the error and
        // return False, with the old history still in place under its own name.
        ImpostaPassoArchivio([fermata](const QString& p) {
            if (p == fermata)
                throw Errore(NumErrore::ErroreDatabase, QStringLiteral("stop"));
        });
        EXPECT_FALSE(CreaStorico(QDate(2027, 1, 1)));
        EXPECT_TRUE(QFile::exists(Percorso(kFileEventiVivi)));
        EXPECT_TRUE(QFile::exists(Percorso(kFileStorico)));
        EXPECT_EQ(Chiavi(kFileStorico), (QList<int>{1}));
    }
}

TEST_F(ArchivioStorico, StoricoMancanteNonSiChiude)
{
    // SetUp makes no history, so there is nothing to close: the call fails, and no empty dated
    // file appears.
    EXPECT_FALSE(CreaStorico(QDate(2027, 1, 1)));
    EXPECT_TRUE(LogContiene({"Path not found !"}));
    EXPECT_FALSE(QFile::exists(Percorso("31122026.mdb")));
}

TEST_F(ArchivioStorico, TestiDegliErroriDiCopia)
{
    // The last pair has no text of its own and falls through to the general message, which carries
    // the system's error number; EXDEV is 18 on Linux.
    const std::pair<int, const char*> casi[] = {
        {EIO, "Device I/O error !"},           {EEXIST, "File already exist !"},
        {ENOSPC, "Disk full !"},               {ENAMETOOLONG, "Bad file Name !"},
        {EMFILE, "Too many files !"},          {ENODEV, "Device unavailable !"},
        {EROFS, "Write protected disk or locked file !"}, {ENOMEDIUM, "Disk not ready !"},
        {EACCES, "Path/file access error !"},  {ENOENT, "Path not found !"},
        {EXDEV, "Error copying database : 18"},
    };
    for (const auto& [numero, testo] : casi)
        EXPECT_EQ(TestoErroreCopia(numero), QString::fromLatin1(testo)) << numero;
}

TEST_F(ArchivioStorico, CopiaECompattazione)
{
    Righe(11, {1, 2});
    ApriDBEventi(); // a database in use copies whole
    Righe(12, {3});
    // Zone 3 was written through a second connection after the shared one was opened, and the copy
    // must hold it too.
    EXPECT_TRUE(CopiaDatabase(kFileEventiVivi, QStringLiteral("copia.mdb")));
    EXPECT_EQ(Chiavi(QStringLiteral("copia.mdb")), (QList<int>{1, 2, 3}));
    // The target folder does not exist, so the copy fails with the text that ENOENT has in the
    // table above.
    EXPECT_FALSE(CopiaDatabase(kFileEventiVivi, QStringLiteral("manca/copia.mdb")));
    EXPECT_TRUE(LogContiene({"Path not found !"}));
    ChiudiDBEventi();

    EXPECT_TRUE(CompattaDb(kFileEventiVivi));
    EXPECT_FALSE(CompattaDb(QStringLiteral("nessuno.mdb")));
    EXPECT_TRUE(LogContiene({"Error compacting DataBase ! : 3024"}));

    // The value list fills the statement's placeholder, so only zone 2 goes. On a missing database
    // the call returns False and logs the file name.
    EXPECT_TRUE(DelEventiDbs(kFileEventiVivi, QStringLiteral("DELETE FROM Eventi WHERE NumZona = ?"), {2}));
    EXPECT_EQ(Chiavi(kFileEventiVivi), (QList<int>{1, 3}));
    EXPECT_FALSE(DelEventiDbs(QStringLiteral("nessuno.mdb"), QStringLiteral("DELETE FROM Eventi")));
    EXPECT_TRUE(LogContiene({"error DelEventiDbs nessuno.mdb"}));
}

} // namespace
} // namespace velkor
