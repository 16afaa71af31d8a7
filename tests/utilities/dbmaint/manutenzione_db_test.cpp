/*
 * Runs the maintenance operations and their windows against real database files built in a test
 * folder, then reads the files back to see what changed. A logic test selects evtres.mdb through
 * ManutenzioneDb, copies, deletes or checks a login, releases the selection and looks at the
 * result through a separate connection. The selection keeps other writers out while it is held, so
 * the release belongs before that look. Window tests replace the sound and message hooks with
 * counters and lists, and register what to do in a modal window before the click that opens it.
 * The lock wait is static state of Database, so a test that shortens it sets it again before it
 * ends.
 */
#include "utilities/dbmaint/manutenzione_db.h"

#include "common/cripta.h"
#include "common/errore.h"
#include "common/password_operatore.h"
#include "common/platform/schema.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/finestre_modali.h"
#include "tests/support/finestre_utilita.h"
#include "utilities/comune/windows/frmopen.h"
#include "utilities/dbmaint/windows/frmpassw.h"
#include "utilities/dbmaint/windows/scarica.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace velkor::dbmaint {
namespace {

// Gives a test an empty operator.mdb and an evtres.mdb of six events, five dated and one without a
// date. The counts in the tests rest on this: the range m_marzoAprile takes three of the six and
// leaves three, so a row added here changes the expected lists and totals further down.
class ManutenzioneDbTest : public prova::CartellaProva {
protected:
    // The base set-up runs first because the files are created in the folder it provides. The
    // connection used for the inserts is local and goes out of scope here, before a test selects
    // the file.
    void SetUp() override
    {
        CartellaProva::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("operator.mdb"));
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("evtres.mdb"));
        Database ev = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
        // 2004-03-04 and 2004-04-13 lie one day outside m_marzoAprile, 2004-03-05 and 2004-04-12
        // exactly on its ends, so a comparison that is off by one day, or that leaves an end out,
        // changes the result.
        for (const char* data : {"2004-03-04", "2004-03-05", "2004-03-20", "2004-04-12", "2004-04-13"})
            ev.Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, TipoEvento) VALUES (?, 1)"),
                       {QString::fromLatin1(data)});
        // In SQL a comparison with NULL is not true, so this row falls outside a date range, yet a
        // whole copy has to carry it. It is the sixth row in the totals.
        ev.Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, TipoEvento) VALUES (NULL, 2)"));
    }

    // Stores the password as a hash with the lowest accepted iteration count, which keeps the
    // hashing short. `accessi` is a string of flags read by position: the login tests show that
    // its fifth character decides whether the operator may delete.
    void AggiungiOperatore(const QString& codice, const QString& password, const QString& accessi)
    {
        Database op = Database::Apri(m_dir.path(), QStringLiteral("operator.mdb"));
        op.Execute(QStringLiteral("INSERT INTO operatori (CodOperatore, Password, Accessi) VALUES (?, ?, ?)"),
                   {codice, HashPasswordOperatore(password, kIterazioniMinimePasswordOperatore), accessi});
    }

    // Reads the event dates of a file in ascending order. A NULL date comes back as an empty text
    // and sorts first, which is why the expected list after a deletion starts with QString(). The
    // ISO form makes the order of the text the order of the days.
    QStringList Date(const QString& nome) const
    {
        // A connection of its own sees what was committed to the file, not what a ManutenzioneDb
        // object believes it wrote.
        Database db = Database::Apri(m_dir.path(), nome);
        Recordset rs = db.Snapshot(QStringLiteral("SELECT dataEvento FROM Eventi ORDER BY dataEvento"));
        QStringList date;
        for (; !rs.Eof(); rs.MoveNext())
            date << rs.Testo(QStringLiteral("dataEvento"));
        return date;
    }

    // Lists the files sorted by name, so a test can compare the whole folder with a fixed list. A
    // half-made copy, a temporary file or a log left beside a database makes the comparison fail.
    QStringList FileCartella() const { return QDir(m_dir.path()).entryList(QDir::Files, QDir::Name); }

    // The leading false means that the two dates count; with true they are ignored and the whole
    // table is meant.
    const Intervallo m_marzoAprile{false, QDate(2004, 3, 5), QDate(2004, 4, 12)};
};

// A range is valid when it asks for the whole table, whatever its dates, or when both dates are
// valid and the first is not after the second. One single day, 5 March to 5 March, is accepted; 6
// March to 5 March is not.
TEST(Intervallo, ValiditaEdEstremi)
{
    EXPECT_TRUE(IntervalloValido({true, {}, {}}));
    EXPECT_TRUE(IntervalloValido({false, QDate(2004, 3, 5), QDate(2004, 3, 5)}));
    EXPECT_FALSE(IntervalloValido({false, QDate(2004, 3, 6), QDate(2004, 3, 5)}));
    EXPECT_FALSE(IntervalloValido({false, QDate(), QDate(2004, 3, 5)}));
    // The dates travel as bound parameters in ISO text, in the order of the two placeholders,
    // first day then last. Both comparisons include their end. A request for the whole table gives
    // an empty condition, that is no filter.
    const CondizioneSql c = CriterioDate({false, QDate(2004, 3, 5), QDate(2004, 4, 12)});
    EXPECT_EQ(c.where, QStringLiteral("dataEvento >= ? AND dataEvento <= ?"));
    EXPECT_EQ(c.parametri, (QVariantList{QStringLiteral("2004-03-05"), QStringLiteral("2004-04-12")}));
    EXPECT_TRUE(CriterioDate({true, {}, {}}).where.isEmpty());
}

// The ending is compared without regard to case, so "A.MDB" passes. "mdb" is refused with its
// three characters and no dot, while "a.mdx" is long enough and fails on the ending alone.
TEST(NomeDatabase, QuattroCaratteriEFinaleMdb)
{
    EXPECT_TRUE(NomeDatabaseAccettato(QStringLiteral("a.mdb")));
    EXPECT_TRUE(NomeDatabaseAccettato(QStringLiteral("A.MDB")));
    EXPECT_FALSE(NomeDatabaseAccettato(QStringLiteral("mdb")));
    EXPECT_FALSE(NomeDatabaseAccettato(QStringLiteral("a.mdx")));
}

// Of the six events the copy must hold three: 5 March and 12 April, which are the ends of the
// range, and 20 March between them. The source keeps its six and the folder gains just the one new
// file.
TEST_F(ManutenzioneDbTest, CopiaEventiDiUnIntervalloEstremiInclusi)
{
    ManutenzioneDb db(m_dir.path());
    ASSERT_TRUE(db.Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    const Messaggio esito = db.CopiaEventi(Percorso(QStringLiteral("copia.mdb")), m_marzoAprile);
    EXPECT_TRUE(esito.riuscito) << esito.testo.toStdString();
    EXPECT_EQ(esito.stile, Messaggio::Stile::Informazione);
    EXPECT_TRUE(esito.testo.startsWith(QStringLiteral("Copy Events from ")));
    // Lets go of evtres.mdb before the checks open it again and list the folder, so that neither
    // meets the lock or the side files of a held selection.
    db.Deseleziona();
    EXPECT_EQ(Date(QStringLiteral("copia.mdb")),
              (QStringList{QStringLiteral("2004-03-05"), QStringLiteral("2004-03-20"), QStringLiteral("2004-04-12")}));
    EXPECT_EQ(Date(QStringLiteral("evtres.mdb")).size(), 6);
    EXPECT_EQ(FileCartella(), (QStringList{QStringLiteral("copia.mdb"), QStringLiteral("evtres.mdb"),
                                           QStringLiteral("operator.mdb")}));
}

// Deletion takes the same three rows that the copy of this range takes. What stays is the day
// before, the day after and the event without a date, which no range condition matches: 6 - 3 = 3.
TEST_F(ManutenzioneDbTest, CancellaEventiLasciaGliAltri)
{
    ManutenzioneDb db(m_dir.path());
    ASSERT_TRUE(db.Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    const Messaggio esito = db.CancellaEventi(m_marzoAprile);
    EXPECT_TRUE(esito.riuscito) << esito.testo.toStdString();
    EXPECT_TRUE(esito.testo.endsWith(QStringLiteral(" completed !")));
    db.Deseleziona();
    EXPECT_EQ(Date(QStringLiteral("evtres.mdb")),
              (QStringList{QString(), QStringLiteral("2004-03-04"), QStringLiteral("2004-04-13")}));
}

// The selected file can't be its own destination, whether the whole table or a range is asked for.
// The answer is a message with the exclamation style, not an exception, and the six events stay as
// they were.
TEST_F(ManutenzioneDbTest, CopiaSulFileSelezionatoRifiutata)
{
    ManutenzioneDb db(m_dir.path());
    ASSERT_TRUE(db.Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    for (const bool tutte : {true, false}) {
        const Messaggio esito = db.CopiaEventi(Percorso(QStringLiteral("evtres.mdb")), {tutte, m_marzoAprile.dal,
                                                                                          m_marzoAprile.al});
        EXPECT_FALSE(esito.riuscito);
        EXPECT_EQ(esito.stile, Messaggio::Stile::Esclamazione);
    }
    // This path spells the selected file in another way: it goes into a name and back out with
    // "..". The refusal therefore has to compare the files the paths lead to, not their text.
    EXPECT_FALSE(db.CopiaDatabase(Percorso(QStringLiteral("EVTRES.mdb/../evtres.mdb"))).riuscito);
    db.Deseleziona();
    EXPECT_EQ(Date(QStringLiteral("evtres.mdb")).size(), 6);
}

TEST_F(ManutenzioneDbTest, CopiaDatabaseIntera)
{
    ManutenzioneDb db(m_dir.path());
    ASSERT_TRUE(db.Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    const Messaggio esito = db.CopiaDatabase(Percorso(QStringLiteral("tutto.mdb")));
    EXPECT_TRUE(esito.riuscito);
    // The message is compared whole, with both full paths. Its ending "completed!" has no space,
    // unlike the " completed !" of the deletion, compaction and repair messages.
    EXPECT_EQ(esito.testo, QStringLiteral("Copy of ") + Percorso(QStringLiteral("evtres.mdb")) +
                               QStringLiteral(" in ") + Percorso(QStringLiteral("tutto.mdb")) +
                               QStringLiteral(" completed!"));
    // A destination in a folder that does not exist gives a text of its own. The selection
    // survives the copy before it, so the same object serves both calls.
    EXPECT_EQ(db.CopiaDatabase(Percorso(QStringLiteral("manca/x.mdb"))).testo, QStringLiteral("Path not found !"));
    db.Deseleziona();
    EXPECT_EQ(Date(QStringLiteral("tutto.mdb")).size(), 6);
}

// The console holds the event database open: its newest committed rows are
// still in the write-ahead log beside the file. Every copy holds them.
TEST_F(ManutenzioneDbTest, OgniCopiaTieneLeRigheAncoraNelLog)
{
    // This connection stays open during the copies. SQLite folds the log into the file and removes
    // it when the last connection closes, so without it the rows would already be in the file.
    Database console = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
    // Switches off the automatic checkpoint, which could otherwise move the new rows into the main
    // file before the copies are made.
    console.Snapshot(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    for (const char* data : {"2004-03-06", "2004-03-07", "2004-05-01"})
        console.Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, TipoEvento) VALUES (?, 3)"), {QString::fromLatin1(data)});
    // Guards the premise: with an empty log the copies would pass without showing anything about
    // the rows in it.
    ASSERT_GT(QFileInfo(Percorso(QStringLiteral("evtres.mdb-wal"))).size(), 0);

    ManutenzioneDb db(m_dir.path());
    ASSERT_TRUE(db.Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    const Messaggio copia = db.CopiaDatabase(Percorso(QStringLiteral("tutto.mdb")));
    EXPECT_TRUE(copia.riuscito) << copia.testo.toStdString();
    const Messaggio tutte = db.CopiaEventi(Percorso(QStringLiteral("tutte.mdb")), {true, {}, {}});
    EXPECT_TRUE(tutte.riuscito) << tutte.testo.toStdString();
    const Messaggio intervallo = db.CopiaEventi(Percorso(QStringLiteral("marzo.mdb")), m_marzoAprile);
    EXPECT_TRUE(intervallo.riuscito) << intervallo.testo.toStdString();
    // The selection is still held: the console cannot write meanwhile.
    Database::SetAttesaBloccoMs(20);
    // With the wait cut to 20 ms the refused insert fails quickly with an Errore instead of
    // holding up the run.
    EXPECT_THROW(console.Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, TipoEvento) VALUES ('2004-03-08', 3)")),
                 Errore);
    // The wait belongs to the class, not to this connection or test, so it has to be raised again
    // for what runs afterwards.
    Database::SetAttesaBloccoMs(150);
    db.Deseleziona();

    // Six rows from the fixture and three from the log make nine, in the file copy and in the copy
    // of events alike. The range copy gets five: its usual three plus 6 and 7 March, while 1 May
    // falls outside.
    EXPECT_EQ(Date(QStringLiteral("tutto.mdb")).size(), 9);
    EXPECT_EQ(Date(QStringLiteral("tutte.mdb")).size(), 9);
    EXPECT_EQ(Date(QStringLiteral("marzo.mdb")),
              (QStringList{QStringLiteral("2004-03-05"), QStringLiteral("2004-03-06"), QStringLiteral("2004-03-07"),
                           QStringLiteral("2004-03-20"), QStringLiteral("2004-04-12")}));
    // Closing the last connection removes the log and its index file, which would otherwise appear
    // in the folder list.
    console.Chiudi();
    EXPECT_EQ(FileCartella(), (QStringList{QStringLiteral("evtres.mdb"), QStringLiteral("marzo.mdb"),
                                           QStringLiteral("operator.mdb"), QStringLiteral("tutte.mdb"),
                                           QStringLiteral("tutto.mdb")}));
}

// A file that another program holds exclusively cannot be read: the copy
// fails with the copy message and leaves no file behind.
TEST_F(ManutenzioneDbTest, UnaCopiaImpossibileFallisceSenzaLasciareFile)
{
    Database::SetAttesaBloccoMs(20);
    Database altro = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
    altro.Snapshot(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    altro.BeginTrans();
    altro.Execute(QStringLiteral("INSERT INTO Eventi (dataEvento, TipoEvento) VALUES ('2004-03-08', 3)"));
    // Just the number is taken while the file is held. MessaggioCopia turns it into text later,
    // after the lock, the log and the short wait are gone, so a failed check can't leave them
    // behind.
    const int numero = CopiaFileDatabase(Percorso(QStringLiteral("evtres.mdb")), Percorso(QStringLiteral("x.mdb")));
    altro.Rollback();
    altro.Chiudi();
    Database::SetAttesaBloccoMs(150);
    EXPECT_EQ(MessaggioCopia(numero), QStringLiteral("Write protected disk or locked file !"));
    EXPECT_EQ(FileCartella(), (QStringList{QStringLiteral("evtres.mdb"), QStringLiteral("operator.mdb")}));
}

// A file in use elsewhere can be neither compacted nor selected, and the attempt must leave it
// intact: the six events are still there and no MDBNEW.MDB stays in the folder.
TEST_F(ManutenzioneDbTest, CompattazioneImpossibileLasciaIlFile)
{
    Database::SetAttesaBloccoMs(20);
    Database altro = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
    // The open transaction is enough to hold the file; nothing is written in it, so the rollback
    // changes no row.
    altro.BeginTrans();
    const Messaggio esito = CompattaQualsiasi(Percorso(QStringLiteral("evtres.mdb")));
    EXPECT_FALSE(esito.riuscito);
    EXPECT_EQ(esito.testo, QStringLiteral("Error compacting DataBase ! : 3186"));
    // Held by another program: not selectable.
    ManutenzioneDb db(m_dir.path());
    EXPECT_FALSE(db.Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    altro.Rollback();
    altro.Chiudi();
    Database::SetAttesaBloccoMs(150);
    EXPECT_EQ(Date(QStringLiteral("evtres.mdb")).size(), 6);
    EXPECT_FALSE(QFile::exists(Percorso(QStringLiteral("MDBNEW.MDB"))));
}

// The name has the right ending, so the refusal must come from the contents. Compaction and repair
// answer with the same text after the path, and a failed selection leaves Selezionato empty.
TEST_F(ManutenzioneDbTest, UnFileCheNonEDatabase)
{
    ScriviFile(QStringLiteral("finto.mdb"), "questo non e un database, solo testo qualsiasi");
    const QString percorso = Percorso(QStringLiteral("finto.mdb"));
    EXPECT_FALSE(DatabaseValido(percorso));
    EXPECT_EQ(CompattaQualsiasi(percorso).testo, percorso + QStringLiteral(" is not a valid Database !"));
    EXPECT_EQ(RiparaQualsiasi(percorso).testo, percorso + QStringLiteral(" is not a valid Database !"));
    ManutenzioneDb db(m_dir.path());
    EXPECT_FALSE(db.Seleziona(percorso));
    EXPECT_TRUE(db.Selezionato().isEmpty());
}

// Both operations take a path and need no ManutenzioneDb, so they run here without a selection and
// without a login.
TEST_F(ManutenzioneDbTest, CompattaERiparaUnDatabase)
{
    const QString percorso = Percorso(QStringLiteral("evtres.mdb"));
    EXPECT_EQ(CompattaQualsiasi(percorso).testo, QStringLiteral("Compact of ") + percorso + QStringLiteral(" completed !"));
    EXPECT_EQ(RiparaQualsiasi(percorso).testo, QStringLiteral("Repair of ") + percorso + QStringLiteral(" completed !"));
}

TEST_F(ManutenzioneDbTest, SenzaOperatorMdbNienteSelezione)
{
    QFile::remove(Percorso(QStringLiteral("operator.mdb")));
    ManutenzioneDb db(m_dir.path());
    EXPECT_FALSE(db.Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
}

// Whether a login is asked depends on the operators table: none while it is empty, one as soon as
// it has rows. The operators are added between two selections, and the second one sees them.
TEST_F(ManutenzioneDbTest, Login)
{
    ManutenzioneDb db(m_dir.path());
    ASSERT_TRUE(db.Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    EXPECT_FALSE(db.ChiedeLogin()); // an empty table asks for no login
    db.Deseleziona();
    AggiungiOperatore(QStringLiteral("0001"), QStringLiteral("Segreto"), QStringLiteral("11110000"));
    AggiungiOperatore(QStringLiteral("0002"), QStringLiteral("altro"), QStringLiteral("11111000"));
    AggiungiOperatore(QStringLiteral("003"), QStringLiteral("corto"), QStringLiteral("11111000"));
    ASSERT_TRUE(db.Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    EXPECT_TRUE(db.ChiedeLogin());
    // "SEGRETO" opens the entry stored as "Segreto", so case does not count in a password. In
    // "11110000" the fifth character is 0, which lets the operator in but not delete; operator
    // 0002 has a 1 there.
    const auto senzaCancella = db.VerificaPassword(QStringLiteral("0001"), QStringLiteral("SEGRETO"));
    EXPECT_TRUE(senzaCancella.accettato);
    EXPECT_FALSE(senzaCancella.puoCancellare);
    EXPECT_TRUE(db.VerificaPassword(QStringLiteral("0002"), QStringLiteral("altro")).puoCancellare);
    // The password is the right one, so it is the three-character code that is refused.
    EXPECT_FALSE(db.VerificaPassword(QStringLiteral("003"), QStringLiteral("corto")).accettato);
    EXPECT_FALSE(db.VerificaPassword(QStringLiteral("0001"), QStringLiteral("sbagliata")).accettato);
    EXPECT_FALSE(db.VerificaPassword(QStringLiteral("0001"), QString()).accettato);
}

// An entry still in the CriptaTesto form is accepted once at login and replaced by a hash in the
// same step. The stored field is read back after the release, through a new connection.
TEST_F(ManutenzioneDbTest, UnaPasswordNellaFormaVecchiaDiventaHash)
{
    Database op = Database::Apri(m_dir.path(), QStringLiteral("operator.mdb"));
    op.Execute(QStringLiteral("INSERT INTO operatori (CodOperatore, Password, Accessi) VALUES ('0007', ?, '11111')"),
               {CriptaTesto(QStringLiteral("vecchia"))});
    op.Chiudi();
    ManutenzioneDb db(m_dir.path());
    ASSERT_TRUE(db.Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    EXPECT_TRUE(db.VerificaPassword(QStringLiteral("0007"), QStringLiteral("VECCHIA")).accettato);
    db.Deseleziona();
    Database dopo = Database::Apri(m_dir.path(), QStringLiteral("operator.mdb"));
    const QString memorizzata =
        dopo.Snapshot(QStringLiteral("SELECT Password FROM operatori WHERE CodOperatore = '0007'")).Testo(
            QStringLiteral("Password"));
    EXPECT_TRUE(PasswordHashata(memorizzata));
    // The login was typed in capitals, yet the new hash answers to the lower-case form too: the
    // change of form must not make case count.
    EXPECT_TRUE(VerificaPasswordOperatore(QStringLiteral("vecchia"), memorizzata));
}

TEST_F(ManutenzioneDbTest, AnnullaNelDialogoDestinazioneNonCopiaNulla)
{
    Scarica finestra(m_dir.path());
    QStringList messaggi;
    finestra.mostra = [&](const Messaggio& m) { messaggi << m.testo; };
    // Selects through Db() and not through the button, which skips chooser and login. The window
    // doesn't learn of it by itself, hence the call of MostraSelezione that follows.
    ASSERT_TRUE(finestra.Db().Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    finestra.MostraSelezione(finestra.Db().Selezionato());
    for (QPushButton* comando : {finestra.copiaEventi(), finestra.copia()}) {
        // Must be queued before the click: click() does not return until the modal dialog is
        // closed, and the timer fires inside that dialog's own event loop. Queued afterwards, it
        // would come too late to close it.
        QTimer::singleShot(0, [] {
            if (QWidget* dialogo = QApplication::activeModalWidget())
                qobject_cast<QDialog*>(dialogo)->reject();
        });
        comando->click();
    }
    EXPECT_TRUE(messaggi.isEmpty());
    finestra.Db().Deseleziona();
    EXPECT_EQ(FileCartella(), (QStringList{QStringLiteral("evtres.mdb"), QStringLiteral("operator.mdb")}));
}

// A reversed range disables the two commands that use it, copy and deletion of events, and sounds
// once. The whole copy takes no range and stays enabled.
TEST_F(ManutenzioneDbTest, FinestraIntervalloInvertitoSuonaEDisabilita)
{
    Scarica finestra(m_dir.path());
    int beep = 0;
    finestra.suona = [&] { ++beep; };
    ASSERT_TRUE(finestra.Db().Seleziona(Percorso(QStringLiteral("evtres.mdb"))));
    finestra.MostraSelezione(finestra.Db().Selezionato());
    EXPECT_TRUE(finestra.copiaEventi()->isEnabled());
    EXPECT_EQ(beep, 0);
    finestra.dal()->setDate(QDate(2004, 3, 6));
    finestra.al()->setDate(QDate(2004, 3, 5));
    finestra.AggiornaComandi();
    EXPECT_EQ(beep, 1);
    EXPECT_FALSE(finestra.copiaEventi()->isEnabled());
    EXPECT_FALSE(finestra.cancella()->isEnabled());
    EXPECT_TRUE(finestra.copia()->isEnabled());
    // Asking for the whole table makes the dates meaningless: the date field is disabled and the
    // event copy comes back although the range is still reversed. An empty selection then disables
    // the commands again.
    finestra.tutte()->click();
    EXPECT_FALSE(finestra.dal()->isEnabled());
    EXPECT_TRUE(finestra.copiaEventi()->isEnabled());
    finestra.MostraSelezione({});
    EXPECT_FALSE(finestra.compatta()->isEnabled());
    EXPECT_FALSE(finestra.copiaEventi()->isEnabled());
}

// "Select Database" as the operator runs it: the chooser, then the login,
// each a modal window with its own event loop.
class SelezioneModaleTest : public ManutenzioneDbTest {
protected:
    void SetUp() override
    {
        ManutenzioneDbTest::SetUp();
        // With one operator in the table the selection has to pass through the login. The fifth
        // access character is 0, so this operator has no right to delete.
        AggiungiOperatore(QStringLiteral("0001"), QStringLiteral("Segreto"), QStringLiteral("11110000"));
        m_finestra = std::make_unique<Scarica>(m_dir.path());
        m_finestra->suona = [this] { ++m_beep; };
    }

    void TearDown() override
    {
        // The window goes before the folder is cleared, since its selection may still hold files
        // in it.
        m_finestra.reset();
        ManutenzioneDbTest::TearDown();
    }

    // Clicks "Select Database", chooses evtres.mdb and hands the login to `login`.
    void Seleziona(std::function<void(FrmPassw&)> login)
    {
        // The handlers nest in the order the windows open: the one for the login is registered
        // inside the chooser, just before Seleziona, which leads to it. The button's click comes
        // last because it returns when both windows are closed.
        prova::QuandoSiApre(QStringLiteral("frmOpen"), [this, login](QWidget* finestra) {
            auto* chooser = static_cast<utilita::FrmOpen*>(finestra);
            chooser->NomeFile()->setText(QStringLiteral("evtres.mdb"));
            prova::QuandoSiApre(QStringLiteral("frmpassw"), [this, login](QWidget* finestra) {
                auto* dialogo = static_cast<FrmPassw*>(finestra);
                dialogo->suona = [this] { ++m_beep; };
                login(*dialogo);
            });
            chooser->Seleziona();
        });
        for (QPushButton* pulsante : m_finestra->findChildren<QPushButton*>())
            if (pulsante->text() == QStringLiteral("Select Database"))
                pulsante->click();
    }

    std::unique_ptr<Scarica> m_finestra;
    int m_beep = 0;
};

// A wrong password sounds and leaves the login open for another try; the right one, in any case of
// letters, completes the selection. One beep in total shows that the second try was silent.
TEST_F(SelezioneModaleTest, ChooserELoginSelezionanoIlDatabase)
{
    bool restaAperto = false;
    Seleziona([&](FrmPassw& login) {
        login.Codice()->setText(QStringLiteral("0001"));
        login.Password()->setText(QStringLiteral("sbagliata"));
        login.Verifica();
        // Read here, while the dialog still exists, and checked after the windows have gone.
        restaAperto = login.isVisible();
        login.Password()->setText(QStringLiteral("SEGRETO"));
        login.Verifica();
    });
    EXPECT_TRUE(restaAperto);
    EXPECT_EQ(m_beep, 1);
    EXPECT_EQ(QFileInfo(m_finestra->sorgente()->text()).fileName(), QStringLiteral("evtres.mdb"));
    EXPECT_TRUE(m_finestra->copiaEventi()->isEnabled());
    // The fifth access character is "0": no "Delete Events".
    EXPECT_FALSE(m_finestra->cancella()->isVisibleTo(m_finestra.get()));
}

// Choosing the file is not enough: giving up the login undoes the choice, in the window and in the
// object beneath it.
TEST_F(SelezioneModaleTest, UnLoginAnnullatoLasciaSenzaSelezione)
{
    Seleziona([](FrmPassw& login) { login.reject(); });
    EXPECT_TRUE(m_finestra->sorgente()->text().isEmpty());
    EXPECT_FALSE(m_finestra->copia()->isEnabled());
    EXPECT_TRUE(m_finestra->Db().Selezionato().isEmpty());
}

// Every window of the program as a person meets it: a title bar to move it
// by, with its caption and without the close box (it was drawn without a
// border), above the main window; Escape gives it up as its Cancel does.
TEST_F(SelezioneModaleTest, OgniFinestraHaLaSuaBarraDelTitoloEsceConEsc)
{
    m_finestra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_finestra.get(), prova::kAttesaAssestamento));
    bool login = false;
    Seleziona([&](FrmPassw& dialogo) {
        login = true;
        EXPECT_TRUE(prova::BarraDelTitolo(&dialogo, QStringLiteral("Type in password"), false));
        EXPECT_TRUE(prova::TenutaSopra(&dialogo, m_finestra.get()));
        dialogo.Codice()->setText(QStringLiteral("0001"));
        dialogo.Password()->setText(QStringLiteral("SEGRETO"));
        dialogo.Verifica();
    });
    // The checks of the login sit in a callback, and a callback that never ran would fail nothing.
    // The flag proves that it ran; `visto` does the same below.
    ASSERT_TRUE(login);
    ASSERT_TRUE(m_finestra->copia()->isEnabled());
    struct Caso {
        QPushButton* pulsante;
        QString finestra;
        QString titolo;
    };
    const Caso casi[] = {
        {m_finestra->copia(), "DestFile", "Copy DataBase"},
        {m_finestra->copiaEventi(), "DestFile", "Copy Events"},
        {static_cast<QPushButton*>(prova::Pulsante(m_finestra.get(), QStringLiteral("Compact DataBase"))), "frmOpen",
         "Select Database to Compact"},
        {static_cast<QPushButton*>(prova::Pulsante(m_finestra.get(), QStringLiteral("Repair Database"))), "frmOpen",
         "Select Database to be Repaired"},
        {static_cast<QPushButton*>(prova::Pulsante(m_finestra.get(), QStringLiteral("Select Database"))), "frmOpen",
         "Select Source Database"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.titolo.toStdString());
        ASSERT_NE(caso.pulsante, nullptr);
        bool visto = false;
        prova::QuandoSiApre(caso.finestra, [&](QWidget* w) {
            visto = true;
            EXPECT_TRUE(prova::BarraDelTitolo(w, caso.titolo, false));
            EXPECT_TRUE(prova::TenutaSopra(w, m_finestra.get()));
            EXPECT_TRUE(prova::EscSu(w));
            // If Escape fails the window is closed by hand, because the mouse click below would
            // otherwise wait for it without end.
            if (w->isVisible()) {
                ADD_FAILURE() << "Escape left it open";
                static_cast<QDialog*>(w)->reject();
            }
        });
        QTest::mouseClick(caso.pulsante, Qt::LeftButton);
        EXPECT_TRUE(visto);
    }
    // Escape in the last chooser gave it up: the database selected stays.
    EXPECT_EQ(QFileInfo(m_finestra->sorgente()->text()).fileName(), QStringLiteral("evtres.mdb"));
}

} // namespace
} // namespace velkor::dbmaint
