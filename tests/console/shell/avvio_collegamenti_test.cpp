// The console started on an application folder with one receiver link whose
// COM port is a pseudo-terminal named in porte.ini.
#include "tests/console/links/collegamenti_prova.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "console/shell/avvio.h"
#include "console/shell/servizi_esterni.h"
#include "console/links/trama_seriale.h"
#include "console/events/db_eventi.h"
#include "console/installation/archivio_periferiche.h"
#include "tests/support/links_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QElapsedTimer>
#include <QTest>

namespace velkor::prova {
namespace {

// The fixture only prepares the folder; each test calls AvviaConsole itself, so it can still alter
// the tables first, as the second one does with the link's type.
class AvvioCollegamentiTest : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        ASSERT_TRUE(m_pty.Valido());
        // A flag stands in for ending the program, so a start that gives up shows as m_finito and
        // the test process keeps running.
        Servizi().FineProgramma = [this] { m_finito = true; };
        PreparaCartella();
    }

    void TearDown() override
    {
        CollegamentiProva::TearDown();
        ResetAvvio();
        ResetDBEventi();
        ResetServiziEsterni();
        TestiLingua::Istanza().Reset();
    }

    void PreparaCartella()
    {
        const QString cartella = m_dir.path();
        PreparaLinks(cartella);
        AggiungiRiga(cartella, "CfgWKS", {{"IdWKS", 100}, {"TipoWKS", 0}, {"Descrizione", "Centrale operativa"}});
        AggiungiRiga(cartella, "Config",
                     {{"Tipo", "LIR"}, {"IDSeriale", 1}, {"Porta", 3}, {"Baude", "9600"}, {"Parita", "N"},
                      {"DataBit", "8"}, {"StopBit", "1"}, {"Descrizione", "Ricevitore"}});
        // The rows meet by number: idseriale 1 is the IDSeriale of the Config row, codperiferica
        // 12 is the panel saved below, and idscheda 2 comes back in the tests as slot 2 and poll
        // address 2.
        AggiungiRiga(cartella, "Controls", {{"ServId", 1}, {"codperiferica", 12}, {"idseriale", 1}, {"idscheda", 2}});
        // The key 3 is the Porta of the Config row; change one and the link no longer finds the
        // pseudo-terminal.
        ScriviFile("porte.ini", "3=" + m_pty.PercorsoSlave().toLocal8Bit() + "\n");

        CreaDatabaseDaSchema(cartella, "cfg.MDB");
        Database cfg = Database::Apri(cartella, "cfg.MDB");
        // Parameter 1 alone is not zero: its 120 is what the first test expects as the interval of
        // the link's tick timer.
        for (int id = 1; id <= 20; ++id)
            cfg.Execute("INSERT INTO Parametri (id, valore) VALUES (?, ?)", {id, id == 1 ? 120 : 0});
        cfg.Chiudi();
        CreaDatabaseEventi(cartella, "evtres.mdb");

        gPostazione.ServId = 1;
        auto rec = Periferica(12, 1, {1}, "0305");
        SavePeriferica(*rec);
        ResetCollegamenti();
    }

    Pty m_pty;
    bool m_finito = false;
};

TEST_F(AvvioCollegamentiTest, LaConsoleApreLaPortaELegaIlLinkAlTick)
{
    AvviaConsole();
    EXPECT_FALSE(m_finito);

    ASSERT_EQ(gNumCollegamenti(), 1);
    EXPECT_TRUE(PortaCollegamentoAperta(1));
    EXPECT_EQ(FrmComm::Istanza().Comunicazione(1)->Dispositivo(), m_pty.PercorsoSlave());
    EXPECT_TRUE(gStatoCollegamenti[1].Attivo);
    EXPECT_EQ(ImmagineCorrenteLink(1), ImmagineLink::LIR);

    // The panel of table Controls is bound to slot 2 and polled there.
    ASSERT_EQ(gNumKeys, 1);
    EXPECT_EQ(gCollegamenti[1].Schedini[2].KeySettore[1], 1);
    const StatoCollegamento& stato = gStatoCollegamenti[1];
    ASSERT_EQ(stato.NumDispositivi, 1);
    EXPECT_EQ(stato.Dispositivi[1].Indirizzo, 2);
    // The panel's "0305" becomes four characters with the codes 0, 3, 0 and 5, not the digits' own
    // codes. They are joined one by one because a plain literal would end at the first zero.
    EXPECT_EQ(stato.Dispositivi[1].TestoPoll, QString(QChar(0)) + QChar(3) + QChar(0) + QChar(5));

    Timer* timer = FrmComm::Istanza().TimerTick(1);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 120);
    EXPECT_TRUE(timer->Attivo());
    for (const QString& riga : RigheLog()) {
        EXPECT_FALSE(riga.contains("COM")) << riga.toStdString();
        EXPECT_FALSE(riga.contains("Multi") || riga.contains("Enquire") || riga.contains("Key") || riga.contains("Controls"))
            << riga.toStdString();
    }

    // A tick of the link reads the line through the receiver step.
    timer->SetInterval(0);
    // This step only reads the line, so the test checks that the timer's tick reaches the link's
    // step, not what a receiver does with the frame.
    PassiLink().TickOSP = [](qint16 i) { LeggiTramaSeriale(i, true); };
    // The literal is split because a hex escape takes in every hex digit after it: "\xFE02" would
    // be one character out of range. The frame is four bytes: 254, '0', '2', 255.
    ASSERT_TRUE(m_pty.Scrivi(QByteArray("\xFE" "02" "\xFF", 4)));
    QElapsedTimer tempo;
    tempo.start();
    // The bytes may not be there at the first tick, so ticks go on until the frame is complete;
    // after 30 seconds the check below fails instead of the test hanging.
    while (!gStatoCollegamenti[1].TramaPronta && tempo.elapsed() < 30000) {
        timer->Tick();
        QTest::qWait(2);
    }
    EXPECT_TRUE(gStatoCollegamenti[1].TramaPronta);
    EXPECT_EQ(gStatoCollegamenti[1].tramaRicevuta, QString::fromLatin1("\xFE" "02" "\xFF", 4));
}

// A field-card link: the card bound in table Controls before the restart is
// polled after it.
TEST_F(AvvioCollegamentiTest, UnaSchedaLegataPrimaDelRiavvioVieneInterrogata)
{
    {
        // The inner block ends this connection's life before the console starts on the same file.
        // Config holds a single row, so the UPDATE needs no WHERE.
        Database links = Database::Apri(m_dir.path(), kFileLinks);
        links.Execute("UPDATE Config SET Tipo = 'SCH'");
    }
    AvviaConsole();
    ASSERT_EQ(gNumCollegamenti(), 1);
    ASSERT_EQ(gNumKeys, 1);
    EXPECT_EQ(gCollegamenti[1].Schedini[2].KeySettore[1], 1);
    ASSERT_EQ(gStatoCollegamenti[1].NumDispositivi, 1);
    EXPECT_EQ(gStatoCollegamenti[1].Dispositivi[1].Indirizzo, 2);
    ASSERT_TRUE(gStatoCollegamenti[1].Attivo);

    FrmComm::Istanza().TimerTick(1)->SetInterval(0);
    // The step is called directly, without the timer, and has to put the poll for address 2 on the
    // line, where the test's end of the pseudo-terminal reads it.
    for (int t = 0; t < 3; ++t)
        PassiLink().TickSchede(1);
    EXPECT_EQ(m_pty.Leggi(5, 2000), SimulatoreSchede::Controllo(2, '?'));
}

} // namespace
} // namespace velkor::prova
