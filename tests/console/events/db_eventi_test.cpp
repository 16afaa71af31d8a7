#include "console/events/db_eventi.h"
#include "common/errore.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "tests/console/events/prova_eventi.h"

#include <QFile>

namespace velkor {
namespace {

using Riga = prova::RigaEventoLetta;

class DBEventiTest : public prova::ProvaEventi {
protected:
    void SetUp() override
    {
        ProvaEventi::SetUp();
        CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
        // Keys 1..12, key k on peripheral 100 + k of server 3, sector k mod 10.
        for (qint16 k = 1; k <= 12; ++k)
            Chiave(k, 3, static_cast<qint16>(100 + k), static_cast<qint16>(k % 10));
        LettureEventi().OperatoreCorrente = [] { return QStringLiteral("0042"); };
        ImpostaFineProgrammaDBEventi([this](const QString& messaggio) { m_messaggiFine << messaggio; });
    }

    QList<Riga> Righe() const { return prova::RigheEventi(m_dir.path()); }

    QStringList m_messaggiFine;
};

TEST_F(DBEventiTest, RigaDiUnEventoRicevuto)
{
    Ruolo(0);
    InitDBEventi();
    ASSERT_TRUE(DBEventiAperto());
    ArchiviaEvento("143205032004", 12, 28, 7);
    const QList<Riga> righe = Righe();
    ASSERT_EQ(righe.size(), 1);
    const Riga& r = righe[0];
    EXPECT_EQ(r.data, "2004-03-05");
    EXPECT_EQ(r.ora, "14:32:00");
    EXPECT_EQ(r.servId, 3);
    EXPECT_EQ(r.codPeriferica, 112);
    EXPECT_EQ(r.settore, 2);
    EXPECT_EQ(r.tipoEvento, 28);
    EXPECT_EQ(r.zona, 7);
    EXPECT_EQ(r.evAck, 0);
    EXPECT_EQ(r.stato, 1);
    EXPECT_EQ(r.operatore, "0042");
    EXPECT_TRUE(r.jolly.isNull());
    EXPECT_TRUE(RigheLog().isEmpty());
}

// Events of a server's panels reach this console over a MON link: they are
// raised here but archived by the server.
TEST_F(DBEventiTest, EventoDaLinkMonNonSiArchivia)
{
    Ruolo(1);
    InitDBEventi();
    Chiave(1, 3, 101, 1, 0, QStringLiteral("mon"));
    Chiave(2, 3, 102, 2, 0, QStringLiteral("LIR"));
    ArchiviaEvento("", 1, 28, 0);
    ArchiviaEvento("", 2, 28, 0);
    const QList<Riga> righe = Righe();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].codPeriferica, 102);
}

// Which workstations write the rows of commands: a stand-alone console and a
// local terminal never do; a server, a slave server and a remote terminal
// do, the slave server opening the database for the row. Events and
// remote-control texts are written on every workstation.
TEST_F(DBEventiTest, RigheSecondoIlRuolo)
{
    TipoPeriferica(1);
    for (qint16 ruolo = 0; ruolo <= 4; ++ruolo) {
        ResetDBEventi();
        QFile::remove(Percorso("evtres.mdb"));
        CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
        Ruolo(ruolo);
        InitDBEventi();
        EXPECT_EQ(DBEventiAperto(), ruolo == 0 || ruolo == 1 || ruolo == 4) << ruolo;
        qint16 zona = 0;
        ArchiviaEvento("", 5, 28, 0);
        ArchiviaComando(5, 2, zona, "0007", 301);
        ArchiviaComandoTesto(5, 66, 0, 3, "testo", 301);
        const bool comandi = ruolo == 1 || ruolo == 2 || ruolo == 4;
        const QList<Riga> righe = Righe();
        ASSERT_EQ(righe.size(), comandi ? 3 : 2) << ruolo;
        EXPECT_EQ(righe[0].tipoEvento, 28);
        if (comandi) {
            EXPECT_EQ(righe[1].tipoEvento, 4) << ruolo;
            EXPECT_EQ(righe[1].stato, 2);
            EXPECT_EQ(righe[1].operatore, "0007");
            EXPECT_EQ(righe[1].jolly.toInt(), 301);
        }
        EXPECT_EQ(righe.last().tipoEvento, 24);
        EXPECT_EQ(righe.last().stato, 3);
        EXPECT_EQ(righe.last().operatore, "0042");
    }
    EXPECT_TRUE(m_messaggiFine.isEmpty());
    EXPECT_TRUE(RigheLog().isEmpty());
}

struct Comando {
    qint16 tipoPeriferica;
    qint16 comando;
    int tipoEvento; // -1: no row
};

TEST_F(DBEventiTest, CodiceDelComandoPerFamiglia)
{
    const Comando casi[] = {
        {11, 52, 71}, {11, 64, 24}, {11, 5, -1}, {8, 5, 13},  {7, 11, 25}, {9, 52, -1},
        {5, 13, 39},  {3, 27, 52},  {6, 1, -1},  {0, 5, -1},  {2, 1, 20},  {4, 71, 120},
        {-1, 31, 24}, {1, 32, 25},  {1, 65, -1},
    };
    for (const Comando& c : casi) {
        const std::optional<qint16> t = TipoEventoComando(c.tipoPeriferica, c.comando);
        EXPECT_EQ(t.value_or(-1), c.tipoEvento) << c.tipoPeriferica << "/" << c.comando;
    }
}

TEST_F(DBEventiTest, RigheDeiComandi)
{
    Ruolo(1);
    InitDBEventi();
    TipoPeriferica(11);
    qint16 zona = 4;
    ArchiviaComando(1, 52, zona, "0007", 301);
    EXPECT_EQ(zona, 4);
    TipoPeriferica(1);
    zona = 3;
    ArchiviaComando(2, 31, zona, "0007", 301);
    EXPECT_EQ(zona, 8); // the zone the general command addressed, back to the sender
    ArchiviaComando(2, 5, zona, "0007", 301); // no code for it: no row
    ArchiviaComandoTesto(3, 68, 9, 4, "", 102);
    ArchiviaComandoTesto(3, 12, 9, 3, "", 102);

    const QTime adesso = QTime::currentTime();
    const QList<Riga> righe = Righe();
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe[0].tipoEvento, 71);
    EXPECT_EQ(righe[0].zona, 4);
    EXPECT_EQ(righe[1].tipoEvento, 24);
    EXPECT_EQ(righe[1].zona, 8);
    EXPECT_EQ(righe[2].tipoEvento, 26);
    EXPECT_EQ(righe[2].stato, 4);
    EXPECT_EQ(righe[2].jolly.toInt(), 102);
    EXPECT_EQ(righe[3].tipoEvento, 0);
    for (const Riga& r : righe) {
        // Command rows hold the time to the minute, the day of writing.
        EXPECT_EQ(r.data, QDate::currentDate().toString(Qt::ISODate));
        EXPECT_TRUE(r.ora.endsWith(":00")) << qPrintable(r.ora);
        EXPECT_LE(qAbs(QTime::fromString(r.ora, "HH:mm:ss").secsTo(QTime(adesso.hour(), adesso.minute()))), 60);
    }
}

// A stand-alone console, a server and a remote terminal cannot run without
// the live database: the message, then the end of the program. The slave
// server and the local terminal do not open it at start-up.
TEST_F(DBEventiTest, DatabaseMancanteAllAvvio)
{
    QFile::remove(Percorso("evtres.mdb"));
    for (qint16 ruolo = 0; ruolo <= 4; ++ruolo) {
        m_messaggiFine.clear();
        Ruolo(ruolo);
        InitDBEventi();
        EXPECT_FALSE(DBEventiAperto());
        if (ruolo == 0 || ruolo == 1 || ruolo == 4)
            EXPECT_EQ(m_messaggiFine, QStringList({"error opening DataBase or SHARE missing"})) << ruolo;
        else
            EXPECT_TRUE(m_messaggiFine.isEmpty()) << ruolo;
    }
    EXPECT_TRUE(LogContiene({"error InitDBEventi"}));

    // A row that cannot be written is logged, never thrown at the caller.
    Ruolo(2);
    qint16 zona = 0;
    ArchiviaComando(1, 2, zona, "0007", 0);
    ArchiviaEvento("", 1, 28, 0);
    EXPECT_TRUE(LogContiene({"3024", "error ArchiviaComando"}));
    EXPECT_TRUE(LogContiene({"3024", "error ArchiviaEvento"}));
}

// The kept database closed around the history archive's work: a row written
// meanwhile is not lost.
TEST_F(DBEventiTest, RigaScrittaAncheADatabaseChiuso)
{
    Ruolo(0);
    InitDBEventi();
    ChiudiDBEventi();
    ArchiviaEvento("", 1, 28, 0);
    ApriDBEventi();
    ArchiviaEvento("", 1, 29, 0);
    EXPECT_EQ(Righe().size(), 2);
}

TEST_F(DBEventiTest, TabellaMancanteAllApertura)
{
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
        db.Execute(QStringLiteral("DROP TABLE Eventi"));
    }
    Ruolo(4);
    InitDBEventi();
    EXPECT_FALSE(DBEventiAperto());
    EXPECT_EQ(m_messaggiFine.size(), 1);
    EXPECT_TRUE(LogContiene({"3078", "error InitDBEventi"}));
}

TEST_F(DBEventiTest, DatabaseDegliEventiDalloStessoSchema)
{
    for (const char* nome : {"storico.mdb", "tmp.mdb", "04032024.mdb"}) {
        CreaDatabaseEventi(m_dir.path(), QString::fromLatin1(nome));
        Database db = Database::Apri(m_dir.path(), QString::fromLatin1(nome));
        EXPECT_EQ(db.Colonne("eventi"), Database::Apri(m_dir.path(), "evtres.mdb").Colonne("Eventi")) << nome;
    }
    CreaDatabaseDaSchema(m_dir.path(), "Reports.mdb");
    EXPECT_EQ(Database::Apri(m_dir.path(), "reports.MDB").Colonne("verbali"),
              QStringList({"OraVerbale", "DataVerbale", "ServId", "CodPeriferica", "Titolo1", "Titolo2", "Operatore",
                           "Verbale"}));
}

} // namespace
} // namespace velkor

namespace velkor {
namespace {

// A row the live database refuses is not lost: it waits, in order, and is
// written before the next row once the database is back.
TEST_F(DBEventiTest, RigaRifiutataAspettaLaScritturaSuccessiva)
{
    Ruolo(RuoloWKS::TerminaleLocale); // opens the database for each row
    InitDBEventi();
    ASSERT_FALSE(DBEventiAperto());
    ASSERT_TRUE(QFile::remove(Percorso("evtres.mdb")));
    ArchiviaEvento("100000" "05032004", 1, 28, 7);
    ArchiviaEvento("100100" "05032004", 2, 29, 8);
    EXPECT_EQ(RigheEventiInAttesa(), 2);
    EXPECT_TRUE(LogContiene({"error ScriviRigaEventi", "1 row(s) kept"}));

    CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
    ArchiviaEvento("100200" "05032004", 3, 30, 9);
    EXPECT_EQ(RigheEventiInAttesa(), 0);
    const QList<Riga> righe = Righe();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0].tipoEvento, 28);
    EXPECT_EQ(righe[1].tipoEvento, 29);
    EXPECT_EQ(righe[2].tipoEvento, 30);
    EXPECT_TRUE(LogContiene({"2 waiting row(s) written"}));
}

} // namespace
} // namespace velkor

namespace velkor {
namespace {

// The rows of one tick go to the file together when the tick ends: a reader
// sees none of them before and all of them after, and a nested group does
// not end the tick's.
TEST_F(DBEventiTest, RigheDiUnTickScritteInsiemeAllaFine)
{
    Ruolo(0);
    InitDBEventi();
    {
        GruppoRigheEventi tick;
        ArchiviaEvento("100000" "05032004", 1, 28, 7);
        {
            GruppoRigheEventi annidato;
            ArchiviaEvento("100100" "05032004", 2, 29, 8);
        }
        ArchiviaEvento("100200" "05032004", 3, 30, 9);
        EXPECT_TRUE(Righe().isEmpty());
    }
    const QList<Riga> righe = Righe();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0].tipoEvento, 28);
    EXPECT_EQ(righe[2].tipoEvento, 30);
    EXPECT_EQ(RigheEventiInAttesa(), 0);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

// A row the transaction refuses takes the tick's earlier rows back with it:
// they wait, in order, and nothing is lost.
TEST_F(DBEventiTest, RigaRifiutataNelTickRiportaInAttesaLeRigheDelTick)
{
    Ruolo(0);
    InitDBEventi();
    {
        GruppoRigheEventi tick;
        ArchiviaEvento("100000" "05032004", 1, 28, 7);
        LettureEventi().OperatoreCorrente = [] { return QStringLiteral("troppo lungo"); }; // wider than TEXT(4)
        ArchiviaEvento("100100" "05032004", 2, 29, 8);
    }
    EXPECT_TRUE(Righe().isEmpty());
    EXPECT_EQ(RigheEventiInAttesa(), 2);
    EXPECT_TRUE(LogContiene({"3163", "error ArchiviaEvento"})) << RigheLog().join('\n').toStdString();
}

// The end of the program with rows waiting: written when the database takes
// them; while another workstation still holds it, kept in a file of the
// folder, which the next start writes first, every column as it was, and
// then removes. A damaged line of the file is logged and left out.
TEST_F(DBEventiTest, AllaFineLeRigheInAttesaScritteOTenuteSuDisco)
{
    Ruolo(RuoloWKS::Server);
    InitDBEventi();
    Database altro = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
    altro.BeginTrans();
    ArchiviaEvento("10:00:00" "05032004", 1, 28, 7);
    ArchiviaComandoTesto(2, 65, 8, 3, QStringLiteral("apri"), 5);
    ASSERT_EQ(RigheEventiInAttesa(), 2);
    ConsegnaRigheInAttesa();
    EXPECT_TRUE(LogContiene({"2 row(s) kept in evtres_in_attesa.tsv"})) << RigheLog().join('\n').toStdString();
    altro.CommitTrans();
    altro.Chiudi();
    EXPECT_TRUE(Righe().isEmpty());
    {
        QFile file(Percorso(kFileRigheInAttesa));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("riga\tguasta\n");
    }

    // The next run.
    ResetDBEventi();
    SvuotaLog();
    InitDBEventi();
    const QList<Riga> righe = Righe();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].tipoEvento, 28);
    EXPECT_EQ(righe[0].codPeriferica, 101);
    EXPECT_EQ(righe[0].zona, 7);
    EXPECT_EQ(righe[0].stato, 1);
    EXPECT_EQ(righe[0].operatore, "0042");
    EXPECT_EQ(righe[0].data, "2004-03-05");
    EXPECT_EQ(righe[0].ora, "10:00:00");
    EXPECT_TRUE(righe[0].jolly.isNull());
    EXPECT_EQ(righe[1].tipoEvento, 25);
    EXPECT_EQ(righe[1].codPeriferica, 102);
    EXPECT_EQ(righe[1].settore, 2);
    EXPECT_EQ(righe[1].zona, 8);
    EXPECT_EQ(righe[1].stato, 3);
    EXPECT_EQ(righe[1].jolly.toInt(), 5);
    EXPECT_EQ(RigheEventiInAttesa(), 0);
    EXPECT_FALSE(QFile::exists(Percorso(kFileRigheInAttesa)));
    EXPECT_TRUE(LogContiene({"line 3 of evtres_in_attesa.tsv unreadable"})) << RigheLog().join('\n').toStdString();

    // Free at the end: written there and then, no file.
    ArchiviaEvento("100200" "05032004", 3, 30, 9);
    ASSERT_EQ(RigheEventiInAttesa(), 0);
    ConsegnaRigheInAttesa();
    EXPECT_EQ(Righe().size(), 3);
    EXPECT_FALSE(QFile::exists(Percorso(kFileRigheInAttesa)));
}

// Another workstation holding the write lock: the tick writes row by row,
// and the row it could not store is written with the next one.
TEST_F(DBEventiTest, TickConIlDatabaseBloccatoScriveDopo)
{
    Ruolo(0);
    InitDBEventi();
    Database altro = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
    altro.BeginTrans();
    {
        GruppoRigheEventi tick;
        ArchiviaEvento("100000" "05032004", 1, 28, 7);
    }
    EXPECT_EQ(RigheEventiInAttesa(), 1);
    altro.CommitTrans();
    ArchiviaEvento("100100" "05032004", 2, 29, 8);
    const QList<Riga> righe = Righe();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].tipoEvento, 28);
    EXPECT_EQ(righe[1].tipoEvento, 29);
}

} // namespace
} // namespace velkor
