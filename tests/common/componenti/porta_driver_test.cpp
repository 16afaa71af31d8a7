#include "common/componenti/porta_driver.h"
#include "common/registro_errori.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/pty.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(LogRipetuto, PrimaVoltaPoiUnaOgniCento)
{
    RegistroErrori::Istanza().Reset();
    LogRipetuto log;
    for (int i = 0; i < 250; ++i)
        log.Registra(0, 25, 8012, QStringLiteral(" InvioComandoOrbex"));
    const QStringList righe = RegistroErrori::Istanza().UltimeRighe();
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[1].contains("(101 times)")) << righe[1].toStdString();
    EXPECT_TRUE(righe[2].contains("(201 times)")) << righe[2].toStdString();
    // After a success the next failure is logged again: as the same entry as
    // the first line, the error log counts it within the minute.
    log.Azzera();
    log.Registra(0, 25, 8012, QStringLiteral(" InvioComandoOrbex"));
    EXPECT_EQ(RegistroErrori::Istanza().UltimeRighe().size(), 3);
    RegistroErrori::Istanza().Scarica();
    ASSERT_EQ(RegistroErrori::Istanza().UltimeRighe().size(), 4);
    EXPECT_TRUE(RegistroErrori::Istanza().UltimeRighe()[3].endsWith(
        " InvioComandoOrbex (repeated 1 times since the last line)"));
    RegistroErrori::Istanza().Reset();
}

TEST(ElementiPorte, UnElementoPerIndiceRiusato)
{
    ElementiPorte elementi(QStringLiteral("error Prova:Tick"));
    EXPECT_EQ(elementi.Elemento(1), nullptr);
    ElementoPorta& primo = elementi.Carica(1);
    primo.Tick.SetInterval(10);
    EXPECT_EQ(&elementi.Carica(1), &primo);
    elementi.FermaTutti();
    EXPECT_EQ(primo.Tick.Interval(), 0);
}

class ApriElementoPortaProva : public prova::CartellaProva {};

// A port whose device cannot open, opened at start-up and then twice by the
// operator: each time the answer is false, the failure is logged and the
// timer stays stopped, so that nothing runs on the closed port and the next
// open tries the device again; once the device is there it opens.
TEST_F(ApriElementoPortaProva, UnaPortaCheNonSiApreLasciaIlTimerFermo)
{
    const QString assente = Percorso(QStringLiteral("nessuna/porta"));
    ScriviFile(QStringLiteral("porte.ini"), QStringLiteral("3=%1\n").arg(assente).toUtf8());
    ElementoPorta e(QStringLiteral("error Prova:Tick"));
    e.Comunicazione.SetCommPort(3);
    for (int volta = 1; volta <= 3; ++volta) {
        EXPECT_FALSE(ApriElementoPorta(e, 10)) << volta;
        EXPECT_EQ(e.Tick.Interval(), 0) << volta;
        EXPECT_FALSE(e.Comunicazione.PortOpen()) << volta;
    }
    EXPECT_TRUE(LogContiene({QStringLiteral(" COM 3")}));

    prova::Pty pty;
    ASSERT_TRUE(pty.Valido());
    ScriviFile(QStringLiteral("porte.ini"), QStringLiteral("3=%1\n").arg(pty.PercorsoSlave()).toUtf8());
    EXPECT_TRUE(ApriElementoPorta(e, 10));
    EXPECT_EQ(e.Tick.Interval(), 10);
    EXPECT_TRUE(e.Comunicazione.PortOpen());
    e.Ferma();
}

TEST(GuardiaOccupato, LiberaAncheDopoUnErrore)
{
    bool libera = true;
    try {
        GuardiaOccupato g(libera);
        EXPECT_FALSE(libera);
        throw std::runtime_error("passo fallito");
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(libera);
}

} // namespace
} // namespace velkor
