/*
 * Checks two kinds of database file in the fixture's folder: the relay card table, written by
 * SaveCfgFenlo and read by LoadCfgFenlo, and the per-server database made by CreaDatabaseServer.
 * Card tests reload into a new table, so they compare what was stored and not what is in memory.
 */
#include "common/db_server.h"
#include "common/platform/database.h"
#include "common/schede_relay.h"
#include "tests/support/cartella_prova.h"

#include <QFile>

namespace velkor {
namespace {

class SchedeRelayTest : public prova::CartellaProva {
protected:
    QString Cartella() const { return m_dir.path(); }

    static SchedaRelay Scheda(qint16 id, qint16 tipo, const QString& indirizzo)
    {
        SchedaRelay s;
        s.IdFenlo = id;
        s.Tipo = tipo;
        s.AddrLed = indirizzo;
        // Differs from IdFenlo, so mixing up the two columns would show: card 2 gets index 3.
        s.CardIndex = id + 1;
        s.Irq = 5;
        return s;
    }
};

// A fresh folder has no Relay.MDB: the commit makes it and writes one row
// per live card; reading it back gives exactly those cards.
TEST_F(SchedeRelayTest, IlSalvataggioScriveLeSchedeVive)
{
    Tabella1<SchedaRelay> schede;
    LoadCfgFenlo(Cartella(), schede);
    EXPECT_EQ(schede.Conta(), 0);

    schede.Aggiungi(Scheda(2, 1, "&H300"));
    // A negative IdFenlo marks a card that is not live: it is not written, and card 3 comes back
    // in second place.
    schede.Aggiungi(Scheda(-1, 2, "&H310"));
    schede.Aggiungi(Scheda(3, 3, "&H320"));
    ASSERT_TRUE(SaveCfgFenlo(Cartella(), schede));

    Tabella1<SchedaRelay> lette;
    LoadCfgFenlo(Cartella(), lette);
    // Tabella1 counts from 1; the assertion stops the test before missing rows are indexed.
    ASSERT_EQ(lette.Conta(), 2);
    EXPECT_EQ(lette[1].IdFenlo, 2);
    EXPECT_EQ(lette[1].AddrLed, "&H300");
    EXPECT_EQ(lette[1].CardIndex, 3);
    EXPECT_EQ(lette[1].Irq, 5);
    EXPECT_EQ(lette[2].IdFenlo, 3);
    EXPECT_EQ(lette[2].Tipo, 3);
    EXPECT_TRUE(RigheLog().isEmpty());
}

// A card that cannot be stored (its address is wider than the column) leaves
// the table as it was.
TEST_F(SchedeRelayTest, UnSalvataggioFallitoLasciaLaTabella)
{
    Tabella1<SchedaRelay> schede;
    schede.Aggiungi(Scheda(1, 1, "&H300"));
    ASSERT_TRUE(SaveCfgFenlo(Cartella(), schede));
    // This change could be stored by itself. Reading back 1 and not 7 shows that the failure on
    // the second card undid the whole save.
    schede[1].IdFenlo = 7;
    schede.Aggiungi(Scheda(8, 1, QString(20, QLatin1Char('F'))));
    EXPECT_FALSE(SaveCfgFenlo(Cartella(), schede));
    EXPECT_TRUE(LogContiene({"3163", "Error Saving CfgFenlo "}));
    Tabella1<SchedaRelay> lette;
    LoadCfgFenlo(Cartella(), lette);
    ASSERT_EQ(lette.Conta(), 1);
    EXPECT_EQ(lette[1].IdFenlo, 1);
}

TEST_F(SchedeRelayTest, IlDatabaseDiUnServerNonVieneMaiRiscritto)
{
    bool creato = false;
    const QString percorso = CreaDatabaseServer(Cartella(), 7, &creato);
    EXPECT_TRUE(creato);
    EXPECT_EQ(percorso, Percorso("DBKord07.mdb"));
    // The row is a marker: finding 5 after the second call proves the existing file was kept.
    Database::Apri(Cartella(), "DBKord07.mdb").Execute("INSERT INTO Periferiche (codPeriferica) VALUES (5)");
    EXPECT_EQ(CreaDatabaseServer(Cartella(), 7, &creato), percorso);
    // The first call left creato true, so the second must itself set it to false.
    EXPECT_FALSE(creato);
    EXPECT_EQ(Database::Apri(Cartella(), "DBKord07.mdb").Snapshot("SELECT codPeriferica FROM Periferiche").Intero("codPeriferica"), 5);
    EXPECT_THROW(CreaDatabaseServer(Percorso("manca"), 8), Errore);
}

} // namespace
} // namespace velkor
