#include "common/errore.h"
#include "common/platform/database.h"
#include "common/platform/file_riservati.h"
#include "common/platform/schema.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/numero_errore.h"
#include "tests/support/altro_programma.h"

#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

namespace velkor {
namespace {

using prova::AltroProgramma;
using prova::NumeroErrore;
using SchemaTest = prova::CartellaProva;

ino_t Inode(const QString& percorso)
{
    struct stat info {};
    return ::stat(QFile::encodeName(percorso).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(SchemaTest, CreaIlDatabaseMancanteDalloSchemaUnaVoltaSola)
{
    const QString percorso = CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.MDB"));
    EXPECT_EQ(percorso, Percorso(QStringLiteral("cfg.MDB")));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"cfg.MDB"}));
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.mdb"));
        EXPECT_EQ(db.Colonne(QStringLiteral("Parametri")), QStringList({"id", "valore"}));
        db.Execute(QStringLiteral("INSERT INTO Parametri VALUES (1, 250)"));
    }
    // An existing file, whatever the case of its name, is left as it is.
    EXPECT_EQ(CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("CFG.mdb")), percorso);
    EXPECT_EQ(Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB")).SnapshotTabella(QStringLiteral("Parametri")).RecordCount(), 1);

    EXPECT_EQ(NomeSchema(QStringLiteral("Datatres.mdb")), "datatres");
    EXPECT_EQ(NumeroErrore([&] { CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("DBKord01.mdb"), QStringLiteral("nessuno")); }),
              NumErrore::FileNonTrovato);
    EXPECT_EQ(NumeroErrore([&] { CreaDatabaseDaSchema(Percorso(QStringLiteral("manca")), QStringLiteral("cfg.MDB")); }),
              NumErrore::ErrorePercorso);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"cfg.MDB"}));
}

// A file that holds no table at all (left empty, or opened and closed with a
// database shell) is filled from its schema in place, private when it holds
// secrets: every schema, under the file's own name.
TEST_F(SchemaTest, UnFileSenzaLeTabelleDelloSchemaVieneFattoDalloSchema)
{
    const auto tabelle = [](const QString& cartella, const QString& nome) {
        QStringList nomi;
        const Database db = Database::Apri(cartella, nome);
        for (Recordset rs = db.Snapshot(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
             !rs.Eof(); rs.MoveNext())
            nomi << rs.Testo(QStringLiteral("name"));
        return nomi.join(QLatin1Char(' ')).toStdString();
    };
    const QString modello = Percorso(QStringLiteral("modello"));
    ASSERT_TRUE(QDir().mkpath(modello));
    const QStringList schemi = QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")});
    ASSERT_FALSE(schemi.isEmpty());
    for (const QString& file : schemi) {
        const QString schema = QFileInfo(file).completeBaseName();
        const QString nome = schema.toUpper() + QStringLiteral(".mdb");
        CreaDatabaseDaSchema(modello, nome, schema);
        const std::string attese = tabelle(modello, nome);
        ASSERT_FALSE(attese.empty()) << schema.toStdString();
        for (const bool conIntestazione : {false, true}) {
            SCOPED_TRACE((schema + (conIntestazione ? " opened by a shell" : " empty")).toStdString());
            const QString percorso = Percorso(nome);
            ScriviFile(nome, {});
            QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            if (conIntestazione) {
                Database db = Database::Apri(m_dir.path(), nome);
                db.Execute(QStringLiteral("CREATE TABLE guardata (x INTEGER)"));
                db.Execute(QStringLiteral("DROP TABLE guardata"));
            }
            const ino_t inode = Inode(percorso);
            bool fatto = false;
            EXPECT_EQ(CreaDatabaseDaSchema(m_dir.path(), schema + QStringLiteral(".MDB"), schema, &fatto), percorso);
            EXPECT_TRUE(fatto);
            // Filled where it is: a program that has it open sees the tables.
            EXPECT_EQ(Inode(percorso), inode);
            EXPECT_EQ(tabelle(m_dir.path(), nome), attese);
            if (FileRiservato(nome)) {
                EXPECT_EQ(QFile::permissions(percorso), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
            }
            EXPECT_FALSE(QFile::exists(percorso + QStringLiteral(".precedente")));
            QFile::remove(percorso);
        }
    }
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

// A file that holds tables of its own but none of its schema's is left as it
// is, and the log says which file lacks which tables; so is a file with one
// table of its schema, and a file that is no database (with its error).
TEST_F(SchemaTest, UnFileConAltreTabelleRestaComE)
{
    {
        ScriviFile(QStringLiteral("cfg.MDB"), {});
        Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        db.Execute(QStringLiteral("CREATE TABLE Appunti (testo TEXT)"));
        db.Execute(QStringLiteral("INSERT INTO Appunti VALUES ('da tenere')"));
    }
    const ino_t inode = Inode(Percorso(QStringLiteral("cfg.MDB")));
    bool fatto = true;
    EXPECT_EQ(CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.MDB"), {}, &fatto), Percorso(QStringLiteral("cfg.MDB")));
    EXPECT_FALSE(fatto);
    EXPECT_EQ(Inode(Percorso(QStringLiteral("cfg.MDB"))), inode);
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        EXPECT_FALSE(db.EsisteTabella(QStringLiteral("Parametri")));
        EXPECT_EQ(db.SnapshotTabella(QStringLiteral("Appunti")).Testo(QStringLiteral("testo")), "da tenere");
    }
    EXPECT_TRUE(LogContiene({"cannot use cfg.MDB", "Parametri", "Appunti"})) << RigheLog().join('\n').toStdString();

    {
        ScriviFile(QStringLiteral("Reports.mdb"), {});
        Database db = Database::Apri(m_dir.path(), QStringLiteral("Reports.mdb"));
        db.Execute(QStringLiteral("CREATE TABLE Verbali (Verbale TEXT)"));
    }
    ScriviFile(QStringLiteral("suoni.MDB"), "non un database, ma testo");
    fatto = true;
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("Reports.mdb"), {}, &fatto);
    EXPECT_FALSE(fatto);
    fatto = true;
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("suoni.MDB"), {}, &fatto);
    EXPECT_FALSE(fatto);
    EXPECT_EQ(Database::Apri(m_dir.path(), QStringLiteral("Reports.mdb")).Colonne(QStringLiteral("Verbali")),
              QStringList{"Verbale"});
    QFile suoni(Percorso(QStringLiteral("suoni.MDB")));
    ASSERT_TRUE(suoni.open(QIODevice::ReadOnly));
    EXPECT_EQ(suoni.readAll(), "non un database, ma testo");
    EXPECT_TRUE(LogContiene({"cannot use suoni.MDB"})) << RigheLog().join('\n').toStdString();
    EXPECT_FALSE(LogContiene({"Reports.mdb"}));
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.precedente"), QStringLiteral("*.nuovo*")}, QDir::Files),
              QStringList());
}

// A file without the tables of its schema that another program holds, or is
// filling, when the console starts: the file is never replaced, set aside or
// stripped of its journal or log. Every row of the other program stays in
// the file and its commit succeeds; the console says it could not use the
// file and which tables it lacks, or, when the other program only has the
// empty file open, fills it in place under that program's eyes.
TEST_F(SchemaTest, UnFileCheUnAltroProgrammaTieneNonVieneMaiSostituito)
{
    struct Caso {
        const char* nome;
        QStringList prima; // what the other program does before the console starts
        QStringList dopo;  // and after it
        bool riempito;     // the console filled the file from its schema
    };
    const QStringList tabella = {QStringLiteral("CREATE TABLE Appunti (testo TEXT)"),
                                 QStringLiteral("INSERT INTO Appunti VALUES ('riga 1')"),
                                 QStringLiteral("INSERT INTO Appunti VALUES ('riga 2')")};
    const QString terza = QStringLiteral("INSERT INTO Appunti VALUES ('riga 3')");
    const QString wal = QStringLiteral("PRAGMA journal_mode=WAL");
    const QString rollback = QStringLiteral("PRAGMA journal_mode=DELETE");
    const QString begin = QStringLiteral("BEGIN");
    const QString commit = QStringLiteral("COMMIT");
    const Caso casi[] = {
        {"table committed only in the write-ahead log, connection open",
         QStringList{wal, QStringLiteral("PRAGMA wal_autocheckpoint=0")} + tabella, {terza}, false},
        {"write transaction open, write-ahead log", QStringList{wal, begin} + tabella, {terza, commit}, false},
        {"write transaction open, rollback journal", QStringList{rollback, begin} + tabella, {terza, commit}, false},
        {"empty file open, read transaction open",
         {begin, QStringLiteral("SELECT count(*) FROM sqlite_master")},
         QStringList{commit} + tabella + QStringList{terza},
         false},
        // It read the file empty and fills it in the same transaction, as a
        // careful restore does.
        {"empty database in the write-ahead log's mode, read transaction open",
         {wal, begin, QStringLiteral("SELECT count(*) FROM sqlite_master")},
         tabella + QStringList{terza, commit},
         false},
        {"empty file open, nothing read", {}, tabella + QStringList{terza}, true},
    };
    const QString percorso = Percorso(QStringLiteral("cfg.MDB"));
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        SvuotaLog();
        ScriviFile(QStringLiteral("cfg.MDB"), {});
        {
            AltroProgramma altro(percorso);
            for (const QString& sql : caso.prima)
                ASSERT_EQ(altro.Esegui(sql), "ok") << sql.toStdString();
            if (caso.prima.contains(QStringLiteral("PRAGMA wal_autocheckpoint=0"))) {
                // The table is in the log only: the file itself holds no table.
                ASSERT_TRUE(QFile::exists(percorso + QStringLiteral("-wal")));
                ASSERT_EQ(QFileInfo(percorso).size(), 4096);
            }

            bool fatto = !caso.riempito;
            EXPECT_EQ(CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.MDB"), {}, &fatto), percorso);
            EXPECT_EQ(fatto, caso.riempito);

            for (const QString& sql : caso.dopo)
                EXPECT_EQ(altro.Esegui(sql), "ok") << sql.toStdString();
            EXPECT_EQ(altro.Chiudi(), 0);
        }
        try {
            Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
            EXPECT_EQ(db.EsisteTabella(QStringLiteral("Parametri")), caso.riempito);
            QStringList righe;
            for (Recordset rs = db.Snapshot(QStringLiteral("SELECT testo FROM Appunti ORDER BY testo")); !rs.Eof();
                 rs.MoveNext())
                righe << rs.Testo(QStringLiteral("testo"));
            EXPECT_EQ(righe, QStringList({"riga 1", "riga 2", "riga 3"}));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        if (!caso.riempito) {
            EXPECT_TRUE(LogContiene({"cannot use cfg.MDB", "Parametri"})) << RigheLog().join('\n').toStdString();
        }
        EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.precedente"), QStringLiteral("*.nuovo*")}, QDir::Files),
                  QStringList());
        for (const QString& nome : QDir(m_dir.path()).entryList({QStringLiteral("cfg.MDB*")}, QDir::Files))
            QFile::remove(Percorso(nome));
    }
}

// A file with all its tables that cannot be read at that moment (another
// program is committing to it with the rollback journal) is left as it is
// and never said to lack its tables: the log says they could not be read.
TEST_F(SchemaTest, UnFileCheNonSiPuoLeggereNonVieneDettoSenzaTabelle)
{
    const QString percorso = CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.MDB"));
    AltroProgramma altro(percorso);
    ASSERT_EQ(altro.Esegui(QStringLiteral("PRAGMA journal_mode=DELETE")), "ok");
    ASSERT_EQ(altro.Esegui(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    ASSERT_EQ(altro.Esegui(QStringLiteral("INSERT INTO Parametri DEFAULT VALUES")), "ok");
    bool fatto = true;
    EXPECT_EQ(CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.MDB"), {}, &fatto), percorso);
    EXPECT_FALSE(fatto);
    EXPECT_EQ(altro.Esegui(QStringLiteral("COMMIT")), "ok");
    EXPECT_EQ(altro.Chiudi(), 0);
    EXPECT_FALSE(LogContiene({"lacks"})) << RigheLog().join('\n').toStdString();
    EXPECT_TRUE(LogContiene({"cfg.MDB", "another program is using it"})) << RigheLog().join('\n').toStdString();
    EXPECT_EQ(Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB")).SnapshotTabella(QStringLiteral("Parametri")).RecordCount(), 1);
}

// Two programs making the same missing database at once each build it under
// a name of their own: the one being built by the other is never touched.
TEST_F(SchemaTest, IlFileInCostruzioneDiUnAltroProgrammaNonVieneToccato)
{
    ScriviFile(QStringLiteral("cfg.MDB.nuovo"), "di un altro programma");
    bool fatto = false;
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.MDB"), {}, &fatto);
    EXPECT_TRUE(fatto);
    EXPECT_TRUE(Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB")).EsisteTabella(QStringLiteral("Parametri")));
    QFile altro(Percorso(QStringLiteral("cfg.MDB.nuovo")));
    ASSERT_TRUE(altro.open(QIODevice::ReadOnly));
    EXPECT_EQ(altro.readAll(), "di un altro programma");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"cfg.MDB", "cfg.MDB.nuovo"}));
}

// Two programs that make the same missing database at once: the second to
// finish finds the name taken when it puts its file in place. It never
// copies its file over the other's (which the other may already be using),
// nor through a link into a file made with the mode of any new file: it
// takes the other's file or, when the name holds no file (here a link to a
// file not there, the way to find the name taken every time), says it could
// not make it.
TEST_F(SchemaTest, IlNuovoFileNonVaMaiSopraUnNomePresoNelFrattempo)
{
    const QString bersaglio = Percorso(QStringLiteral("altrove.db"));
    ASSERT_TRUE(QFile::link(bersaglio, Percorso(QStringLiteral("Links.mdb"))));
    EXPECT_EQ(NumeroErrore([&] { CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("Links.mdb")); }),
              NumErrore::ErroreDatabase);
    EXPECT_FALSE(QFileInfo::exists(bersaglio));
    EXPECT_EQ(QFileInfo(Percorso(QStringLiteral("Links.mdb"))).symLinkTarget(), bersaglio);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::System), QStringList({"Links.mdb"}));
}

// A mount with neither a rename that never replaces nor hard links (the two
// calls refused as such a file system refuses them): a missing database is
// still made under its name, private when it holds secrets, in one go. It is
// never put over a file another program made under that name meanwhile, nor
// through a link there: it takes the other's file, or says it could not make
// it.
TEST_F(SchemaTest, SenzaRinominaNeLinkIlDatabaseMancanteVieneFattoMaiSopraUnAltro)
{
    enum class Intanto { Niente, FileAltrui, LinkAlVuoto };
    struct Rifiuto {
        int rinomina = 0; // errno of the rename
        int collega = 0;  // errno of the hard link
        Intanto intanto = Intanto::Niente;
    };
    static Rifiuto rifiuto;
    static const QByteArray kAltrui = "di un altro programma";
    const struct {
        const char* nome;
        QString file;
        QString tabella; // one of its schema's
        Rifiuto rifiuto;
    } casi[] = {
        {"rename without the flag, no hard links", QStringLiteral("cfg.MDB"), QStringLiteral("Parametri"),
         {EINVAL, EPERM}},
        {"no rename of that kind, links not supported", QStringLiteral("Links.mdb"), QStringLiteral("CfgWKS"),
         {ENOSYS, EOPNOTSUPP}},
        {"another program's file comes meanwhile", QStringLiteral("cfg.MDB"), {}, {EINVAL, EPERM, Intanto::FileAltrui}},
        {"a link to a file not there comes meanwhile", QStringLiteral("Links.mdb"), {},
         {EINVAL, EPERM, Intanto::LinkAlVuoto}},
    };
    // The system's calls come back whatever the test's end.
    const struct Ripristino {
        ChiamateNomeLibero sistema = ChiamateNomeDatabase();
        ~Ripristino() { ChiamateNomeDatabase() = sistema; }
    } ripristino;
    ChiamateNomeDatabase() = {
        [](const char*, const char* a) {
            const QString nome = QFile::decodeName(a);
            if (rifiuto.intanto == Intanto::FileAltrui) {
                QFile altro(nome);
                if (altro.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    altro.write(kAltrui);
            } else if (rifiuto.intanto == Intanto::LinkAlVuoto) {
                QFile::link(nome + QStringLiteral(".altrove"), nome);
            }
            errno = rifiuto.rinomina;
            return -1;
        },
        [](const char*, const char*) {
            errno = rifiuto.collega;
            return -1;
        },
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        rifiuto = caso.rifiuto;
        const QString percorso = Percorso(caso.file);
        bool fatto = false;
        QString restituito;
        const int errore = NumeroErrore([&] { restituito = CreaDatabaseDaSchema(m_dir.path(), caso.file, {}, &fatto); });
        switch (caso.rifiuto.intanto) {
        case Intanto::Niente:
            EXPECT_EQ(errore, 0);
            EXPECT_EQ(restituito, percorso);
            EXPECT_TRUE(fatto);
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::System), QStringList({caso.file}));
            try {
                EXPECT_TRUE(Database::Apri(m_dir.path(), caso.file).EsisteTabella(caso.tabella));
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            if (FileRiservato(caso.file)) {
                EXPECT_EQ(QFile::permissions(percorso) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                          QFile::ReadOwner | QFile::WriteOwner);
            }
            break;
        case Intanto::FileAltrui: {
            EXPECT_EQ(errore, 0);
            EXPECT_EQ(restituito, percorso);
            EXPECT_FALSE(fatto);
            QFile altro(percorso);
            EXPECT_TRUE(altro.open(QIODevice::ReadOnly));
            EXPECT_EQ(altro.readAll(), kAltrui);
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::System), QStringList({caso.file}));
            break;
        }
        case Intanto::LinkAlVuoto:
            EXPECT_EQ(errore, NumErrore::ErroreDatabase);
            EXPECT_FALSE(QFileInfo::exists(percorso + QStringLiteral(".altrove")));
            EXPECT_EQ(QFileInfo(percorso).symLinkTarget(), percorso + QStringLiteral(".altrove"));
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::System), QStringList({caso.file}));
            break;
        }
        for (const QString& nome : QDir(m_dir.path()).entryList(QDir::Files | QDir::System))
            QFile::remove(Percorso(nome));
    }
}

TEST_F(SchemaTest, IstruzioniDelloSchema)
{
    const QString testo = QStringLiteral(
        "-- commento iniziale\n"
        "CREATE TABLE A (\n"
        "  x INTEGER, -- la chiave\n"
        "  y TEXT DEFAULT 'a--b;c'\n"
        ");\n"
        "\n"
        "INSERT INTO A VALUES (1, 'uno;'); INSERT INTO A VALUES (2, 'due');\n"
        "CREATE INDEX iA ON A (x)");
    EXPECT_EQ(IstruzioniSql(testo),
              QStringList({"CREATE TABLE A (\nx INTEGER,\ny TEXT DEFAULT 'a--b;c'\n)",
                           "INSERT INTO A VALUES (1, 'uno;'); INSERT INTO A VALUES (2, 'due')",
                           "CREATE INDEX iA ON A (x)"}));
}

TEST_F(SchemaTest, CompattaRestituisceLoSpazioETieneLeRighe)
{
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.MDB"));
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        db.Execute(QStringLiteral("CREATE TABLE Storico (n INTEGER, testo TEXT)"));
        db.BeginTrans();
        for (int i = 0; i < 2000; ++i)
            db.Execute(QStringLiteral("INSERT INTO Storico VALUES (?, ?)"), {i, QString(200, QLatin1Char('z'))});
        db.CommitTrans();
        db.Execute(QStringLiteral("DELETE FROM Storico WHERE n >= 10"));
    }
    const qint64 prima = QFileInfo(Percorso(QStringLiteral("cfg.MDB"))).size();
    CompattaDatabase(m_dir.path(), QStringLiteral("CFG.MDB"));
    const qint64 dopo = QFileInfo(Percorso(QStringLiteral("cfg.MDB"))).size();
    EXPECT_LT(dopo * 4, prima);
    EXPECT_EQ(Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB")).SnapshotTabella(QStringLiteral("Storico")).RecordCount(), 10);
}

TEST_F(SchemaTest, RiparaRicostruisceUnIndiceGuastoETieneLeRighe)
{
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.MDB"));
    EXPECT_EQ(RiparaDatabase(m_dir.path(), QStringLiteral("cfg.mdb")), EsitoRiparazione::Integro);
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        db.Execute(QStringLiteral("CREATE TABLE Zone (numzona INTEGER, descrizione TEXT(30))"));
        db.Execute(QStringLiteral("CREATE INDEX iZone ON Zone (numzona)"));
        for (int i = 1; i <= 50; ++i)
            db.Execute(QStringLiteral("INSERT INTO Zone VALUES (?, ?)"), {i, QStringLiteral("zona %1").arg(i)});
        // Damage the index: its definition no longer matches its entries.
        db.Execute(QStringLiteral("PRAGMA writable_schema = ON"));
        db.Execute(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE name = 'iZone'"),
                   {QStringLiteral("CREATE INDEX iZone ON Zone (descrizione)")});
    }
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        ASSERT_NE(db.Snapshot(QStringLiteral("PRAGMA integrity_check")).Testo(QStringLiteral("integrity_check")), "ok");
    }

    EXPECT_EQ(RiparaDatabase(m_dir.path(), QStringLiteral("cfg.mdb")), EsitoRiparazione::Ricostruito);
    EXPECT_TRUE(QFile::exists(Percorso(QStringLiteral("cfg.MDB.danneggiato"))));
    Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
    EXPECT_EQ(db.Snapshot(QStringLiteral("PRAGMA integrity_check")).Testo(QStringLiteral("integrity_check")), "ok");
    Recordset zone = db.Snapshot(QStringLiteral("SELECT * FROM Zone WHERE descrizione = ?"), {QStringLiteral("zona 50")});
    ASSERT_EQ(zone.RecordCount(), 1);
    EXPECT_EQ(zone.Intero(QStringLiteral("numzona")), 50);
    EXPECT_TRUE(db.EsisteTabella(QStringLiteral("Parametri")));
    EXPECT_EQ(db.Snapshot(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")).Testo(QStringLiteral("name")),
              "iZone");
}

} // namespace
} // namespace velkor
