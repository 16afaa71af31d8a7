/*
 * Checks how panels are bound to link slots and how those bindings travel between the database
 * tables and gCollegamenti. The tests build links in memory with NuovoLink and place rows in
 * Controls, Terminals or Schedini, then call one load or save routine and compare the slots, the
 * rows or the log. The expected results rest on link numbers following creation order from 1. A
 * failing operation is expected to leave a log line with its own text, and the stored rows as they
 * were.
 */
#include "tests/console/links/collegamenti_prova.h"

#include "common/platform/database.h"
#include "console/links/abbinamenti_links.h"
#include "tests/support/links_prova.h"

namespace velkor::prova {
namespace {

// Every test gets a links database in gPathApp, so rows written by one helper can be read back by
// the other through the same path.
class AbbinamentiTest : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        PreparaLinks(gPathApp);
    }

    // Writes a Controls row directly, without going through SaveControlsLinks, so the load test
    // does not depend on the save code and can also hold bindings that point nowhere.
    static void Controllo(qint16 ServId, qint16 cod, qint16 idseriale, qint16 idscheda)
    {
        AggiungiRiga(gPathApp, "Controls", {{"ServId", ServId}, {"codperiferica", cod}, {"idseriale", idseriale}, {"idscheda", idscheda}});
    }

    static QStringList Righe(const QString& sql) { return RigheLinks(gPathApp, sql); }
};

TEST_F(AbbinamentiTest, LoadControlsLegaSoloTipiESlotCheEsistono)
{
    // Creation order fixes the link numbers used in the rows below: LIR is 1, SCH 2, TER 3, MON 4,
    // TBS 5 and OBX 6, each with slots 1 to 3.
    for (const QString& tipo : {TipoLink::LIR, TipoLink::SCH, TipoLink::TER, TipoLink::MON, TipoLink::TBS, TipoLink::OBX})
        NuovoLink(tipo, 3);
    Controllo(1, 10, 1, 2);
    Controllo(1, 11, 2, 2); // SCH: its cards are bound as on a LIR link
    Controllo(1, 12, 3, 2); // TER
    Controllo(1, 13, 4, 2); // MON
    Controllo(1, 14, 5, 2); // TBS
    Controllo(1, 15, 1, 9); // no slot 9
    Controllo(1, 16, 0, 1); // not bound
    Controllo(1, 17, 7, 1); // no link 7
    // Panel 18 of server 2 takes slot 1 of link 6 first. The row for panel 19 comes later and
    // replaces both the panel code and the server number.
    Controllo(2, 18, 6, 1);
    Controllo(1, 19, 6, 1); // the same slot again: this one stays

    LoadControlsCfgSeriale();
    EXPECT_EQ(gCollegamenti[1].Schedini[2].CodPeriferica, 10);
    EXPECT_EQ(gCollegamenti[2].Schedini[2].CodPeriferica, 11);
    // Slot 2 exists on links 3 to 5, so it is the link type that keeps these rows from binding.
    for (int l = 3; l <= 5; ++l)
        EXPECT_EQ(gCollegamenti[l].Schedini[2].CodPeriferica, 0) << l;
    EXPECT_EQ(gCollegamenti[1].Schedini[1].CodPeriferica, 0);
    EXPECT_EQ(gCollegamenti[6].Schedini[1].CodPeriferica, 19);
    EXPECT_EQ(gCollegamenti[6].Schedini[1].ServId, 1);
    // The panel bound to a slot its link does not have is not silently
    // left unsupervised: one line names the link, the address and the panel.
    const QStringList log = RigheLog();
    // One line for ten rows: the unbound row, the one with an unknown link and those on types
    // without bound panels are passed over without a log entry.
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].contains("link 1")) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains("address 9")) << log[0].toStdString();
    // The panel is written as server and code padded with zeros: server 1 and panel 15 give
    // 01-015.
    EXPECT_TRUE(log[0].contains("01-015")) << log[0].toStdString();
}

// Bindings are keyed by server and panel code. Saving a known pair updates its row, while a new
// pair adds one.
TEST_F(AbbinamentiTest, SaveControlsLinksAggiungeAggiornaEScioglie)
{
    const qint16 lir = NuovoLink(TipoLink::LIR, 3);
    NuovoLink(TipoLink::PAD, 1);
    // Identifiers that differ from the positions show which of the two is stored: link 1, slot 3
    // must be saved as 40 and 23, not as 1 and 3.
    gCollegamenti[lir].IDseriale = 40;
    gCollegamenti[lir].Schedini[3].IdScheda = 23;

    SaveControlsLinks(1, 5, lir, 3);
    EXPECT_EQ(Righe("SELECT ServId, codperiferica, idseriale, idscheda FROM Controls"), QStringList{"1,5,40,23"});
    SaveControlsLinks(2, 5, 2, 1); // another server: its own row
    // Link 0 and slot 0 undo the binding. The row stays with zeros in both columns, the form the
    // load reads as not bound.
    SaveControlsLinks(1, 5, 0, 0);
    EXPECT_EQ(Righe("SELECT ServId, codperiferica, idseriale, idscheda FROM Controls ORDER BY ServId"),
              (QStringList{"1,5,0,0", "2,5,2,1"}));
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(AbbinamentiTest, ListeDeiTerminaliSoloDalPrimoLinkTER)
{
    const qint16 ter = NuovoLink(TipoLink::TER, 0);
    const qint16 ter2 = NuovoLink(TipoLink::TER, 0);
    // Both TER links get a slot with the same IdScheda, so the rows for 102 would fit either one
    // and just the link order decides.
    for (qint16 l : {ter, ter2}) {
        Schedino s;
        s.IdScheda = 102;
        gCollegamenti[l].Schedini.Aggiungi(s);
    }
    // Panel 5 becomes entry 1 and panel 6 entry 2 of the total list. The rows below come in
    // another order, so IndicePeriferica must be looked up by code: 2 for panel 6, 1 for panel 5.
    NuovaVoceListaTotale() = *Periferica(5, 0);
    NuovaVoceListaTotale() = *Periferica(6, 0);
    for (int cod : {6, 7, 5})
        AggiungiRiga(gPathApp, "Terminals", {{"ServId", 1}, {"codperiferica", cod}, {"idscheda", 102}});
    AggiungiRiga(gPathApp, "Terminals", {{"ServId", 1}, {"codperiferica", 5}, {"idscheda", 103}});

    LoadTerminalControls();
    const Schedino& slot = gCollegamenti[ter].Schedini[1];
    // The three rows for card 102 each give an entry, the unknown panel 7 included. The row for
    // card 103 matches no slot and adds none.
    ASSERT_EQ(slot.NumCentrali(), 3);
    EXPECT_EQ(slot.ListaCentrali[1].codperiferica, 6);
    EXPECT_EQ(slot.ListaCentrali[1].IndicePeriferica, 2);
    EXPECT_FALSE(slot.ListaCentrali[1].Sottoscritta);
    // A panel this console does not know: an all-zero entry.
    EXPECT_EQ(slot.ListaCentrali[2].codperiferica, 0);
    EXPECT_EQ(slot.ListaCentrali[2].ServId, 0);
    EXPECT_EQ(slot.ListaCentrali[2].IndicePeriferica, 0);
    EXPECT_EQ(slot.ListaCentrali[3].IndicePeriferica, 1);
    EXPECT_EQ(gCollegamenti[ter2].Schedini[1].NumCentrali(), 0);

    // The save drops the zero entry and the ones marked removed.
    gCollegamenti[ter].Schedini[1].ListaCentrali[3].codperiferica = -1;
    // The query reads the whole table, so it also shows that the old row for card 103 is gone: the
    // save replaces the former contents instead of adding to them.
    SaveTerminalsLinks(ter);
    EXPECT_EQ(Righe("SELECT ServId, codperiferica, idscheda FROM Terminals"), QStringList{"1,6,102"});
}

TEST_F(AbbinamentiTest, SaveTerminalsLinksCheFallisceLasciaLaTabellaComEra)
{
    const qint16 ter = NuovoLink(TipoLink::TER, 1);
    gCollegamenti[ter].Schedini[1].ListaCentrali.Aggiungi(VoceListaTerminale{4, 1, 1, false});
    {
        // A table that cannot take the rows: no idscheda column.
        Database db = Database::Apri(gPathApp, kFileLinks);
        // Rebuilding the table without idscheda makes the save fail on the new rows. The old row
        // for panel 9 must survive, so nothing removed before the failure may stay removed.
        db.Execute("DROP TABLE Terminals");
        db.Execute("CREATE TABLE Terminals (ServId INTEGER, codperiferica INTEGER)");
        db.Execute("INSERT INTO Terminals VALUES (1, 9)");
    }
    SaveTerminalsLinks(ter);
    EXPECT_TRUE(LogContiene({"3265", "Error saving terminals links"}));
    EXPECT_EQ(Righe("SELECT ServId, codperiferica FROM Terminals"), QStringList{"1,9"});
}

TEST_F(AbbinamentiTest, FiltroEventiNellaRigaDelloSlot)
{
    AggiungiRiga(gPathApp, "Schedini", {{"IDseriale", 3}, {"IDscheda", 102}, {"FiltroEventi", "1"}});
    Schedino s;
    s.IDseriale = 3;
    s.IdScheda = 102;
    s.FiltroEventi = "1101";
    SaveFiltroEventi(s);
    EXPECT_EQ(Righe("SELECT FiltroEventi FROM Schedini"), QStringList{"1101"});
    EXPECT_TRUE(RigheLog().isEmpty());

    // No row has card 103. The save reports this and does not insert a row, and the filter of card
    // 102 keeps its value.
    s.IdScheda = 103;
    SaveFiltroEventi(s);
    EXPECT_TRUE(LogContiene({"Error SaveFiltroEventi"}));
    EXPECT_EQ(Righe("SELECT FiltroEventi FROM Schedini"), QStringList{"1101"});
}

TEST_F(AbbinamentiTest, SenzaDatabaseOgniOperazioneRegistraIlSuoTesto)
{
    // The file is removed after the fixture has prepared it. The link is still created, since it
    // lives in memory, and each of the four calls must then log error 3024 with its own text.
    QFile::remove(Percorso(kFileLinks));
    NuovoLink(TipoLink::TER, 1);
    LoadControlsCfgSeriale();
    LoadTerminalControls();
    SaveControlsLinks(1, 1, 0, 0);
    SaveTerminalsLinks(1);
    for (const char* testo : {"errore LoadControlsCfgSeriale", "errore LoadTerminalControls", "Error saving controls links",
                              "Error saving terminals links"})
        EXPECT_TRUE(LogContiene({"3024", testo})) << testo;
}

} // namespace
} // namespace velkor::prova
