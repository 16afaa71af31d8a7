/*
 * Starts the main window on a data folder with a relay-card link and follows the cards from their
 * database table to the menu entries and the windows those open. Carica reads the table, calls the
 * simulated I/O boards and decides which entries show, so a test that needs cards writes their
 * rows first. Relay and board state is global, which is why the fixture clears it before and after
 * each test.
 */
#include "tests/console/shell/shell_prova.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/devices/relay.h"
#include "console/devices/schede_io.h"
#include "console/devices/windows/frmlrelay.h"
#include "console/events/stack_finestre.h"
#include "console/maps/windows/frmpannellorelay.h"
#include "console/shell/windows/frmbase.h"
#include "tests/support/links_prova.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QFile>

namespace velkor::prova {
namespace {

// The console started on a folder whose link table holds a relay-card link.
class FrmbaseRelayTest : public ShellProva {
protected:
    void SetUp() override
    {
        ShellProva::SetUp();
        ResetRelay();
        // The reset returns the simulated boards, kept here so that a test can read the calls
        // start-up made on them.
        m_io = &AzzeraSchedeIO();
        PreparaLinks(Percorso(QString()));
        AggiungiRiga(Percorso(QString()), "Config",
                     {{"Tipo", "REL"}, {"IDSeriale", 1}, {"Porta", 0}, {"Baude", "9600"}, {"Parita", "N"},
                      {"DataBit", "8"}, {"StopBit", "1"}, {"Descrizione", "Relay"}});
    }
    void TearDown() override
    {
        ResetRelay();
        AzzeraSchedeIO();
        ShellProva::TearDown();
    }

    SchedeIOSimulate* m_io = nullptr;
};

TEST_F(FrmbaseRelayTest, ConUnaSchedaLeVociRelaySiVedono)
{
    CreaDatabaseDaSchema(m_dir.path(), kFileRelay);
    Database::Apri(m_dir.path(), kFileRelay)
        .Execute("INSERT INTO Fenlo (idfenlo, Tipo, AddrLed, Irq, Card_Index) VALUES (1, 1, '&H300', 5, 0)");
    frmbase f;
    f.Carica();
    EXPECT_EQ(gNumSchedeRelay, 1);
    EXPECT_TRUE(f.relaymnu->isVisible());
    EXPECT_TRUE(f.LedMnu->isVisible());
    // Index, address and interrupt come from the card row: the text &H300 is hexadecimal, 3 x 256
    // = 768.
    EXPECT_EQ(m_io->Chiamate().first(), "W_7124_Initial(0,768,5)");
    // The point list opens over the disabled main window.
    f.relaymnu->trigger();
    ASSERT_NE(FrmLRelay::Esistente(), nullptr);
    EXPECT_FALSE(f.isEnabled());
    FrmLRelay::Esistente()->close();
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(FrmbaseRelayTest, LedMnuApreIlPannelloConIPuntiAbilitati)
{
    CreaDatabaseDaSchema(m_dir.path(), kFileRelay);
    Database db = Database::Apri(m_dir.path(), kFileRelay);
    db.Execute("INSERT INTO Fenlo (idfenlo, Tipo, AddrLed, Irq, Card_Index) VALUES (3, 1, '&H300', 5, 0)");
    // Two points with a gap between their numbers: the panel fills label slots 1 and 2 without a
    // hole, while the texts keep the real numbers, 001 and 005. Slot 0 holds neither, so two
    // points make a size of 3.
    for (int punto : {1, 5})
        db.Execute("INSERT INTO Relays (IdFenlo, NumRelay, abilitato, TLed, SLed, BLed, FLed, DisAuto, Descrizione) "
                   "VALUES (3, ?, -1, 0, 10, 0, -1, 0, 'Uscita')",
                   {punto});
    frmbase f;
    f.Carica();
    // On the screen, so that the stack gives it back the focus when the panel closes.
    f.show();
    const qint16 profondita = gProfonditaStack;
    f.LedMnu->trigger();
    FrmPannelloRelay* pannello = FrmPannelloRelay::Aperto();
    ASSERT_NE(pannello, nullptr);
    ASSERT_EQ(pannello->Etichette.size(), 3u);
    EXPECT_EQ(pannello->Etichette[1]->text(), "03-001");
    EXPECT_EQ(pannello->Etichette[2]->text(), "03-005");
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraPannelloRelay);
    pannello->close();
    // No event loop runs here, so the panel's delayed deletion is carried out by hand before the
    // stack depth is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gProfonditaStack, profondita);
}

TEST_F(FrmbaseRelayTest, SenzaRelayMdbIlFileSiCreaELeVociRestanoNascoste)
{
    frmbase f;
    f.Carica();
    EXPECT_EQ(gNumSchedeRelay, 0);
    EXPECT_FALSE(f.relaymnu->isVisible());
    EXPECT_FALSE(f.LedMnu->isVisible());
    EXPECT_TRUE(QFile::exists(Percorso(kFileRelay)));
    // Of the relay cards the start-up logs the creation and nothing else (the
    // folder lacks the other databases, whose absence is logged apart).
    QStringList log = RigheLog().filter("relay", Qt::CaseInsensitive);
    // The lists are joined without removing duplicates: a line matching two filters would count
    // twice.
    log += RigheLog().filter("Fenlo");
    log += RigheLog().filter("I/O card");
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].endsWith("Relay.MDB created"));
}

} // namespace
} // namespace velkor::prova
