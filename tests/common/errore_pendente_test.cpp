#include "common/errore_pendente.h"
#include "common/registro_errori.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

// Whatever a step throws ends only that step and counts as a failure with a
// number: an Errore's own, NumErrore::Generico for anything else.
TEST(ErrorePendente, OgniEccezioneDiUnPassoDaUnNumero)
{
    const struct {
        const char* caso;
        std::function<void()> passo;
        int numero;
    } casi[] = {
        {"nothing thrown", [] {}, 0},
        {"Errore", [] { throw Errore(NumErrore::ColonnaMancante, QStringLiteral("colonna")); }, NumErrore::ColonnaMancante},
        {"Errore without a number", [] { throw Errore(0, QStringLiteral("zero")); }, NumErrore::Generico},
        {"std::exception", [] { throw std::runtime_error("altro"); }, NumErrore::Generico},
        {"not an exception class", [] { throw 42; }, NumErrore::Generico},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Intrappola(c.passo), c.numero) << c.caso;
        ErrorePendente errore;
        errore(c.passo);
        EXPECT_EQ(errore.Numero(), c.numero) << c.caso;
    }
}

// The procedure goes on after a failed step; a later step that goes through
// does not hide the failure, and the end logs the last one once.
TEST(ErrorePendente, LUltimoErroreRegistratoUnaVoltaAllaFine)
{
    RegistroErrori::Istanza().Reset();
    ErrorePendente errore;
    int passiFatti = 0;
    errore([&] { throw Errore(NumErrore::TabellaMancante, QStringLiteral("tabella")); });
    errore([&] { ++passiFatti; });
    errore([&] { throw Errore(NumErrore::ColonnaMancante, QStringLiteral("colonna")); });
    errore([&] { ++passiFatti; });
    EXPECT_EQ(passiFatti, 2);
    EXPECT_TRUE(errore.Fallito());
    EXPECT_EQ(errore.Numero(), NumErrore::ColonnaMancante);
    errore.LogSeFallito(QStringLiteral("Error loading prova"));
    const QStringList righe = RegistroErrori::Istanza().UltimeRighe();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_TRUE(righe[0].contains(QStringLiteral("\t3265\t"))) << righe[0].toStdString();
    EXPECT_TRUE(righe[0].endsWith(QStringLiteral("Error loading prova"))) << righe[0].toStdString();

    errore.Azzera();
    EXPECT_FALSE(errore.Fallito());
    errore.LogSeFallito(QStringLiteral("Error loading prova"));
    EXPECT_EQ(RegistroErrori::Istanza().UltimeRighe().size(), 1);
    RegistroErrori::Istanza().Reset();
}

} // namespace
} // namespace velkor
