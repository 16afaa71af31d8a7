// The console started on an application folder with one OBX link whose COM
// port is a pseudo-terminal, the real panel-bus driver created by class name
// and a simulated Orbex panel on the far end: a command queued by the console
// for the panel goes out through the command timer and the driver's Comanda
// and reaches the panel in its next data request.
#include "tests/console/links/collegamenti_prova.h"
#include "tests/console/links/cartella_un_link.h"

#include "common/platform/database.h"
#include "common/platform/porta_seriale.h"
#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "console/base/interfaccia.h"
#include "console/events/coda_comandi.h"
#include "console/events/db_eventi.h"
#include "console/events/stato_eventi.h"
#include "console/installation/archivio_periferiche.h"
#include "console/network/connessi.h"
#include "console/shell/avvio.h"
#include "console/shell/servizi_esterni.h"
#include "drivers/orbex/gestione_orbex.h"
#include "drivers/orbex/registra_orbex.h"
#include "tests/support/links_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_orbex.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace velkor::prova {
namespace {

class ComandiConsoleOrbexTest : public CollegamentiProva {
protected:
    static constexpr qint16 kCodPer = 12;

    void SetUp() override
    {
        CollegamentiProva::SetUp();
        ASSERT_TRUE(m_pty.Valido());
        Servizi().FineProgramma = [this] { m_finito = true; };
        PreparaCartellaUnLink(m_dir.path(), QStringLiteral("OBX"), 3, m_pty.PercorsoSlave(), kCodPer);
        SavePeriferica(*Periferica(kCodPer, 8, {1}));
        ResetCollegamenti();
        RegistraComponenteOrbex();
    }

    void TearDown() override
    {
        CollegamentiProva::TearDown();
        RilasciaOrbex();
        ResetAvvio();
        ResetDBEventi();
        ResetServiziEsterni();
        TestiLingua::Istanza().Reset();
    }

    // Ticks the driver's port and the panel until `fatto` holds.
    bool Servi(qint16 porta, const std::function<bool()>& fatto)
    {
        QDeadlineTimer scadenza(20000);
        while (!fatto() && !scadenza.hasExpired()) {
            TimerOrbex(porta);
            m_pannello.Passo();
            QThread::usleep(500);
        }
        return fatto();
    }

    Pty m_pty;
    SimulatoreOrbex m_pannello {m_pty};
    bool m_finito = false;
};

TEST_F(ComandiConsoleOrbexTest, UnaEsclusioneInCodaArrivaAllaCentrale)
{
    AvviaConsole();
    ASSERT_FALSE(m_finito);
    ASSERT_EQ(gNumCollegamenti(), 1);
    // The link is opened and shown working.
    EXPECT_TRUE(gStatoCollegamenti[1].Attivo);
    EXPECT_EQ(ImmagineCorrenteLink(1), ImmagineLink::OBX);
    IHalvikOrbex* driver = DriverOrbexLink(gCollegamenti[1]);
    ASSERT_NE(driver, nullptr);
    const qint16 porta = driver->IdxOrbex();
    ASSERT_GE(porta, 1);
    FermaTimerOrbex(porta); // the test ticks the port

    // The panel is polled at bus address 17.
    ASSERT_TRUE(Servi(porta, [&] { return m_pannello.Richieste().size() >= 2; })) << RigheLog().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(static_cast<quint8>(m_pannello.Richieste().first()[0]), 17);

    // Point 300 excluded: the command waits in the link's ring until the
    // command timer hands it to the driver, which sends the item 1, 44, 1.
    const qint16 key = FindKeyServCod(1, kCodPer, 1);
    ASSERT_GT(key, 0);
    NuovoComandoInCoda(key, 8, 300, false, QString(), 0);
    EXPECT_EQ(gStatoCollegamenti[1].comandiAttesa.Conta, 1);
    FrmComm::Istanza().AttivaComandi();
    EXPECT_EQ(gStatoCollegamenti[1].comandiAttesa.Conta, 0);
    ASSERT_TRUE(Servi(porta, [&] { return !m_pannello.Voci().isEmpty(); }));
    EXPECT_EQ(m_pannello.Voci().first(), QByteArray("\x01\x2C\x01", 3));
}

// The link's port has no device: the start-up open fails, and each Abilita
// of the link window after it tells the operator which port refused the link
// (text 744) and leaves the link down, its port's timer stopped and its panel
// not reported restored.
TEST_F(ComandiConsoleOrbexTest, AbilitaSuUnaPortaCheNonSiApreLoDiceOgniVolta)
{
    ScriviFile(QStringLiteral("porte.ini"), QStringLiteral("3=%1\n").arg(Percorso(QStringLiteral("nessuna/porta"))).toUtf8());
    AvviaConsole();
    ASSERT_FALSE(m_finito);
    ASSERT_EQ(gNumCollegamenti(), 1);
    EXPECT_FALSE(gCollegamenti[1].Aperto);
    IHalvikOrbex* driver = DriverOrbexLink(gCollegamenti[1]);
    ASSERT_NE(driver, nullptr);
    const qint16 key = FindKeyServCod(1, kCodPer, 1);
    ASSERT_GT(key, 0);
    const bool guasto = EventoAttivo(key, 21);

    QStringList messaggi;
    const auto messaggio = Interfaccia().MessaggioErrore;
    Interfaccia().MessaggioErrore = [&messaggi](const QString& t) { messaggi << t; };
    for (int volta = 1; volta <= 2; ++volta) {
        AbilitaConnessi(1, 0);
        EXPECT_FALSE(gCollegamenti[1].Aperto) << volta;
        EXPECT_EQ(ImmagineCorrenteLink(1), ImmagineLink::Base) << volta;
        EXPECT_EQ(ElementoOrbex(driver->IdxOrbex())->Tick.Interval(), 0) << volta;
        EXPECT_EQ(EventoAttivo(key, 21), guasto) << volta;
    }
    Interfaccia().MessaggioErrore = messaggio;
    const QString atteso = TestiLingua::Istanza().Testo(744).arg(3).arg(DispositivoPorta(3)).arg(1);
    EXPECT_EQ(messaggi, QStringList(2, atteso));
}

} // namespace
} // namespace velkor::prova
