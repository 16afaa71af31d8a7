#include "common/errore.h"
#include "common/platform/database.h"
#include "common/platform/file_riservati.h"
#include "common/platform/schema.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/numero_errore.h"

#include <QFileInfo>

namespace velkor {
namespace {

using prova::NumeroErrore;
using SchemaTest = prova::CartellaProva;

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

// A file that holds none of its schema's tables (left empty, or opened and
// closed with a database shell) is made from its schema as a missing one is,
// private when it holds secrets: every schema, under the file's own name.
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
            bool fatto = false;
            EXPECT_EQ(CreaDatabaseDaSchema(m_dir.path(), schema + QStringLiteral(".MDB"), schema, &fatto), percorso);
            EXPECT_TRUE(fatto);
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

// A file that holds tables of its own but none of its schema's is made from
// the schema all the same, and what it held is kept beside it; a file with
// one table of its schema is left as it is, as a file that is no database.
TEST_F(SchemaTest, UnFileConAltreTabelleVieneTenutoAccanto)
{
    {
        ScriviFile(QStringLiteral("cfg.MDB"), {});
        Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        db.Execute(QStringLiteral("CREATE TABLE Appunti (testo TEXT)"));
        db.Execute(QStringLiteral("INSERT INTO Appunti VALUES ('da tenere')"));
    }
    CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.MDB"));
    EXPECT_TRUE(Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB")).EsisteTabella(QStringLiteral("Parametri")));
    EXPECT_EQ(Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB.precedente"))
                  .SnapshotTabella(QStringLiteral("Appunti"))
                  .Testo(QStringLiteral("testo")),
              "da tenere");
    EXPECT_TRUE(LogContiene({"cfg.MDB", "cfg.MDB.precedente"}));

    {
        ScriviFile(QStringLiteral("Reports.mdb"), {});
        Database db = Database::Apri(m_dir.path(), QStringLiteral("Reports.mdb"));
        db.Execute(QStringLiteral("CREATE TABLE Verbali (Verbale TEXT)"));
    }
    ScriviFile(QStringLiteral("suoni.MDB"), "non un database, ma testo");
    bool fatto = true;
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
    EXPECT_FALSE(QFile::exists(Percorso(QStringLiteral("Reports.mdb.precedente"))));
    EXPECT_FALSE(QFile::exists(Percorso(QStringLiteral("suoni.MDB.precedente"))));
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
