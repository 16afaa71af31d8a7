#include "common/platform/suono.h"
#include "tests/support/cartella_prova.h"

#include <QFileInfo>
#include <QLibrary>
#include <QTest>

namespace velkor {
namespace {

using SuonoTest = prova::CartellaProva;

// The module is built beside the common library and holds the entry the
// device looks for.
TEST_F(SuonoTest, IlModuloStaAccantoAllaLibreriaComune)
{
    const QString modulo = PercorsoModuloSuono();
    EXPECT_TRUE(modulo.endsWith(QStringLiteral("/libvelkor_suono.so"))) << modulo.toStdString();
    ASSERT_TRUE(QFileInfo::exists(modulo)) << modulo.toStdString();
    QLibrary libreria(modulo);
    EXPECT_NE(libreria.resolve("velkor_crea_dispositivo_suono"), nullptr) << libreria.errorString().toStdString();
}

// A module that cannot be loaded, or that lacks the entry: one log line, and
// every file ends, from the event loop, as one that cannot be played (the
// player then beeps instead).
TEST_F(SuonoTest, SenzaModuloOgniFileFinisceComeNonRiproducibile)
{
    struct Caso { const char* nome; QString modulo; };
    const Caso casi[] = {
        {"missing", Percorso(QStringLiteral("manca.so"))},
        {"no entry", QFileInfo(PercorsoModuloSuono()).absolutePath() + QStringLiteral("/libvelkor_common.so")},
    };
    for (const Caso& c : casi) {
        const int righePrima = RigheLog().size();
        auto dispositivo = CreaDispositivoSuono(c.modulo);
        QList<bool> fini;
        dispositivo->fine = [&fini](bool riuscita) { fini << riuscita; };
        dispositivo->Ferma(); // nothing loaded, nothing to stop
        dispositivo->Avvia(Percorso(QStringLiteral("a.wav")));
        EXPECT_TRUE(fini.isEmpty()) << c.nome; // not from inside Avvia
        dispositivo->Avvia(Percorso(QStringLiteral("b.wav")));
        QTest::qWait(20);
        EXPECT_EQ(fini, (QList<bool>{false, false})) << c.nome;
        const QStringList righe = RigheLog().mid(righePrima);
        ASSERT_EQ(righe.size(), 1) << c.nome;
        EXPECT_TRUE(righe[0].contains(QStringLiteral("error sound device: "))) << righe[0].toStdString();
    }
    // A device gone before its late end reports nothing.
    bool chiamato = false;
    {
        auto dispositivo = CreaDispositivoSuono(Percorso(QStringLiteral("manca.so")));
        dispositivo->fine = [&chiamato](bool) { chiamato = true; };
        dispositivo->Avvia(Percorso(QStringLiteral("a.wav")));
    }
    QTest::qWait(20);
    EXPECT_FALSE(chiamato);
}

} // namespace
} // namespace velkor
