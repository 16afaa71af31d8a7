/*
 * Checks the database layer over SQLite: opening files, error numbers, moving and searching,
 * writing through dynasets, transactions, bound values, reads made ahead and reads split into
 * groups. The fixture builds a cfg database with a table of four rows, and the tests use its open
 * connection, adding others on the same file where locks or outside changes matter. A Database
 * hands out record sets that hold their rows in memory and can outlive it; a dynaset also writes
 * its changes back. Two tests take Qt's own SQLite driver as the measure for values read and
 * bound.
 */
#include "common/errore.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/numero_errore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <functional>

namespace velkor {
namespace {

using prova::NumeroErrore;

// A cfg database made from its schema, with one table of peripherals added
// the way an upgrade in place adds one.
class DatabaseTest : public prova::CartellaProva {
protected:
    // Also called by hand in a test that needs a new file for each of its cases, so it must work
    // more than once in the same folder.
    void SetUp() override
    {
        CartellaProva::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.mdb"));
        // Opened with another case than the file was made with, so the tests already depend on the
        // lookup that ignores case.
        m_db = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        // The declared widths are enforced by this layer, as SQLite itself ignores them. Coduso is
        // written with a blank before the bracket, and its width of 4 must be found all the same.
        m_db.Execute(QStringLiteral("CREATE TABLE Periferiche (ServId SMALLINT, CodPeriferica SMALLINT, "
                                    "Descrizione TEXT(20), Note TEXT, Coduso TEXT (4))"));
        // The last row has a Null Descrizione; Coduso is not filled and stays Null in all four.
        const QVariantList righe[] = {
            {1, 5, "Banca", "n1"}, {1, 7, "Posta", "n2"}, {2, 5, "Scuola", "n3"}, {1, 9, QVariant(), "n4"}};
        for (const QVariantList& r : righe)
            m_db.Execute(QStringLiteral("INSERT INTO Periferiche (ServId, CodPeriferica, Descrizione, Note) "
                                        "VALUES (?, ?, ?, ?)"), r);
    }
    void TearDown() override
    {
        // The connection is closed before the base class tears down.
        m_db.Chiudi();
        CartellaProva::TearDown();
    }

    // The condition goes into the SQL as it stands, so it has to be valid SQL. Rows come in the
    // order of insertion, and a Null description appears as an empty text.
    QStringList Descrizioni(const QString& where = QStringLiteral("1 = 1"))
    {
        QStringList d;
        for (Recordset rs = m_db.Snapshot(QStringLiteral("SELECT * FROM Periferiche WHERE %1 ORDER BY rowid").arg(where));
             !rs.Eof(); rs.MoveNext())
            d << rs.Testo(QStringLiteral("Descrizione"));
        return d;
    }

    // The connection of the running test; Descrizioni reads through it, so it sees changes not yet
    // committed.
    Database m_db;
};

TEST_F(DatabaseTest, NomeDelFileSenzaRiguardoAlleMaiuscole)
{
    // The path carries the name found on disk, not the spelling that was asked for.
    EXPECT_TRUE(m_db.Percorso().endsWith(QLatin1String("/cfg.mdb")));
    // In WAL mode readers go on while another connection writes, which the test on locks relies
    // on.
    EXPECT_EQ(m_db.Snapshot(QStringLiteral("PRAGMA journal_mode")).Testo(QStringLiteral("journal_mode")), "wal");
    EXPECT_TRUE(m_db.EsisteTabella(QStringLiteral("PARAMETRI")));
    EXPECT_EQ(m_db.Colonne(QStringLiteral("parametri")), QStringList({"id", "valore"}));
    // A missing file and a missing folder give the same number.
    EXPECT_EQ(NumeroErrore([&] { Database::Apri(m_dir.path(), QStringLiteral("Links.mdb")); }),
              NumErrore::FileDatabaseNonTrovato);
    EXPECT_EQ(NumeroErrore([&] { Database::Apri(Percorso(QStringLiteral("manca")), QStringLiteral("cfg.mdb")); }),
              NumErrore::FileDatabaseNonTrovato);
    // A failed open makes no file.
    EXPECT_FALSE(QFile::exists(Percorso(QStringLiteral("Links.mdb"))));

    // The file exists but is not a database. The error must come from the opening itself, not from
    // the first query.
    ScriviFile(QStringLiteral("rotto.mdb"), "questo non e' un database, solo testo qualsiasi.........");
    EXPECT_EQ(NumeroErrore([&] { Database::Apri(m_dir.path(), QStringLiteral("ROTTO.MDB")); }),
              NumErrore::FormatoNonRiconosciuto);
}

// Qt warns when a connection is removed while something still uses it. The test collects its
// messages and counts the named connections to see that the last user takes the connection away.
TEST_F(DatabaseTest, ChiusuraSenzaConnessioniRimasteNeAvvisi)
{
    // Static because the message handler is a plain function pointer, so the lambda cannot capture
    // a local; cleared in case the test runs more than once.
    static QStringList avvisi;
    avvisi.clear();
    const auto precedente = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        avvisi << m;
    });
    // The fixture's own connection is already open, so the counts are compared with this number
    // and not with zero.
    const int connessioni = QSqlDatabase::connectionNames().size();
    {
        Database a = Database::Apri(m_dir.path(), QStringLiteral("cfg.mdb"));
        Database b = Database::Apri(m_dir.path(), QStringLiteral("cfg.mdb"));
        // Two openings of one file give two connections, not a shared one.
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), connessioni + 2);
        Recordset rs = a.Dynaset(QStringLiteral("Periferiche"));
        a = Database(); // the record set keeps the file open
        rs.Edit();
        rs.SetCampo(QStringLiteral("Note"), QStringLiteral("ancora"));
        // Writes after its Database object was replaced, which works because the record set holds
        // the connection.
        rs.Update();
        // b stays in scope after Chiudi, and using it gives an error number instead of a crash.
        b.Chiudi();
        EXPECT_EQ(NumeroErrore([&] { b.Execute(QStringLiteral("DELETE FROM Parametri")); }),
                  NumErrore::OggettoNonValido);
    }
    // The block has ended, and with it rs, the last holder of the first connection.
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connessioni);
    // The former handler goes back before the check, so that a failure is reported in the normal
    // way.
    qInstallMessageHandler(precedente);
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DatabaseTest, ErroriConIlNumeroDelMotoreOriginale)
{
    Recordset snap = m_db.SnapshotTabella(QStringLiteral("Periferiche"));
    // One dynaset serves several cases, so an Edit or AddNew of one case may still be pending in
    // the next. The two cases about a missing Edit call CancelUpdate first for that reason.
    Recordset dyn = m_db.Dynaset(QStringLiteral("Periferiche"));
    // One character more than the 20 declared for Descrizione.
    const QString largo21 = QString(21, QLatin1Char('x'));
    // An action that must fail and the error number expected from it.
    struct Caso {
        const char* nome;
        std::function<void()> azione;
        int numero;
    };
    const Caso casi[] = {
        {"colonna in SELECT", [&] { m_db.Snapshot(QStringLiteral("SELECT Manca FROM Periferiche")); }, NumErrore::ColonnaMancante},
        {"colonna in UPDATE", [&] { m_db.Execute(QStringLiteral("UPDATE Periferiche SET Manca = ?"), {1}); }, NumErrore::ColonnaMancante},
        {"colonna in INSERT", [&] { m_db.Execute(QStringLiteral("INSERT INTO Periferiche (Manca) VALUES (1)")); }, NumErrore::ColonnaMancante},
        {"colonna nel where", [&] { m_db.Dynaset(QStringLiteral("Periferiche"), QStringLiteral("Manca = ?"), {1}); }, NumErrore::ColonnaMancante},
        {"campo", [&] { snap.Campo(QStringLiteral("Manca")); }, NumErrore::ColonnaMancante},
        {"criterio", [&] { snap.FindFirst(Criterio().Eq(QStringLiteral("ServId"), 1).Eq(QStringLiteral("Manca"), 1)); }, NumErrore::ColonnaMancante},
        {"SetCampo", [&] { dyn.Edit(); dyn.SetCampo(QStringLiteral("Manca"), 1); }, NumErrore::ColonnaMancante},
        {"dynaset", [&] { m_db.Dynaset(QStringLiteral("Settori")); }, NumErrore::TabellaMancante},
        {"snapshot", [&] { m_db.SnapshotTabella(QStringLiteral("Settori")); }, NumErrore::TabellaMancante},
        {"colonne", [&] { m_db.Colonne(QStringLiteral("Settori")); }, NumErrore::TabellaMancante},
        {"troppo largo INSERT", [&] { m_db.Execute(QStringLiteral("INSERT INTO Periferiche (Descrizione) VALUES (?)"), {largo21}); }, NumErrore::CampoTroppoPiccolo},
        {"troppo largo UPDATE", [&] { m_db.Execute(QStringLiteral("UPDATE Periferiche SET Descrizione = ?"), {largo21}); }, NumErrore::CampoTroppoPiccolo},
        {"troppo largo SetCampo", [&] { dyn.Edit(); dyn.SetCampo(QStringLiteral("descrizione"), largo21); }, NumErrore::CampoTroppoPiccolo},
        {"larghezza con spazio", [&] { dyn.AddNew(); dyn.SetCampo(QStringLiteral("Coduso"), QStringLiteral("12345")); }, NumErrore::CampoTroppoPiccolo},
        {"Update senza Edit", [&] { dyn.CancelUpdate(); dyn.Update(); }, NumErrore::AggiornamentoSenzaEdit},
        {"SetCampo senza Edit", [&] { dyn.CancelUpdate(); dyn.SetCampo(QStringLiteral("Note"), 1); }, NumErrore::AggiornamentoSenzaEdit},
        {"scrittura su snapshot", [&] { snap.Edit(); }, NumErrore::SolaLettura},
        {"oltre l'ultimo", [&] { snap.MoveLast(); snap.MoveNext(); snap.MoveNext(); }, NumErrore::NessunRecordCorrente},
        {"campo a Eof", [&] { snap.MoveLast(); snap.MoveNext(); snap.Campo(QStringLiteral("Note")); }, NumErrore::NessunRecordCorrente},
        {"commit senza transazione", [&] { m_db.CommitTrans(); }, NumErrore::NessunaTransazione},
        {"record set chiuso", [&] { Recordset().Eof(); }, NumErrore::OggettoNonValido},
    };
    // The cases run in the order of the list, on the same snap and dyn.
    for (const Caso& c : casi)
        EXPECT_EQ(NumeroErrore(c.azione), c.numero) << c.nome;
    // Nothing of the refused writes reached the table.
    EXPECT_EQ(Descrizioni(), QStringList({"Banca", "Posta", "Scuola", ""}));
}

TEST_F(DatabaseTest, LarghezzaDichiarataAlLimiteEDopoUnAllargamento)
{
    // Exactly the declared width, which must still be accepted.
    const QString largo20 = QString(20, QLatin1Char('a'));
    m_db.Execute(QStringLiteral("UPDATE Periferiche SET Descrizione = ? WHERE CodPeriferica = 7"), {largo20});
    EXPECT_TRUE(Descrizioni().contains(largo20));
    // Non-Latin letters count as one character each.
    m_db.Execute(QStringLiteral("UPDATE Periferiche SET Descrizione = ? WHERE CodPeriferica = 7"), {QString(20, QChar(0x00E8))});

    // The upgrade of a column too small: drop it and add it wider.
    const QString largo30 = QString(30, QLatin1Char('b'));
    EXPECT_EQ(NumeroErrore([&] { m_db.Execute(QStringLiteral("UPDATE Periferiche SET Descrizione = ?"), {largo30}); }),
              NumErrore::CampoTroppoPiccolo);
    // SQLite cannot widen a column in place. Dropping and adding it loses the old texts, so every
    // description is Null until it is written again.
    m_db.Execute(QStringLiteral("ALTER TABLE Periferiche DROP COLUMN Descrizione"));
    m_db.Execute(QStringLiteral("ALTER TABLE Periferiche ADD COLUMN Descrizione TEXT(50)"));
    // The dynaset is opened after the change and must go by the new width: 30 characters fit into
    // 50, and 51 are refused below.
    Recordset rs = m_db.Dynaset(QStringLiteral("Periferiche"), QStringLiteral("CodPeriferica = ?"), {7});
    rs.Edit();
    rs.SetCampo(QStringLiteral("Descrizione"), largo30);
    rs.Update();
    EXPECT_EQ(Descrizioni(QStringLiteral("CodPeriferica = 7")), QStringList({largo30}));
    EXPECT_EQ(NumeroErrore([&] { m_db.Execute(QStringLiteral("UPDATE Periferiche SET Descrizione = ?"),
                                              {QString(51, QLatin1Char('c'))}); }),
              NumErrore::CampoTroppoPiccolo);
}

TEST_F(DatabaseTest, BloccoDiUnAltraConnessioneDa3186EUpdateSiPuoRiprovare)
{
    const int attesa = Database::AttesaBloccoMs();
    // The wait is one setting for the whole program. It is shortened while these two connections
    // are opened and put back at once, so other tests keep the usual wait.
    Database::SetAttesaBloccoMs(10);
    Database mio = Database::Apri(m_dir.path(), QStringLiteral("cfg.mdb"));
    Database altro = Database::Apri(m_dir.path(), QStringLiteral("CFG.MDB"));
    Database::SetAttesaBloccoMs(attesa);

    // Ordered by CodPeriferica, so the current record is peripheral 5, "Banca".
    Recordset rs = mio.Dynaset(QStringLiteral("Periferiche"), QStringLiteral("ServId = ?"), {1}, QStringLiteral("CodPeriferica"));
    // The write lock is taken here and not at the first change: altro has written nothing yet when
    // mio is refused.
    altro.BeginTrans();
    // Reading goes on while the other connection writes.
    EXPECT_EQ(mio.SnapshotTabella(QStringLiteral("Periferiche")).RecordCount(), 4);
    EXPECT_EQ(NumeroErrore([&] { mio.Execute(QStringLiteral("DELETE FROM Periferiche")); }), NumErrore::RecordBloccato);
    EXPECT_EQ(NumeroErrore([&] { mio.BeginTrans(); }), NumErrore::RecordBloccato);
    rs.Edit();
    rs.SetCampo(QStringLiteral("Note"), QStringLiteral("dopo"));
    // The refused Update keeps the edit open. The second Update below therefore needs neither Edit
    // nor SetCampo.
    EXPECT_EQ(NumeroErrore([&] { rs.Update(); }), NumErrore::RecordBloccato);
    EXPECT_EQ(rs.Testo(QStringLiteral("Note")), "dopo"); // the pending change waits
    // The commit releases the lock, and the waiting change can go in.
    altro.CommitTrans();
    rs.Update();
    EXPECT_EQ(Descrizioni(QStringLiteral("Note = 'dopo'")), QStringList({"Banca"}));
}

TEST_F(DatabaseTest, SnapshotMovimentiERicerche)
{
    // The order is (1,5), (1,7), (1,9), (2,5); the expected positions below follow from it.
    Recordset rs = m_db.Snapshot(QStringLiteral("SELECT ServId, CodPeriferica AS Cod, Descrizione FROM Periferiche "
                                                "ORDER BY ServId, CodPeriferica"));
    ASSERT_EQ(rs.RecordCount(), 4);
    EXPECT_FALSE(rs.Bof());
    // Fields are found by the alias of the SELECT, in any case.
    EXPECT_EQ(rs.Intero(QStringLiteral("cod")), 5);
    // One step before the first record is allowed and sets Bof, just as one step past the last
    // sets Eof.
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    rs.MoveLast();
    EXPECT_EQ(rs.Testo(QStringLiteral("Descrizione")), "Scuola");
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());

    // Conditions joined by AND; texts compared without regard to case.
    const Criterio servizio1 = Criterio().Eq(QStringLiteral("ServId"), 1);
    rs.FindFirst(servizio1);
    EXPECT_EQ(rs.Intero(QStringLiteral("Cod")), 5);
    // FindNext starts after the current record: 5, then 7, then 9, then no match.
    rs.FindNext(servizio1);
    EXPECT_EQ(rs.Intero(QStringLiteral("Cod")), 7);
    rs.FindNext(servizio1);
    EXPECT_EQ(rs.Intero(QStringLiteral("Cod")), 9);
    rs.FindNext(servizio1);
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.Intero(QStringLiteral("Cod")), 9); // no match: the record stays
    // Searches backwards from 9 for a code above 5 and up to 8, which only 7 meets.
    rs.FindPrevious(Criterio().Gt(QStringLiteral("Cod"), 5).Le(QStringLiteral("Cod"), 8));
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Testo(QStringLiteral("Descrizione")), "Posta");
    // Code 5 occurs under both servers; the last one in the order is that of server 2.
    rs.FindLast(Criterio().Eq(QStringLiteral("Cod"), 5));
    EXPECT_EQ(rs.Testo(QStringLiteral("Descrizione")), "Scuola");
    rs.FindFirst(Criterio().Eq(QStringLiteral("descrizione"), QStringLiteral("SCUOLA")).Eq(QStringLiteral("ServId"), 2));
    EXPECT_FALSE(rs.NoMatch());
    // Server 2 exists and code 7 exists, but not in the same row, so conditions joined by AND find
    // nothing.
    rs.FindFirst(Criterio().Eq(QStringLiteral("ServId"), 2).Eq(QStringLiteral("Cod"), 7));
    EXPECT_TRUE(rs.NoMatch());

    // Null matches only Nullo, never a comparison.
    rs.FindFirst(Criterio().Ne(QStringLiteral("Descrizione"), QStringLiteral("Banca")).Eq(QStringLiteral("ServId"), 1));
    EXPECT_EQ(rs.Intero(QStringLiteral("Cod")), 7);
    rs.FindFirst(Criterio().Nullo(QStringLiteral("Descrizione")));
    EXPECT_EQ(rs.Intero(QStringLiteral("Cod")), 9);
    // Null can be seen in three ways: IsNull is true, Campo gives a null QVariant, and Testo gives
    // an empty text, which alone cannot be told from a stored empty one.
    EXPECT_TRUE(rs.IsNull(QStringLiteral("Descrizione")));
    EXPECT_TRUE(rs.Campo(QStringLiteral("Descrizione")).isNull());
    EXPECT_EQ(rs.Testo(QStringLiteral("Descrizione")), "");

    Recordset vuoto = m_db.Snapshot(QStringLiteral("SELECT * FROM Periferiche WHERE ServId = ?"), {99});
    EXPECT_TRUE(vuoto.Eof() && vuoto.Bof());
    // On an empty set a move is an error, while a search simply reports no match.
    EXPECT_EQ(NumeroErrore([&] { vuoto.MoveFirst(); }), NumErrore::NessunRecordCorrente);
    vuoto.FindFirst(servizio1);
    EXPECT_TRUE(vuoto.NoMatch());
}

TEST_F(DatabaseTest, DynasetAggiuntaModificaCancellazione)
{
    // The condition leaves out server 2, so the set holds 5, 7 and 9.
    Recordset rs = m_db.Dynaset(QStringLiteral("Periferiche"), QStringLiteral("ServId = ?"), {1}, QStringLiteral("CodPeriferica"));
    ASSERT_EQ(rs.RecordCount(), 3);

    rs.AddNew();
    rs.SetCampo(QStringLiteral("ServId"), 1);
    rs.SetCampo(QStringLiteral("CodPeriferica"), 12);
    rs.SetCampo(QStringLiteral("Descrizione"), QStringLiteral("Nuova"));
    EXPECT_EQ(rs.Testo(QStringLiteral("Descrizione")), "Nuova"); // the pending record
    rs.Update();
    EXPECT_EQ(rs.Intero(QStringLiteral("CodPeriferica")), 5); // the current record stays
    EXPECT_EQ(rs.RecordCount(), 4);
    // The new record is in the set without reading the table again and can be searched at once.
    rs.FindFirst(Criterio().Eq(QStringLiteral("CodPeriferica"), 12));
    ASSERT_FALSE(rs.NoMatch());
    // A field that was not set before Update is stored as Null.
    EXPECT_TRUE(rs.IsNull(QStringLiteral("Note")));

    rs.Edit();
    rs.SetCampo(QStringLiteral("Note"), QStringLiteral("modificata"));
    // An empty QVariant writes Null over the earlier text.
    rs.SetCampo(QStringLiteral("Descrizione"), QVariant());
    rs.Update();
    EXPECT_TRUE(rs.IsNull(QStringLiteral("Descrizione")));

    rs.Edit();
    rs.SetCampo(QStringLiteral("Note"), QStringLiteral("annullata"));
    // The pending value is dropped and the field shows the last stored one again.
    rs.CancelUpdate();
    EXPECT_EQ(rs.Testo(QStringLiteral("Note")), "modificata");

    // Deleting stays on the deleted record until the next move.
    rs.FindFirst(Criterio().Eq(QStringLiteral("CodPeriferica"), 7));
    rs.Delete();
    EXPECT_EQ(NumeroErrore([&] { rs.Campo(QStringLiteral("Note")); }), NumErrore::RecordCancellato);
    // Leaves the deleted place: forward comes 9, and back from there the set goes straight to 5,
    // past the deleted 7.
    rs.MoveNext();
    EXPECT_EQ(rs.Intero(QStringLiteral("CodPeriferica")), 9);
    rs.MovePrevious();
    EXPECT_EQ(rs.Intero(QStringLiteral("CodPeriferica")), 5);
    // Three at the start, one added and one deleted.
    EXPECT_EQ(rs.RecordCount(), 3);

    // A separate read of the table shows that the changes reached the file and not just the rows
    // in memory.
    Recordset letto = m_db.Snapshot(QStringLiteral("SELECT * FROM Periferiche WHERE ServId = 1 ORDER BY CodPeriferica"));
    QStringList righe;
    for (; !letto.Eof(); letto.MoveNext())
        righe << QStringLiteral("%1:%2:%3").arg(letto.Intero(QStringLiteral("CodPeriferica")))
                     .arg(letto.Testo(QStringLiteral("Descrizione")), letto.Testo(QStringLiteral("Note")));
    EXPECT_EQ(righe, QStringList({"5:Banca:n1", "9::n4", "12::modificata"}));

    // Added to an empty dynaset, the record is reached from the start.
    Recordset vuoto = m_db.Dynaset(QStringLiteral("Parametri"));
    vuoto.AddNew();
    vuoto.SetCampo(QStringLiteral("id"), 1);
    // Above 32767, so the value would be spoiled if it passed through a 16-bit integer.
    vuoto.SetCampo(QStringLiteral("valore"), 60000);
    vuoto.Update();
    vuoto.MoveFirst();
    EXPECT_EQ(vuoto.Intero(QStringLiteral("valore")), 60000);
}

TEST_F(DatabaseTest, ValoriLegatiConservatiComeSono)
{
    // Quotes, a semicolon and a comment mark would change the statement if the text were pasted
    // into it. Bound as a value it is only data, and it must come back character by character.
    const QString insidioso = QStringLiteral("O'Brien; DROP TABLE Parametri; -- \"x\" perché €");
    // Execute gives the number of rows changed.
    EXPECT_EQ(m_db.Execute(QStringLiteral("UPDATE Periferiche SET Note = ? WHERE ServId = ? AND CodPeriferica = ?"),
                           {insidioso, 1, 5}),
              1);
    // The same text now serves as a parameter of the condition, and further down as the value of a
    // Criterio.
    Recordset rs = m_db.Dynaset(QStringLiteral("Periferiche"), QStringLiteral("Note = ?"), {insidioso});
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.Edit();
    rs.SetCampo(QStringLiteral("Descrizione"), QStringLiteral("a'b\"c"));
    rs.Update();
    Recordset letto = m_db.SnapshotTabella(QStringLiteral("Periferiche"));
    letto.FindFirst(Criterio().Eq(QStringLiteral("Note"), insidioso));
    ASSERT_FALSE(letto.NoMatch());
    EXPECT_EQ(letto.Testo(QStringLiteral("Note")), insidioso);
    EXPECT_EQ(letto.Testo(QStringLiteral("Descrizione")), "a'b\"c");
    EXPECT_TRUE(m_db.EsisteTabella(QStringLiteral("Parametri")));
}

TEST_F(DatabaseTest, DateOreEFlagInFormaOrdinabile)
{
    m_db.Execute(QStringLiteral("CREATE TABLE Eventi (Data TEXT(10), Ora TEXT(8), Letto SMALLINT)"));
    Recordset rs = m_db.Dynaset(QStringLiteral("Eventi"));
    rs.AddNew();
    // Dates are stored as year, month and day with leading zeros, so comparing them as text in SQL
    // puts them in the order of time.
    rs.SetCampo(QStringLiteral("Data"), QDate(2004, 3, 5));
    rs.SetCampo(QStringLiteral("Ora"), QTime(7, 8, 9));
    rs.SetCampo(QStringLiteral("Letto"), true);
    rs.Update();
    // Execute must convert date, time and flag as SetCampo does, or the two rows could not be
    // compared.
    m_db.Execute(QStringLiteral("INSERT INTO Eventi VALUES (?, ?, ?)"), {QDate(2004, 12, 31), QTime(23, 0), false});

    Recordset letto = m_db.Snapshot(QStringLiteral("SELECT * FROM Eventi WHERE Data >= ? ORDER BY Data"), {QDate(2004, 3, 5)});
    ASSERT_EQ(letto.RecordCount(), 2);
    EXPECT_EQ(letto.Testo(QStringLiteral("Data")), "2004-03-05");
    EXPECT_EQ(letto.Testo(QStringLiteral("Ora")), "07:08:09");
    EXPECT_EQ(letto.Data(QStringLiteral("Data")), QDate(2004, 3, 5));
    EXPECT_EQ(letto.Ora(QStringLiteral("Ora")), QTime(7, 8, 9));
    // True is stored as -1.
    EXPECT_EQ(letto.Intero(QStringLiteral("Letto")), -1);
    // A Criterio turns the date and the flag into their stored form before comparing.
    letto.FindFirst(Criterio().Eq(QStringLiteral("Data"), QDate(2004, 12, 31)).Eq(QStringLiteral("Letto"), false));
    EXPECT_FALSE(letto.NoMatch());
    EXPECT_EQ(TestoDataOraIso(QDateTime(QDate(2004, 3, 5), QTime(7, 8, 9))), "2004-03-05 07:08:09");
}

TEST_F(DatabaseTest, TransazioneConfermataOAnnullata)
{
    m_db.BeginTrans();
    m_db.Execute(QStringLiteral("INSERT INTO Parametri VALUES (?, ?)"), {1, 10});
    // Row 1 is undone, and the connection can begin a new transaction straight away, whose row 2
    // is kept.
    m_db.Rollback();
    m_db.BeginTrans();
    m_db.Execute(QStringLiteral("INSERT INTO Parametri VALUES (?, ?)"), {2, 20});
    m_db.CommitTrans();
    Recordset rs = m_db.SnapshotTabella(QStringLiteral("Parametri"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Intero(QStringLiteral("id")), 2);
}

} // namespace
} // namespace velkor

namespace velkor {
namespace {

// The rows of one read handed out by code, each group in the order of the
// SELECT; rows without a code are left out.
TEST_F(DatabaseTest, RigheDiUnaLetturaDivisePerCodice)
{
    // The row without a ServId belongs to no group, so two groups are expected and not three.
    m_db.Execute(QStringLiteral("INSERT INTO Periferiche (ServId, CodPeriferica, Descrizione) VALUES (NULL, 5, 'x')"));
    // The grouping column is named in another case than in the table.
    const QHash<qint64, Recordset> gruppi = m_db.SnapshotPerGruppo(
        QStringLiteral("SELECT * FROM Periferiche ORDER BY CodPeriferica, rowid"), {}, QStringLiteral("servid"));
    ASSERT_EQ(gruppi.size(), 2);
    // Group 1 keeps the order of the SELECT, by CodPeriferica: 5, 7 and then 9, whose description
    // is Null.
    Recordset uno = gruppi.value(1);
    QStringList descrizioni;
    for (; !uno.Eof(); uno.MoveNext())
        descrizioni << uno.Testo(QStringLiteral("Descrizione"));
    EXPECT_EQ(descrizioni, QStringList({"Banca", "Posta", ""}));
    EXPECT_EQ(gruppi.value(2).RecordCount(), 1);
    EXPECT_EQ(gruppi.value(2).Testo(QStringLiteral("Note")), "n3");
}

// A statement prepared once keeps serving after a change of schema, and
// every change through the connection is counted.
TEST_F(DatabaseTest, IstruzionePreparataDopoUnCambioDiSchema)
{
    const QString conta = QStringLiteral("SELECT COUNT(*) AS n FROM Periferiche WHERE ServId = ?");
    // The first use prepares the statement; the same text is used again after the table has
    // changed.
    EXPECT_EQ(m_db.Snapshot(conta, {1}).Intero(QStringLiteral("n")), 3);
    const quint64 prima = m_db.Versione();
    // A change of schema makes SQLite's prepared statements out of date, so the one kept for this
    // text has to be prepared anew.
    m_db.Execute(QStringLiteral("ALTER TABLE Periferiche ADD COLUMN Extra INTEGER"));
    m_db.Execute(QStringLiteral("INSERT INTO Periferiche (ServId, Extra) VALUES (1, 4)"));
    EXPECT_GT(m_db.Versione(), prima);
    EXPECT_EQ(m_db.Snapshot(conta, {1}).Intero(QStringLiteral("n")), 4);
    EXPECT_EQ(m_db.Snapshot(QStringLiteral("SELECT * FROM Periferiche WHERE Extra = ?"), {4}).RecordCount(), 1);
    // A reused statement holds no lock: another connection can write.
    Database altro = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
    // If the kept statement had not been reset after its last row, it would still hold its read
    // open.
    EXPECT_EQ(altro.Execute(QStringLiteral("DELETE FROM Periferiche WHERE Extra = 4")), 1);
    // The row deleted by the other connection is gone here too: the statement is kept, not its
    // result.
    EXPECT_EQ(m_db.Snapshot(conta, {1}).Intero(QStringLiteral("n")), 3);
}

// Every field of every row, with its type, and the columns: what a read holds.
QVariantList Contenuto(Recordset rs)
{
    // The record set is passed by value, so moving through it leaves the caller's position alone.
    // The column names come first in the list.
    QVariantList campi{rs.Colonne()};
    for (; !rs.Eof(); rs.MoveNext()) {
        // The type name goes beside the value because two QVariants of different number types can
        // compare equal.
        for (const QString& c : rs.Colonne())
            campi << rs.Campo(c) << QString::fromLatin1(rs.Campo(c).typeName());
    }
    return campi;
}

// A read made ahead on the thread beside this one is taken by the read of
// the same SQL, whichever kind, and holds what a read here holds.
TEST_F(DatabaseTest, LetturaAnticipataPresaComeSeFattaQui)
{
    m_db.Execute(QStringLiteral("UPDATE Periferiche SET Note = ? WHERE CodPeriferica = 7"), {QStringLiteral("è più")});
    const QString sql = QStringLiteral("SELECT * FROM Periferiche ORDER BY rowid");
    // Read on this connection before anything is asked ahead; the reads below are compared with
    // it.
    const QVariantList attese = Contenuto(m_db.Snapshot(sql));
    // The counter serves the whole program, so the checks use the difference from this value.
    const quint64 prese = Database::LettureAnticipatePrese();
    m_db.AnticipaLettura(sql);
    m_db.AnticipaLettura(sql); // asked twice, read once
    EXPECT_EQ(Contenuto(m_db.Snapshot(sql)), attese);
    EXPECT_EQ(Database::LettureAnticipatePrese(), prese + 1);
    EXPECT_EQ(Contenuto(m_db.Snapshot(sql)), attese); // the next read is made here again
    EXPECT_EQ(Database::LettureAnticipatePrese(), prese + 1);

    m_db.AnticipaTabella(QStringLiteral("Periferiche"));
    // A table read ahead is taken by SnapshotTabella in the same way as one given by its SQL.
    EXPECT_EQ(m_db.SnapshotTabella(QStringLiteral("Periferiche")).RecordCount(), 4);
    const QString perServer = QStringLiteral("SELECT * FROM Periferiche ORDER BY ServId, rowid");
    m_db.AnticipaLettura(perServer);
    const GruppiDiRighe gruppi = m_db.SnapshotGruppi(perServer, {}, QStringLiteral("ServId"));
    EXPECT_EQ(gruppi.Gruppo(1).RecordCount(), 3);
    EXPECT_EQ(gruppi.Gruppo(2).Testo(QStringLiteral("Descrizione")), "Scuola");
    // One for the first statement, one for the whole table and one for the grouped read.
    EXPECT_EQ(Database::LettureAnticipatePrese(), prese + 3);
}

// A read made ahead that no longer holds what the file holds is made again
// on the connection: a change through it, a commit by another connection,
// an open transaction, a change of schema; and a read ahead that failed
// gives the connection's own error.
TEST_F(DatabaseTest, LetturaAnticipataRifattaSeIlFileECambiato)
{
    const QString sql = QStringLiteral("SELECT * FROM Periferiche");
    const QString aggiungi = QStringLiteral("INSERT INTO Periferiche (ServId, CodPeriferica) VALUES (3, 1)");
    // A change made after the read ahead, and the rows and columns that a fresh read must then
    // show.
    struct Caso {
        const char* nome;
        std::function<void()> cambia;
        int righe;
        int colonne;
    };
    // Each insertion raises the rows from 4 to 5 and keeps 5 columns; the change of schema keeps
    // the 4 rows and gives 6 columns. The third case leaves its transaction open, and it ends when
    // the connection is closed for the next case.
    const Caso casi[] = {
        {"questa connessione", [&] { m_db.Execute(aggiungi); }, 5, 5},
        {"un'altra connessione", [&] { Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB")).Execute(aggiungi); }, 5, 5},
        {"transazione aperta", [&] { m_db.BeginTrans(); m_db.Execute(aggiungi); }, 5, 5},
        {"schema", [&] { m_db.Execute(QStringLiteral("ALTER TABLE Periferiche ADD COLUMN Extra INTEGER")); }, 4, 6},
    };
    // Each case needs the original four rows. The connection is closed first, then the file is
    // removed and built again.
    const auto fileNuovo = [&] {
        TearDown();
        const QString file = Database::TrovaFile(m_dir.path(), QStringLiteral("cfg.MDB"));
        // The -wal and -shm files of SQLite go as well; a log left behind could be applied to the
        // new database.
        for (const char* parte : {"", "-wal", "-shm"})
            QFile::remove(file + QLatin1String(parte));
        SetUp();
    };
    for (const Caso& c : casi) {
        fileNuovo();
        const quint64 prese = Database::LettureAnticipatePrese();
        m_db.AnticipaLettura(sql);
        // Without this wait the background read might run after the change and already hold the
        // new rows, and the case would prove nothing.
        Database::AttendiLavoriDiFondo(); // read ahead before the change
        c.cambia();
        const Recordset rs = m_db.Snapshot(sql);
        EXPECT_EQ(rs.RecordCount(), c.righe) << c.nome;
        EXPECT_EQ(rs.Colonne().size(), c.colonne) << c.nome;
        // The rows alone do not tell where they were read; the unchanged counter shows that the
        // read ahead was not used.
        EXPECT_EQ(Database::LettureAnticipatePrese(), prese) << c.nome;
    }
    m_db.AnticipaLettura(QStringLiteral("SELECT * FROM Manca"));
    // The failure of the background read stays silent until this call, which raises the usual
    // error for a missing table.
    EXPECT_EQ(NumeroErrore([&] { m_db.Snapshot(QStringLiteral("SELECT * FROM Manca")); }), NumErrore::TabellaMancante);
    // Closing waits for a read ahead not taken.
    m_db.AnticipaLettura(sql);
    m_db.Chiudi();
    // A read ahead that was waiting must not be handed out once the connection is closed.
    EXPECT_EQ(NumeroErrore([&] { m_db.Snapshot(sql); }), NumErrore::OggettoNonValido);
}

// A read dropped beside the load: its groups are gone, a record set of one
// of them keeps its rows.
TEST_F(DatabaseTest, LetturaLiberataAParte)
{
    GruppiDiRighe gruppi =
        m_db.SnapshotGruppi(QStringLiteral("SELECT * FROM Periferiche ORDER BY ServId, rowid"), {}, QStringLiteral("ServId"));
    // Taken before the release, so it shares the rows and keeps them in use.
    Recordset uno = gruppi.Gruppo(1);
    gruppi.LiberaAParte();
    // The release runs in the background; the checks wait until it is finished.
    Database::AttendiLavoriDiFondo();
    EXPECT_TRUE(gruppi.Codici().isEmpty());
    // After the release even a code that had rows is an error, unlike an unknown code in a live
    // read, which gives an empty set.
    EXPECT_EQ(NumeroErrore([&] { gruppi.Gruppo(1); }), NumErrore::OggettoNonValido);
    QStringList descrizioni;
    for (; !uno.Eof(); uno.MoveNext())
        descrizioni << uno.Testo(QStringLiteral("Descrizione"));
    EXPECT_EQ(descrizioni, QStringList({"Banca", "Posta", ""}));
}

} // namespace
} // namespace velkor

namespace velkor {
namespace {

// A field as Qt's SQLite driver gives it through QSqlQuery, Null as a null
// QVariant: what record sets held before they read through the engine.
QVariantList RigheDalDriverQt(const QString& percorso, const QString& sql)
{
    QVariantList righe;
    // A connection of its own under a fixed name, separate from those of the layer being compared.
    const QString nome = QStringLiteral("oracolo_driver_qt");
    {
        // The inner block ends the query and the connection object before removeDatabase, which Qt
        // requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql));
        while (q.next()) {
            // Null is tested on the query and written as an empty QVariant, so all Nulls look
            // alike in the comparison.
            for (int i = 0; i < q.record().count(); ++i)
                righe << (q.isNull(i) ? QVariant() : q.value(i));
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return righe;
}

// Every kind of value a column can hold reads as Qt's driver reads it: the
// same type, the same value, a null text apart from an empty one.
TEST_F(DatabaseTest, CampiLettiComeLiDaIlDriverQt)
{
    // The column has no type, so SQLite converts nothing and keeps each value in the class it was
    // given.
    m_db.Execute(QStringLiteral("CREATE TABLE Valori (v)"));
    const char* espressioni[] = {
        "42", "0", "-9223372036854775808", "9223372036854775807",         // integers
        "2.5", "-0.0", "1e308", "0.1",                                     // reals
        "'testo'", "''", "'perché € 😀'", "'  spazi  '",                  // texts
        "CAST(x'41004200' AS TEXT)",                                       // a text with NUL characters
        "CAST(x'C328FF' AS TEXT)",                                         // bytes that are not UTF-8
        "x'00ff10'", "x''", "zeroblob(3)",                                 // blobs
        "NULL",
    };
    // The expressions go into the SQL text and are not bound, so that SQLite makes the values
    // itself and no driver takes part in it.
    for (const char* e : espressioni)
        m_db.Execute(QStringLiteral("INSERT INTO Valori VALUES (%1)").arg(QString::fromUtf8(e)));
    const QString sql = QStringLiteral("SELECT v FROM Valori ORDER BY rowid");
    const QVariantList attesi = RigheDalDriverQt(m_db.Percorso(), sql);
    // A row missing on the driver's side would otherwise shorten the comparison unnoticed.
    ASSERT_EQ(attesi.size(), static_cast<qsizetype>(std::size(espressioni)));
    Recordset rs = m_db.Snapshot(sql);
    ASSERT_EQ(rs.RecordCount(), attesi.size());
    for (const QVariant& atteso : attesi) {
        const QVariant letto = rs.Campo(QStringLiteral("v"));
        const QString caso = atteso.toString();
        EXPECT_EQ(letto.isNull(), atteso.isNull()) << caso.toStdString();
        // The type is compared on its own, since equality between QVariants may convert.
        EXPECT_EQ(letto.typeId(), atteso.typeId()) << caso.toStdString();
        EXPECT_EQ(letto, atteso) << caso.toStdString();
        if (atteso.typeId() == QMetaType::QString) {
            // A null QString equals an empty one in Qt, so the difference has to be asked for; the
            // size catches texts cut at a NUL character.
            EXPECT_EQ(letto.toString().isNull(), atteso.toString().isNull()) << caso.toStdString();
            EXPECT_EQ(letto.toString().size(), atteso.toString().size()) << caso.toStdString();
        }
        // -0.0 and 0.0 compare equal, so the sign is checked by itself.
        if (atteso.typeId() == QMetaType::Double)
            EXPECT_EQ(std::signbit(letto.toDouble()), std::signbit(atteso.toDouble())) << caso.toStdString();
        rs.MoveNext();
    }
    // Column names as the driver gives them: aliases as written, without
    // their double quotes.
    const QString nomi = QStringLiteral("SELECT 1 AS \"a\"\"b\", v AS Vv, 3 FROM Valori LIMIT 1");
    EXPECT_EQ(m_db.Snapshot(nomi).Colonne(), QStringList({"ab", "Vv", "3"}));
}

// A parameter is bound as Qt's driver binds it: the same SQL type and value
// for every kind of QVariant the callers pass.
TEST_F(DatabaseTest, ParametriLegatiComeLiLegaIlDriverQt)
{
    // tipo and valore have no declared type, so the texts are stored unchanged; n keeps the order
    // of the list.
    m_db.Execute(QStringLiteral("CREATE TABLE Legati (n INTEGER, tipo, valore)"));
    // Near pairs stand side by side: a null and an empty text, signed and unsigned integers, an
    // empty and a null byte array, a valid and a null date.
    const QVariantList valori = {
        QVariant(), QVariant(QString()), QVariant(QString(QLatin1String(""))), QStringLiteral("testo"),
        QStringLiteral("perché € 😀"), 7, QVariant::fromValue<qint16>(-5), QVariant::fromValue<qint64>(qint64(1) << 40),
        QVariant::fromValue<uint>(7), QVariant::fromValue<qulonglong>(7), 2.5, QVariant::fromValue<float>(1.5f), true,
        false, QByteArray("\0a", 2), QByteArray(""), QByteArray(), QDate(2004, 3, 5), QDate(), QTime(7, 8, 9),
        QDateTime(QDate(2004, 3, 5), QTime(7, 8, 9)), QVariant::fromValue(QChar(u'x')),
    };
    QStringList letti;
    for (int n = 0; n < valori.size(); ++n) {
        // The write goes through Qt's driver, the read through the engine.
        m_db.Execute(QStringLiteral("INSERT INTO Legati VALUES (?, typeof(?), quote(?))"), {n, valori[n], valori[n]});
        // typeof and quote let SQLite itself say what it received, as a type and as a literal, so
        // no conversion on the way back can hide a difference.
        const Recordset rs = m_db.Snapshot(QStringLiteral("SELECT typeof(?) AS tipo, quote(?) AS valore"),
                                           {valori[n], valori[n]});
        letti << rs.Testo(QStringLiteral("tipo")) + QLatin1Char(' ') + rs.Testo(QStringLiteral("valore"));
    }
    QStringList scritti;
    for (Recordset rs = m_db.Snapshot(QStringLiteral("SELECT * FROM Legati ORDER BY n")); !rs.Eof(); rs.MoveNext())
        scritti << rs.Testo(QStringLiteral("tipo")) + QLatin1Char(' ') + rs.Testo(QStringLiteral("valore"));
    EXPECT_EQ(letti, scritti);
    // A wrong number of values is refused, as by the driver.
    EXPECT_EQ(NumeroErrore([&] { m_db.Snapshot(QStringLiteral("SELECT ? + ?"), {1}); }), NumErrore::ErroreDatabase);
    // Two statements in one text are refused as well; the second is not dropped in silence.
    EXPECT_EQ(NumeroErrore([&] { m_db.Snapshot(QStringLiteral("SELECT 1; SELECT 2")); }), NumErrore::ErroreDatabase);
}

// The groups of one read share its rows: a code without rows gives the
// read's columns and no row, and a group outlives the read and the file.
TEST_F(DatabaseTest, GruppiDiUnaLetturaSoloUnaVolta)
{
    m_db.Execute(QStringLiteral("INSERT INTO Periferiche (ServId, CodPeriferica, Descrizione) VALUES (NULL, 5, 'x')"));
    // Declared outside the block, so that it outlives the read it is taken from.
    Recordset uno;
    {
        const GruppiDiRighe gruppi = m_db.SnapshotGruppi(
            QStringLiteral("SELECT * FROM Periferiche ORDER BY ServId, rowid"), {}, QStringLiteral("SERVID"));
        QList<qint64> codici = gruppi.Codici();
        // Sorted first, so that the check does not depend on the order in which the codes are
        // given.
        std::sort(codici.begin(), codici.end());
        EXPECT_EQ(codici, QList<qint64>({1, 2}));
        // Code 3 has no rows: Gruppo gives an empty set that still knows its columns, so a caller
        // can loop over it without a special case.
        Recordset nessuno = gruppi.Gruppo(3);
        EXPECT_TRUE(nessuno.Eof() && nessuno.Bof());
        EXPECT_EQ(nessuno.Colonne(), m_db.Colonne(QStringLiteral("Periferiche")));
        EXPECT_EQ(gruppi.Gruppo(2).Testo(QStringLiteral("Descrizione")), "Scuola");
        uno = gruppi.Gruppo(1);
    }
    // With the read and the connection both gone, uno must still give all its rows.
    m_db.Chiudi();
    QStringList descrizioni;
    for (; !uno.Eof(); uno.MoveNext())
        descrizioni << uno.Testo(QStringLiteral("Descrizione"));
    EXPECT_EQ(descrizioni, QStringList({"Banca", "Posta", ""}));
    // The loop left uno at Eof; a move to the last record is still possible from there.
    uno.MoveLast();
    EXPECT_EQ(uno.Intero(QStringLiteral("CodPeriferica")), 9);
    // Groups are read-only, like snapshots.
    EXPECT_EQ(NumeroErrore([&] { uno.Edit(); }), NumErrore::SolaLettura);
    EXPECT_EQ(NumeroErrore([&] { GruppiDiRighe().Gruppo(1); }), NumErrore::OggettoNonValido);
    // On a closed connection the error is about the connection, although the column is wrong too.
    EXPECT_EQ(NumeroErrore([&] { m_db.SnapshotGruppi(QStringLiteral("SELECT 1"), {}, QStringLiteral("x")); }),
              NumErrore::OggettoNonValido);
}

// The copies of a record set share its rows until one of them writes: the
// others keep what they read.
TEST_F(DatabaseTest, CopiaDiUnDynasetTieneLeSueRighe)
{
    // With the connection open, grouping by a column that the read does not have is reported as a
    // missing column.
    EXPECT_EQ(NumeroErrore([&] { m_db.SnapshotGruppi(QStringLiteral("SELECT 1 AS a"), {}, QStringLiteral("b")); }),
              NumErrore::ColonnaMancante);
    Recordset a = m_db.Dynaset(QStringLiteral("Periferiche"), QStringLiteral("ServId = ?"), {1}, QStringLiteral("CodPeriferica"));
    // The copy shares the rows of a and stands on the same record, peripheral 5.
    const Recordset copia = a;
    a.Edit();
    a.SetCampo(QStringLiteral("Note"), QStringLiteral("cambiata"));
    a.Update();
    a.AddNew();
    a.SetCampo(QStringLiteral("ServId"), 1);
    a.SetCampo(QStringLiteral("CodPeriferica"), 11);
    // The added record goes to the end of a, after 9, while a stays on peripheral 5.
    a.Update();
    // One step on stands peripheral 7, which is then deleted from a and from the table.
    a.MoveNext();
    a.Delete();
    // The counts agree by chance: a holds 5, 9 and 11, the copy still holds 5, 7 and 9.
    EXPECT_EQ(a.RecordCount(), 3);
    EXPECT_EQ(copia.RecordCount(), 3);
    EXPECT_EQ(copia.Testo(QStringLiteral("Note")), "n1");
    // copia is const, so a further copy does the moving; it shares the old rows as well.
    Recordset b = copia;
    b.MoveNext();
    EXPECT_EQ(b.Intero(QStringLiteral("CodPeriferica")), 7); // deleted from the table, not from the copy
    b.MoveLast();
    EXPECT_EQ(b.Intero(QStringLiteral("CodPeriferica")), 9);
    a.MoveLast();
    EXPECT_EQ(a.Intero(QStringLiteral("CodPeriferica")), 11);
    a.MoveFirst();
    EXPECT_EQ(a.Testo(QStringLiteral("Note")), "cambiata");
}

} // namespace
} // namespace velkor
