#include "common/componenti/porta_driver.h"
#include "common/registro_errori.h"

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
