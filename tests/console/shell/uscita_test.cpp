#include "tests/console/shell/shell_prova.h"

#include "common/errore.h"
#include "console/base/stato_console.h"
#include "console/base/code_testi_console.h"
#include "console/events/stampa_eventi.h"

#include <QFile>

namespace velkor::prova {
namespace {

class UscitaTest : public ShellProva {};

TEST_F(UscitaTest, SoloLinkSerialiFinisceSubitoDopoIlLogout)
{
    m_link = {{"LIR", true, true}, {"SCH", true, true}};
    ConfermaUscita();
    EXPECT_EQ(m_chiamate, (QStringList{"LogoutOperatore", "FineProgramma"}));
    EXPECT_EQ(gUscitaRichiesta, 0);
    EXPECT_TRUE(ProgrammaTerminato());
    // Once ended, never again.
    TerminaProgramma();
    EXPECT_EQ(Conta("FineProgramma"), 1);
}

// A signal runs the confirmed exit without the window and says so in the log.
TEST_F(UscitaTest, UnSegnaleEsceSenzaConfermaEAnnotaIlSegnale)
{
    m_link = {{"LIR", true, true}};
    UscitaPerSegnale(15);
    EXPECT_EQ(m_chiamate, (QStringList{"LogoutOperatore", "FineProgramma"}));
    EXPECT_TRUE(LogContiene({"exit on signal 15"})) << RigheLog().join('\n').toStdString();
    // A later signal is logged and changes nothing.
    UscitaPerSegnale(2);
    EXPECT_EQ(Conta("FineProgramma"), 1);
    EXPECT_TRUE(LogContiene({"exit on signal 2"}));
}

// The display lost: the exit runs there and then, the operator's logout
// among it, says so in the log and ends the process itself with a status of
// its own: not 0, not a signal, and no static destructor after it.
TEST_F(UscitaTest, SenzaSchermoLUscitaFinisceIlProcessoConUnEsitoProprio)
{
    m_link = {{"LIR", true, true}};
    Servizi().LogoutOperatore = [] { LogErrore(0, 0, 0, QStringLiteral("logout")); };
    EXPECT_EXIT(UscitaPerSchermoPerso(QStringLiteral("prova")), ::testing::ExitedWithCode(kEsitoSchermoPerso), "");
    const QStringList righe = RigheLog();
    ASSERT_EQ(righe.size(), 2) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe[0].endsWith("display lost (prova): the console ends"));
    EXPECT_TRUE(righe[1].endsWith("logout"));
    // This process goes on: the exit ran in the child alone.
    EXPECT_FALSE(ProgrammaTerminato());
    EXPECT_FALSE(gSchermoPerso);
}

// The display goes while an exit is already under way (the desktop's logout
// sends the signal, then its X server goes; the loss is found in the
// operator's logout, which shows the login): what the console holds for
// later is still delivered before the process ends, the event line destination
// 1 cannot take kept on disk for the next start.
TEST_F(UscitaTest, SenzaSchermoDuranteLUscitaLeRigheInCodaRestanoSuDisco)
{
    m_link = {{"LIR", true, true}};
    const QString cartella = std::exchange(gPathApp, m_dir.path() + QLatin1Char('/'));
    Servizi().LogoutOperatore = [] { UscitaPerSchermoPerso(QStringLiteral("during the logout")); };
    const QString riga = QStringLiteral("una riga di stampa");
    AccodaStampa(riga);
    EXPECT_EXIT(UscitaPerSegnale(15), ::testing::ExitedWithCode(kEsitoSchermoPerso), "");
    gPathApp = cartella;
    while (gCodaStampa.Conta() > 0)
        gCodaStampa.Preleva();
    QFile file(Percorso(kFileStampaInAttesa));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the queued line was lost with the display\n"
                                                << RigheLog().join('\n').toStdString();
    EXPECT_EQ(QString::fromUtf8(file.readAll()).trimmed(), riga);
}

// With a network link the exit waits for the links; a second signal, or a
// signal during an exit the operator confirmed, ends the program at once.
TEST_F(UscitaTest, UnSecondoSegnaleDuranteLAttesaTerminaSubito)
{
    gHaLinkRete = -1;
    m_retePronta = false;
    m_link = {{"LIR", true, true}};
    UscitaPerSegnale(1);
    EXPECT_EQ(gUscitaRichiesta, -1);
    EXPECT_EQ(m_chiamate, (QStringList{"UscitaRete"}));
    Ticks(3);
    EXPECT_EQ(Conta("FineProgramma"), 0);
    UscitaPerSegnale(2);
    EXPECT_EQ(m_chiamate, (QStringList{"UscitaRete", "LogoutOperatore", "FineProgramma"}));
    EXPECT_TRUE(ProgrammaTerminato());

    ResetUscita();
    m_chiamate.clear();
    ConfermaUscita();
    UscitaPerSegnale(15);
    EXPECT_EQ(m_chiamate, (QStringList{"UscitaRete", "LogoutOperatore", "FineProgramma"}));
}

TEST_F(UscitaTest, ConLinkDiReteAspettaCheILinkSerialiSiFermino)
{
    gHaLinkRete = -1;
    m_link = {{"LIR", true, true}, {"TCP", true, false}, {"PAD", true, true}};
    ConfermaUscita();
    EXPECT_EQ(gUscitaRichiesta, -1);
    EXPECT_EQ(m_chiamate, (QStringList{"UscitaRete"}));

    Ticks(5);
    EXPECT_EQ(Conta("FineProgramma"), 0);
    // The link ticks clear their own flags; the TCP link never holds the exit.
    Link(1).attivo = false;
    Tick();
    EXPECT_EQ(Conta("FineProgramma"), 0);
    Link(3).attivo = false;
    Tick();
    EXPECT_EQ(Conta("FineProgramma"), 1);
    EXPECT_EQ(Conta("LogoutOperatore"), 1);
    EXPECT_EQ(Contatori().tickAttesaUscita, 7);
}

TEST_F(UscitaTest, UnaReteCheNonEMaiProntaFinisceAlCentocinquantunesimoTick)
{
    gHaLinkRete = -1;
    m_retePronta = false;
    ConfermaUscita();
    Ticks(150);
    EXPECT_EQ(Conta("FineProgramma"), 0);
    // The rest of the tick keeps running while the exit waits.
    EXPECT_EQ(Conta("AggiornaPanelOra"), 7);
    Tick();
    EXPECT_EQ(Conta("FineProgramma"), 1);
}

// A link whose flag is set but whose tick does not run (relay and command
// links, links without devices, a table full of links that never opened)
// could never clear its flag: it holds nothing, and the exit ends at the
// first main tick. A link whose flag stays set while its tick runs still
// holds it up to the limit.
TEST_F(UscitaTest, UnLinkConFlagAttivoMaSenzaTickNonTrattieneLUscita)
{
    gVideoAttivo = -1;
    m_link = {{"DIR", true, false, false}, {"REL", true, false, false}, {"CMD", true, false, false}};
    for (int i = 0; i < 40; ++i)
        m_link.push_back({"LIR", true, false, false});
    ConfermaUscita();
    EXPECT_EQ(m_chiamate, (QStringList{"ChiudiVideo"}));
    Tick();
    EXPECT_EQ(Conta("FineProgramma"), 1);

    ResetUscita();
    ResetTickPrincipale();
    m_chiamate.clear();
    m_link = {{"DIR", true, false, true}, {"REL", true, false, false}};
    ConfermaUscita();
    Ticks(150);
    EXPECT_EQ(Conta("FineProgramma"), 0);
    Tick();
    EXPECT_EQ(Conta("FineProgramma"), 1);
}

TEST_F(UscitaTest, QualiTipiDiLinkTrattengonoLUscita)
{
    for (const char* tipo : {"BRK", "OBX", "TLC", "TCP", "TTV", "TBK", "TOB", "TBS", "TER", "MON", "tcp", "Mon"}) {
        m_link = {{tipo, true, true}};
        EXPECT_TRUE(ProntoPerUscire()) << tipo;
    }
    for (const char* tipo : {"LIR", "SCH", "PAD", "DIR", "TVL", "REL", "CMD", "lir"}) {
        m_link = {{tipo, true, true}};
        EXPECT_FALSE(ProntoPerUscire()) << tipo;
        Link(1).attivo = false;
        EXPECT_TRUE(ProntoPerUscire()) << tipo;
    }
}

TEST_F(UscitaTest, UnLinkCheNonSiPuoVerificareNonEPronto)
{
    m_link = {{"LIR", false, true}};
    Servizi().AttivoCollegamento = [](qint16) -> bool { throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("link")); };
    EXPECT_FALSE(ProntoPerUscire());
}

TEST_F(UscitaTest, ComponentiInterrogatiInOrdineSoloSeEsistonoEFinoAlPrimoNonPronto)
{
    QStringList chiesti;
    bool orbexPronto = true;
    Servizi().TaveloProntoPerUscire = [&] { chiesti << "Tavelo"; return true; };
    Servizi().OrbexProntoPerUscire = [&] { chiesti << "Orbex"; return orbexPronto; };
    Servizi().BriskoProntoPerUscire = [&] { chiesti << "Brisko"; return true; };
    Servizi().DirettoProntoPerUscire = [&] { chiesti << "Diretto"; return true; };
    gHaLinkTavelo = gHaLinkOrbex = gHaLinkDiretto = -1;
    EXPECT_TRUE(ProntoPerUscire());
    EXPECT_EQ(chiesti, (QStringList{"Tavelo", "Orbex", "Diretto"}));

    chiesti.clear();
    orbexPronto = false;
    EXPECT_FALSE(ProntoPerUscire());
    EXPECT_EQ(chiesti, (QStringList{"Tavelo", "Orbex"}));

    // The network answers first; not ready, nobody else is asked.
    chiesti.clear();
    gHaLinkRete = -1;
    m_retePronta = false;
    EXPECT_FALSE(ProntoPerUscire());
    EXPECT_TRUE(chiesti.isEmpty());
}

} // namespace
} // namespace velkor::prova
