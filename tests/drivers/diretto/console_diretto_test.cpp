// The console started on an application folder with one DIR link, the real
// keypad-bus driver and event interpreter created by class name, and the
// panel played on a line counted in engine steps: the texts of a status
// message are taken by the link's tick, and a command frame the console
// routes to the link reaches the panel as a key frame after the greeting and
// is acknowledged.
#include "tests/console/links/collegamenti_prova.h"
#include "tests/console/links/cartella_un_link.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "console/events/db_eventi.h"
#include "console/installation/archivio_periferiche.h"
#include "console/links/instrada_frame.h"
#include "console/shell/avvio.h"
#include "console/shell/servizi_esterni.h"
#include "drivers/diretto/diretto.h"
#include "drivers/diretto/gestione_diretto.h"
#include "drivers/eventi/interpreta.h"
#include "drivers/eventi/regole_eventi.h"
#include "tests/support/links_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_diretto.h"

namespace velkor::prova {
namespace {

class ConsoleDirettoProva : public CollegamentiProva {
protected:
    static constexpr qint16 kCodPer = 5;

    void SetUp() override
    {
        CollegamentiProva::SetUp();
        RilasciaDiretto();
        RilasciaEventi();
        ASSERT_TRUE(m_pty.Valido());
        Servizi().FineProgramma = [this] { m_finito = true; };
        PreparaCartellaUnLink(m_dir.path(), QStringLiteral("DIR"), 3, m_pty.PercorsoSlave(), kCodPer);
        SavePeriferica(*Periferica(kCodPer, 0));
        ResetCollegamenti();
        RegistraComponenteDiretto();
        RegistraComponenteEventi();
    }

    void TearDown() override
    {
        CollegamentiProva::TearDown();
        RilasciaDiretto();
        RilasciaEventi();
        RegistroComponenti::Rimuovi(kClasseEventi);
        ResetAvvio();
        ResetDBEventi();
        ResetServiziEsterni();
        TestiLingua::Istanza().Reset();
    }

    Pty m_pty;
    bool m_finito = false;
};

TEST_F(ConsoleDirettoProva, MessaggioEComandoDellaConsole)
{
    AvviaConsole();
    ASSERT_FALSE(m_finito);
    ASSERT_EQ(gNumCollegamenti(), 1);
    EXPECT_EQ(ImmagineCorrenteLink(1), ImmagineLink::DIR);
    IDirettoComunica* driver = DriverDiretto();
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(driver->IdxDiretto(), 1);
    // The panel on a line counted in steps in place of the pseudo-terminal.
    Diretto().Elementi.Elemento(1)->Tick.SetInterval(0);
    auto simulatore = std::make_unique<SimulatoreDiretto>();
    SimulatoreDiretto& pannello = *simulatore;
    pannello.Apri();
    SetLineaDiretto(1, std::move(simulatore));

    // Partition 1 idle: the interpreter's texts wait until the link's tick
    // takes them into the console (the console program's test follows them
    // into the event table).
    pannello.InviaStato(1, 0, 0x08);
    for (int i = 0; i < 10; ++i)
        TickPortaDiretto(1);
    EXPECT_GT(Interprete().CodaEventi.Conta(), 0);
    Timer* tick = FrmComm::Istanza().TimerTick(1);
    ASSERT_NE(tick, nullptr);
    tick->SetInterval(0);
    tick->Tick();
    EXPECT_EQ(Interprete().CodaEventi.Conta(), 0);

    // A command frame routed to the link: the greeting goes first, then the
    // keys of the command, each acknowledged by the panel.
    InstradaFrame(1, QStringLiteral("\x02\x01") + QChar(0) + QChar(1) + QChar(2) + QChar(3) + QChar(4) + QChar(12)
                         + QChar(3));
    for (int i = 0; i < 5000 && pannello.Trame().size() < 2; ++i)
        TickPortaDiretto(1);
    for (int i = 0; i < 10 && Diretto().Porta(1)->StatoComando != 1; ++i)
        TickPortaDiretto(1);
    ASSERT_EQ(pannello.Trame().size(), 2);
    EXPECT_EQ(pannello.Trame()[0], QByteArray("\xD0\x02\x0A\x24", 4));
    EXPECT_EQ(pannello.Trame()[1].mid(1, 6), QByteArray("\x06\x01\x02\x03\x04\x0C", 6));
    EXPECT_EQ(Diretto().Porta(1)->SpeditoDopo[0], 2);
    EXPECT_EQ(Diretto().Porta(1)->StatoComando, 1);
}

} // namespace
} // namespace velkor::prova
