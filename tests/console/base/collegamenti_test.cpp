/*
 * Loads serial links and their card slots from database rows in a temporary folder, then checks
 * what the console makes of them. CaricaLink runs the loaders in start-up order, and the results
 * land in globals such as gCollegamenti, indexed from 1. InitStatoLink derives a parallel list of
 * link states from those links, so they have to be loaded first. A separate test asks
 * PreparaDBServer for server databases by number.
 */
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/db_server.h"
#include "console/base/descrizioni_link.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_collegamenti.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/links_prova.h"

#include <QFile>

namespace velkor {
namespace {

using prova::AggiungiRiga;

class CollegamentiTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        // The base set-up comes first because its folder supplies the paths below. The resets
        // precede the path assignments so that they cannot undo them, and PreparaLinks needs
        // gPathApp, so it runs last.
        CartellaProva::SetUp();
        ResetRoutineComuni();
        ResetCollegamenti();
        ResetStatoCollegamenti();
        gPathApp = m_dir.path() + QLatin1Char('/');
        gPathDati = gPathApp;
        prova::PreparaLinks(gPathApp);
    }
    void TearDown() override
    {
        // One test installs a lambda that captures its local list by reference. Removing it here
        // keeps later code from calling into a list that is gone once the test body ends.
        SetMostraIndicatoreLink(nullptr);
        ResetStatoCollegamenti();
        ResetCollegamenti();
        ResetRoutineComuni();
        CartellaProva::TearDown();
    }

    // The links as the start-up reads them.
    static void CaricaLink()
    {
        LoadCfgPostazione();
        LoadCfgSeriali();
        LoadCfgSchedini();
        InitSlotLink();
    }
};

TEST_F(CollegamentiTest, IlinkLIREDIRPrendonoGliSchediniPredefiniti)
{
    // IdWKS 102 fits server 1 and terminal 2 (1 * 100 + 2): the same pair shows up below as ServId
    // 1, NumTerminale 2 and the 01-02 of the window title.
    AggiungiRiga(gPathApp, "CfgWKS", {{"IdWKS", 102}, {"TipoWKS", 3}, {"Descrizione", "Portineria"}});
    AggiungiRiga(gPathApp, "Config",
                 {{"Tipo", "LIR"}, {"IDSeriale", 1}, {"Porta", 1}, {"Baude", "9600"}, {"Parita", "N"}, {"DataBit", "8"},
                  {"StopBit", "1"}, {"Descrizione", "Nord"}});
    AggiungiRiga(gPathApp, "Config", {{"Tipo", "DIR"}, {"IDSeriale", 2}, {"Porta", 2}});
    AggiungiRiga(gPathApp, "Config", {{"Tipo", "PAD"}, {"IDSeriale", 3}, {"Porta", 3}});
    // This row must lose against the predefined cards: link 1 ends up with ids 1 to 31 and empty
    // descriptions, not with card 40 and its text.
    AggiungiRiga(gPathApp, "Schedini", {{"IDseriale", 1}, {"IDscheda", 40}, {"Descrizione", "letto"}});
    AggiungiRiga(gPathApp, "Schedini", {{"IDseriale", 3}, {"IDscheda", 40}, {"IndPAD", "2222"}});

    CaricaLink();

    ASSERT_EQ(gNumCollegamenti(), 3);
    const Collegamento& lir = gCollegamenti[1];
    ASSERT_EQ(lir.NumSchedini(), 31);
    for (int i = 1; i <= 31; ++i) {
        EXPECT_EQ(lir.Schedini[i].IdScheda, i);
        EXPECT_EQ(lir.Schedini[i].IDseriale, 1);
        EXPECT_EQ(lir.Schedini[i].ServId, 1);
        EXPECT_EQ(lir.Schedini[i].NumTerminale, 2);
        EXPECT_EQ(lir.Schedini[i].Descrizione, "");
    }
    ASSERT_EQ(gCollegamenti[2].NumSchedini(), 1);
    EXPECT_EQ(gCollegamenti[2].Schedini[1].IdScheda, 1);
    // Other links keep the rows of Schedini.
    ASSERT_EQ(gCollegamenti[3].NumSchedini(), 1);
    EXPECT_EQ(gCollegamenti[3].Schedini[1].IndPAD, "2222");

    EXPECT_EQ(GetDescrLinkSeriale(1), "5832-RS COM1 9600,N,8 Nord");
    EXPECT_EQ(GetDescrSlot(1, 31), "  ");
    EXPECT_EQ(TitoloFinestraPrincipale(), TestiLingua::Istanza().Testo(86) + " - Local Terminal 01-02 Portineria");
}

TEST_F(CollegamentiTest, OgniLinkHaIlSuoStatoAncheOltreLOttavo)
{
    for (int i = 1; i <= 9; ++i)
        AggiungiRiga(gPathApp, "Config", {{"Tipo", "TCP"}, {"IDSeriale", 10 + i}});
    CaricaLink();
    QList<int> indicatori;
    SetMostraIndicatoreLink([&](int i) { indicatori << i; });

    InitStatoLink();

    ASSERT_EQ(gStatoCollegamenti.Conta(), 9);
    // The indicator is shown for links 1 to 8; the ninth gets a state but no call.
    EXPECT_EQ(indicatori, QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i = 1; i <= 9; ++i) {
        const StatoCollegamento& s = gStatoCollegamenti[i];
        EXPECT_EQ(s.IDseriale, 10 + i);
        EXPECT_EQ(s.CodaPoll.Capacita, 1);
        EXPECT_EQ(s.CodaComandi.Capacita, 100);
        EXPECT_EQ(s.ricevuti.Capacita, 200);
        EXPECT_EQ(s.comandiAttesa.Capacita, 300);
        EXPECT_EQ(s.Stato, 1);
        EXPECT_TRUE(s.Libero);
        EXPECT_FALSE(s.Attivo);
        EXPECT_EQ(s.NumDispositivi, 0);
    }
    // The ninth link keeps its traffic.
    AccodaBuffer(gStatoCollegamenti[9].ricevuti, "record");
    EXPECT_EQ(PrelevaBuffer(gStatoCollegamenti[9].ricevuti), "record");

    // Built afresh: no link, no record.
    AccodaBuffer(gStatoCollegamenti[1].ricevuti, "vecchio");
    ResetCollegamenti();
    InitStatoLink();
    EXPECT_EQ(gStatoCollegamenti.Conta(), 0);
}

TEST_F(CollegamentiTest, IlDatabaseDelServer)
{
    struct Caso {
        qint16 servId;
        QString nome;
    };
    // Numbers 7 and 99 give a two-digit name, while 0, 100 and -3 are out of range and fall back
    // to 01. The second and third cases therefore meet the file made by the first.
    for (const Caso& caso : {Caso{0, "DBKord01.mdb"}, Caso{100, "DBKord01.mdb"}, Caso{-3, "DBKord01.mdb"}, Caso{7, "DBKord07.mdb"},
                             Caso{99, "DBKord99.mdb"}}) {
        EXPECT_EQ(PreparaDBServer(caso.servId), gPathDati + caso.nome) << caso.servId;
        EXPECT_TRUE(QFile::exists(gPathDati + caso.nome));
        // A valid database.
        EXPECT_NO_THROW(Database::Apri(gPathDati, caso.nome));
    }

    // An existing file, whatever the case of its name, is never replaced.
    ScriviFile("dbkord12.mdb", QByteArray());
    // The file is empty, so it is no valid database, and is still accepted: presence decides, and
    // the returned path uses the name as spelled on disk.
    EXPECT_EQ(PreparaDBServer(12), gPathDati + "dbkord12.mdb");
    EXPECT_FALSE(QFile::exists(gPathDati + "DBKord12.mdb"));
    EXPECT_TRUE(RigheLog().isEmpty());

    // A data folder that does not exist: the path all the same, and a log line.
    gPathDati = gPathApp + "manca/";
    EXPECT_EQ(PreparaDBServer(3), gPathDati + "DBKord03.mdb");
    EXPECT_TRUE(LogContiene({"error PreparaDBServer"}));
}

} // namespace
} // namespace velkor
