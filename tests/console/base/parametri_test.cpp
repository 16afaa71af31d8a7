/*
 * Checks how LoadParametri fills gParametri from the Parametri table and how UpdateRecordset
 * retries a save. The loader expects 20 rows with ids 1 to 20, keeps what it finds and logs a
 * mismatch instead of stopping. The retry tests drive UpdateRecordset with a fake that fails a set
 * number of times, then with a real recordset blocked by a second connection.
 */
#include "console/base/parametri.h"

#include "common/errore.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/base/routine_comuni.h"
#include "tests/support/cartella_prova.h"

namespace velkor {
namespace {

class ParametriTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        gPathApp = m_dir.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        ResetParametri();
        ResetRoutineComuni();
        CartellaProva::TearDown();
    }
    // cfg.mdb (lower case on disk) with the given (id, valore) rows.
    void CreaCfg(const QList<QPair<int, int>>& righe)
    {
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("cfg.mdb"));
        Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.mdb"));
        for (const auto& r : righe)
            db.Execute(QStringLiteral("INSERT INTO Parametri (id, valore) VALUES (?, ?)"), {r.first, r.second});
    }
    // Builds one row per id from da to a, both included, so with da = 1 the row for id n sits at
    // index n - 1.
    static QList<QPair<int, int>> Righe(int da, int a, int valore = 7)
    {
        QList<QPair<int, int>> r;
        for (int id = da; id <= a; ++id)
            r.append({id, valore});
        return r;
    }
};

TEST_F(ParametriTest, VentiRigheSiCaricanoSenzaLog)
{
    auto righe = Righe(1, 20);
    righe[7].second = 100; // id 8: the main tick
    CreaCfg(righe);
    LoadParametri();
    EXPECT_EQ(gParametri[8], 100);
    EXPECT_EQ(gParametri[20], 7);
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(ParametriTest, DiciannoveRigheSiCaricanoEDannoErrore)
{
    // One row short of 20: the values present are kept, id 20 stays 0, and the log line carries
    // error number 0, unlike the 3024 of a missing database.
    CreaCfg(Righe(1, 19));
    LoadParametri();
    EXPECT_EQ(gParametri[19], 7);
    EXPECT_EQ(gParametri[20], 0);
    EXPECT_TRUE(LogContiene({"\t0\tError loading Parametri"}));
}

TEST_F(ParametriTest, DuplicatoContatoDueVolteEUltimoVince)
{
    auto righe = Righe(1, 20);
    // The second row for id 5 brings the count to 21 while id 33 adds nothing, so the total
    // differs from 20 and is logged. The later row decides the value: 900 replaces 7.
    righe.append({5, 900});
    righe.append({33, 1}); // ids outside 1..20 are skipped and not counted
    CreaCfg(righe);
    LoadParametri();
    EXPECT_EQ(gParametri[5], 900);
    EXPECT_TRUE(LogContiene({"Error loading Parametri"}));
}

TEST_F(ParametriTest, ZeriDelleDueFinestreDiventanoIPredefiniti)
{
    auto righe = Righe(1, 20);
    righe[10].second = 0; // id 11
    righe[11].second = 0; // id 12
    righe[7].second = 0;  // id 8 stays 0: the main tick does not run
    CreaCfg(righe);
    LoadParametri();
    EXPECT_EQ(gParametri[11], 10000);
    EXPECT_EQ(gParametri[12], 60000);
    EXPECT_EQ(gParametri[8], 0);
}

TEST_F(ParametriTest, ParametroFuoriDa1A20ValeZero)
{
    CreaCfg(Righe(1, 20, 9));
    LoadParametri();
    struct Caso { int n; int valore; };
    // Id 11 holds 9 and keeps it, since its default replaces just a zero. Numbers past either end
    // yield 0.
    for (const Caso c : {Caso{1, 9}, Caso{20, 9}, Caso{11, 9}, Caso{0, 0}, Caso{21, 0}, Caso{-1, 0}})
        EXPECT_EQ(Parametro(c.n), c.valore) << c.n;
}

TEST_F(ParametriTest, TabellaVuotaODatabaseMancante)
{
    CreaCfg({});
    LoadParametri();
    EXPECT_TRUE(LogContiene({"Config.mdb empty!"}));
    EXPECT_TRUE(LogContiene({"Error loading Parametri"}));

    QFile::remove(Percorso("cfg.mdb"));
    SvuotaLog();
    // This load finds no database: id 1 goes back to 0, yet id 11 still gets its default of 10000.
    LoadParametri();
    EXPECT_TRUE(LogContiene({"\t3024\tError loading Parametri"}));
    EXPECT_EQ(gParametri[1], 0);
    EXPECT_EQ(gParametri[11], 10000);
}

// A record set that is locked for the first `bloccato` tries.
class AggiornabileFinto : public Aggiornabile {
public:
    explicit AggiornabileFinto(int bloccato, int numero = NumErrore::RecordBloccato)
        : m_bloccato(bloccato), m_numero(numero) {}
    void Update() override
    {
        // Counting before the throw includes the failed tries. With m_bloccato 2, tries 1 and 2
        // throw and the third saves.
        ++tentativi;
        if (tentativi <= m_bloccato)
            throw Errore(m_numero, QStringLiteral("locked"));
        salvato = true;
    }
    int tentativi = 0;
    bool salvato = false;

private:
    int m_bloccato;
    int m_numero;
};

TEST_F(ParametriTest, AggiornamentoRitentaWhileBloccato)
{
    // The limit is 20 tries: 19 failures still end in a save on the last one, 20 do not. A save on
    // the first or second try is silent, while a later one, as on try 3 or 20, logs a single
    // "error corretto" line.
    struct Caso { int bloccato; bool salvato; bool corretto; bool errore; int tentativi; };
    for (const Caso& c : {Caso{0, true, false, false, 1}, Caso{1, true, false, false, 2},
                          Caso{2, true, true, false, 3}, Caso{19, true, true, false, 20},
                          Caso{20, false, false, true, 20}}) {
        SvuotaLog();
        AggiornabileFinto rs(c.bloccato);
        EXPECT_EQ(UpdateRecordset(rs), c.salvato) << c.bloccato;
        EXPECT_EQ(rs.salvato, c.salvato) << c.bloccato;
        EXPECT_EQ(rs.tentativi, c.tentativi) << c.bloccato;
        EXPECT_EQ(LogContiene({"\t0\terror corretto"}), c.corretto) << c.bloccato;
        EXPECT_EQ(LogContiene({"\t3186\terror UpdateRecordset"}), c.errore) << c.bloccato;
        EXPECT_EQ(RigheLog().size(), (c.corretto || c.errore) ? 1 : 0) << c.bloccato;
    }
}

TEST_F(ParametriTest, AltroErroreNonVieneRitentato)
{
    // Five failures are prepared but one try is made: an error other than the locked record ends
    // the loop at once.
    AggiornabileFinto rs(5, NumErrore::CampoTroppoPiccolo);
    EXPECT_FALSE(UpdateRecordset(rs));
    EXPECT_EQ(rs.tentativi, 1);
    EXPECT_TRUE(LogContiene({"\t3163\terror UpdateRecordset"}));
}

TEST_F(ParametriTest, AggiornamentoRealeConAltraConnessioneCheTieneIlBlocco)
{
    CreaCfg({});
    Database db = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
    Recordset rs = db.Dynaset(QStringLiteral("Parametri"));
    rs.AddNew();
    rs.SetCampo(QStringLiteral("id"), 3);
    rs.SetCampo(QStringLiteral("valore"), 33);
    {
        Database altro = Database::Apri(m_dir.path(), QStringLiteral("cfg.MDB"));
        // The open transaction on the second connection is enough to hold the lock, though it
        // writes nothing. Rollback frees it, so the same save succeeds below.
        altro.BeginTrans();
        UpdateRecordset(rs); // 20 tries, all locked: logged, not stored
        altro.Rollback();
    }
    EXPECT_TRUE(LogContiene({"\t3186\terror UpdateRecordset"}));
    UpdateRecordset(rs); // the pending record is still there
    Recordset letto = db.Snapshot(QStringLiteral("SELECT valore FROM Parametri WHERE id = ?"), {3});
    ASSERT_FALSE(letto.Eof());
    EXPECT_EQ(letto.Intero(QStringLiteral("valore")), 33);
}

} // namespace
} // namespace velkor
