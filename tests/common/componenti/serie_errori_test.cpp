#include "common/componenti/serie_errori.h"
#include "common/registro_errori.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

// A port that fails at every tick for a long series: one line when the series
// starts, the attempts paused in between, one line with the count at its end.
TEST(SerieErrori, UnaRigaAllInizioUnaConIlContoAllaFineEPausaTraITentativi)
{
    RegistroErrori::Istanza().Reset();
    SerieErrori serie;
    int tentativi = 0;
    for (int tick = 0; tick < 18000; ++tick) {
        if (serie.InPausa())
            continue;
        ++tentativi;
        serie.Fallito(0, 0, 8002, QStringLiteral("error Diretto:Tick"), 1000);
    }
    EXPECT_EQ(tentativi, 18);
    EXPECT_EQ(serie.Volte(), 18);
    EXPECT_EQ(RegistroErrori::Istanza().UltimeRighe().size(), 1);
    serie.Riuscito();
    const QStringList righe = RegistroErrori::Istanza().UltimeRighe();
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe[1].contains("error Diretto:Tick (18 times)")) << righe[1].toStdString();
    EXPECT_FALSE(serie.InPausa());
    // The next series starts afresh; its first line, the same text within the
    // minute, falls under the error log's own rule for repeated entries.
    serie.Fallito(0, 0, 8002, QStringLiteral("error Diretto:Tick"), 0);
    EXPECT_EQ(serie.Volte(), 1);
    serie.Riuscito();
    EXPECT_EQ(RegistroErrori::Istanza().UltimeRighe().size(), 2);
    RegistroErrori::Istanza().Reset();
}

// A caller that words the end of a series itself: Termina ends it silently
// and gives back its count; the next failure starts a new series.
TEST(SerieErrori, TerminaDaIlContoSenzaRiga)
{
    RegistroErrori::Istanza().Reset();
    SerieErrori serie;
    EXPECT_EQ(serie.Termina(), 0);
    for (int i = 0; i < 3; ++i)
        serie.Fallito(0, 28, 8002, QStringLiteral(" COM 7"), 5);
    EXPECT_EQ(RegistroErrori::Istanza().UltimeRighe().size(), 1);
    EXPECT_EQ(serie.Termina(), 3);
    EXPECT_EQ(RegistroErrori::Istanza().UltimeRighe().size(), 1);
    EXPECT_FALSE(serie.InPausa());
    EXPECT_EQ(serie.Volte(), 0);
    RegistroErrori::Istanza().Reset();
}

} // namespace
} // namespace velkor
