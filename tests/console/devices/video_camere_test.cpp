/*
 * Checks how a recorder's cameras travel between gRegistratori in memory and the tables of
 * VideoCamera.MDB. Loading fills the cameras row by row and adds missing columns to an older
 * table; saving writes a camera's row, its automatic entries and its map placements as one unit.
 * The save tests change camera 2 in memory through CameraModificata, save it, then count rows or
 * reload. The fixture makes the database and puts recorder 5 at index 1 before each test, and the
 * error log shows whether a path stayed quiet or failed as expected.
 */
#include "common/registro_errori.h"
#include "tests/console/devices/prova_video.h"

namespace velkor::prova {
namespace {

// Recorder 5 (9 cameras) in memory, and VideoCamera.MDB made from its schema.
class VideoCamereTest : public ProvaVideo {
protected:
    void SetUp() override
    {
        ProvaVideo::SetUp();
        CreaDatabaseDaSchema(Percorso({}), kFileVideoCamera);
        Registratore(5, 1);
    }

    static Database Db() { return Database::Apri(gPathApp, kFileVideoCamera); }
    static int Conta(const QString& sql)
    {
        const Recordset rs = Db().Snapshot(sql);
        return rs.Campo(rs.Colonne().first()).toInt();
    }
    // VideoCameras as an older program made it, without its three later
    // columns (and, with `senzaPreset`, without ChiudiPreset too).
    static void TabellaVecchia(bool senzaPreset = false)
    {
        Database db = Db();
        db.Execute("DROP TABLE VideoCameras");
        db.Execute(QStringLiteral("CREATE TABLE VideoCameras (idCamera INTEGER, NumVideoCamera INTEGER, Abilitato "
                                  "INTEGER, Descrizione TEXT(30), DisAuto INTEGER, Avvio BOOLEAN, SalvaFile BOOLEAN, "
                                  "FileName TEXT, Secondi INTEGER, AbilitaChiudiPreset BOOLEAN%1)")
                       .arg(senzaPreset ? QString() : QStringLiteral(", ChiudiPreset INTEGER")));
    }
    // Camera 2 of the recorder as the editor leaves it before a save.
    static TVideoCamera& CameraModificata()
    {
        // Returns the live camera, not a copy. The entry with code -1 counts as removed: NumAuto
        // reaches 3 while two entries are due to be stored. Likewise NumMappe reaches 2, but the
        // placement without a file name is left out of the save.
        TVideoCamera& c = gRegistratori[1].Camere[2];
        c.abilitato = -1;
        c.Descrizione = "Cancello";
        c.SalvaFile = -1;
        c.AutoSalvaFile = -1;
        c.Secondi = 30;
        c.Minuti = 5;
        c.AbilitaAutoPreset = -1;
        c.ChiudiPreset = 3;
        for (qint16 codice : {12, -1, 11}) {
            TAutoAttivazione a = Entrata(codice, 7, 1, 0);
            a.NumPreset = 2;
            c.NumAuto = static_cast<qint16>(c.Auto.Aggiungi(a));
        }
        c.NumMappe = static_cast<qint16>(c.Mappe.Aggiungi({"piano.bmp", 100, 200}));
        c.NumMappe = static_cast<qint16>(c.Mappe.Aggiungi({"", 1, 1}));
        return c;
    }
    static void Ricarica()
    {
        LoadListaVideoCamera(1);
        LoadAutoVideoCamera(1);
        LoadMappaVideoCamera(1);
    }
};

TEST_F(VideoCamereTest, LeCamereSiLeggonoConIValoriPredefinitiDoveMancano)
{
    RigaVideo("VideoCameras", {{"idCamera", 5}, {"NumVideoCamera", 2}, {"Abilitato", -1}, {"DisAuto", -1},
                               {"Avvio", 1}, {"SalvaFile", 1}, {"AutoSalvaFile", 0}, {"Secondi", 30}, {"Minuti", 2},
                               {"AbilitaChiudiPreset", 1}, {"ChiudiPreset", 4}, {"Descrizione", "Prima"}});
    // The later row of one camera wins; a camera the recorder lacks and
    // another recorder's row are ignored.
    RigaVideo("VideoCameras", {{"idCamera", 5}, {"NumVideoCamera", 2}, {"Abilitato", -1}, {"Descrizione", "Cancello"},
                               {"FileName", "cancello.jpg"}, {"Avvio", 1}, {"Secondi", 30}});
    RigaVideo("VideoCameras", {{"idCamera", 5}, {"NumVideoCamera", 12}, {"Abilitato", -1}});
    RigaVideo("VideoCameras", {{"idCamera", 6}, {"NumVideoCamera", 1}, {"Abilitato", -1}});

    LoadListaVideoCamera(1);

    const TVideoCamera& c = gRegistratori[1].Camere[2];
    EXPECT_EQ(c.abilitato, -1);
    EXPECT_EQ(c.Descrizione, "Cancello");
    EXPECT_EQ(c.FileName, "cancello.jpg");
    // The column holds 1 and memory gets -1, the value for true used in these records.
    EXPECT_EQ(c.Avvio, -1);
    EXPECT_EQ(c.Secondi, 30);
    // A Null column of the later row leaves what the first one read.
    EXPECT_EQ(c.DisAuto, -1);
    EXPECT_EQ(c.ChiudiPreset, 4);
    // Camera 1 has no row for recorder 5, so it must equal a freshly initialised one; recorder 6's
    // row for camera 1 would show here.
    TVideoCamera predefinita;
    InitVideoCamera(predefinita, 1);
    EXPECT_EQ(gRegistratori[1].Camere[1], predefinita);
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(VideoCamereTest, UnaTabellaVecchiaSiAggiornaEDaZeroNelleColonneNuove)
{
    TabellaVecchia();
    RigaVideo("VideoCameras", {{"idCamera", 5}, {"NumVideoCamera", 1}, {"Abilitato", -1}, {"SalvaFile", -1}});

    // The load itself adds the columns; the check further down reopens the file to see that they
    // were stored, not just defaulted in memory.
    LoadListaVideoCamera(1);

    const TVideoCamera& c = gRegistratori[1].Camere[1];
    EXPECT_EQ(c.abilitato, -1);
    EXPECT_EQ(c.SalvaFile, -1);
    EXPECT_EQ(QList<qint16>({c.AutoSalvaFile, c.AbilitaAutoPreset, c.Minuti}), QList<qint16>({0, 0, 0}));
    const QStringList colonne = Db().Colonne("VideoCameras");
    EXPECT_TRUE(colonne.contains("AutoSalvaFile") && colonne.contains("AbilitaAutoPreset") && colonne.contains("Minuti"));
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(VideoCamereTest, UnaCameraSalvataDueVolteSiRileggeUgualeConUnaRigaPerVoce)
{
    // A copy is needed, because Ricarica overwrites the camera in memory.
    const TVideoCamera salvata = CameraModificata();
    ASSERT_TRUE(SaveVideoCamera(1, 2));
    // The second save must replace the rows of the first; appending would double the counts below.
    ASSERT_TRUE(SaveVideoCamera(1, 2));

    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VideoCameras"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VideoCamera"), 2); // the removed entry is not written
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Mappa"), 1);       // nor the placement without a file

    Ricarica();
    const TVideoCamera& letta = gRegistratori[1].Camere[2];
    EXPECT_EQ(letta.Descrizione, salvata.Descrizione);
    EXPECT_EQ(QList<qint16>({letta.SalvaFile, letta.AutoSalvaFile, letta.Secondi, letta.Minuti,
                             letta.AbilitaAutoPreset, letta.ChiudiPreset}),
              QList<qint16>({-1, -1, 30, 5, -1, 3}));
    ASSERT_EQ(letta.NumAuto, 2);
    EXPECT_EQ(letta.Auto[1], salvata.Auto[1]);
    // Entry 2 was the removed one, so after the reload the old entry 3 sits at index 2.
    EXPECT_EQ(letta.Auto[2], salvata.Auto[3]);
    ASSERT_EQ(letta.NumMappe, 1);
    EXPECT_EQ(letta.Mappe[1], salvata.Mappe[1]);
}

// The row, the entries and the placements go together: a placement that
// cannot be stored leaves the camera as it was stored before.
TEST_F(VideoCamereTest, UnSalvataggioFallitoAMetaLasciaLaCameraComEra)
{
    CameraModificata();
    ASSERT_TRUE(SaveVideoCamera(1, 2));
    Database db = Db();
    db.Execute("DROP TABLE Mappa");
    // The file name column takes four characters and "piano.bmp" has nine, so storing the
    // placement fails.
    db.Execute("CREATE TABLE Mappa (idCamera INTEGER, NumVideoCamera INTEGER, nomefile TEXT(4), \"left\" REAL, top REAL)");
    db.Chiudi();

    TVideoCamera& c = gRegistratori[1].Camere[2];
    c.Descrizione = "Nuova";
    // With no entries left in memory, a save that was not undone would leave VideoCamera empty;
    // the two rows found afterwards show that the old ones came through.
    c.Auto.Svuota();
    c.NumAuto = 0;
    EXPECT_FALSE(SaveVideoCamera(1, 2));

    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VideoCamera"), 2);
    EXPECT_EQ(Db().Snapshot("SELECT Descrizione FROM VideoCameras").Testo("Descrizione"), "Cancello");
    EXPECT_TRUE(LogContiene({"3163", "Error save Mappa list"}));
}

TEST_F(VideoCamereTest, SalvandoSuUnaTabellaVecchiaLaSiAggiornaEUnaSolaVolta)
{
    struct Caso {
        bool senzaPreset;
        bool salvata;
        int righeLog3265;
    };
    // In the first case the failed write logs 3265 once, the table gets its missing columns and
    // the second try succeeds. In the second case ChiudiPreset is missing too, which the upgrade
    // does not add, so the second try fails as well: two log lines, no row and no third try.
    for (const Caso caso : {Caso{false, true, 1}, Caso{true, false, 2}}) {
        SCOPED_TRACE(caso.senzaPreset);
        RegistroErrori::Istanza().Reset();
        TabellaVecchia(caso.senzaPreset);
        CameraModificata();
        EXPECT_EQ(SaveVideoCamera(1, 2), caso.salvata);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VideoCameras"), caso.salvata ? 1 : 0);
        RegistroErrori::Istanza().Scarica();
        EXPECT_EQ(RegistroErrori::Istanza().UltimeRighe().filter("3265").filter("Error save VideoCamera").size(),
                  caso.righeLog3265);
    }
}

TEST_F(VideoCamereTest, RegistrareUnaCameraRicostruisceLAlbero)
{
    CameraModificata();
    EXPECT_EQ(NumNodiTreeVideoCamera(), 0);
    // Registering must rebuild the tree without a further call; two nodes match the two entries
    // not removed.
    RegistraVideoCamera(1, 2);
    EXPECT_EQ(NumNodiTreeVideoCamera(), 2);
}

} // namespace
} // namespace velkor::prova
