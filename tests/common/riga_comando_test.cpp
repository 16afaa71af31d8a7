/*
 * Checks how RigaComando parses a command line and words its usage text. A small subclass declares
 * its arguments and options in the constructor, and tables of argument lists go through Esamina,
 * which yields no value when the program may go on and an exit code when it must stop. Only after
 * that are the positional names and options read back. Each row builds a new object, so nothing
 * parsed earlier carries over.
 */
#include "common/riga_comando.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

// A command line like the demo preparer's: a folder, switches, an option
// with an optional value and one whose value names a folder.
struct RigaDiProva : RigaComando {
    RigaDiProva() : RigaComando(QStringLiteral("prova"), QStringLiteral("A program under test."))
    {
        // The last parameter makes the argument required: an empty list is refused, while "demo"
        // alone passes without NAME. The usage shows the difference as FOLDER [NAME].
        Argomento(QStringLiteral("FOLDER"), QStringLiteral("The folder."), true);
        Argomento(QStringLiteral("NAME"), QStringLiteral("A name."), false);
        Opzione(QCommandLineOption(QStringLiteral("obx"), QStringLiteral("A switch.")));
        // The trailing true marks a value that names a folder, so one starting with "-" is
        // refused: "--cartella -x" stops, while "--ritmo -1" goes on.
        Opzione(QCommandLineOption(QStringLiteral("cartella"), QStringLiteral("A folder."), QStringLiteral("dir")), true);
        Opzione(QCommandLineOption(QStringLiteral("ritmo"), QStringLiteral("A number."), QStringLiteral("n")));
        // The value is taken only after "=": in "--vrx demo" the word demo stays the folder.
        // "--vrx=" with nothing behind it is refused.
        OpzioneValoreFacoltativo(QStringLiteral("vrx"), QStringLiteral("A recorder."), QStringLiteral("ADDRESS"));
    }
};

TEST(RigaComando, AiutoOpzioniSconosciuteENomiCheSembranoOpzioni)
{
    struct Caso {
        QStringList argomenti;
        std::optional<int> uscita;
        QStringList posizionali = {};
    };
    const Caso casi[] = {
        {{"demo"}, std::nullopt, {"demo"}},
        {{"demo", "nome", "--obx"}, std::nullopt, {"demo", "nome"}},
        {{"--help"}, 0},
        {{"-h"}, 0},
        {{"demo", "-?"}, 0},
        {{}, RigaComando::kUscitaErrata},
        {{"--pippo", "demo"}, RigaComando::kUscitaErrata},
        {{"-x", "demo"}, RigaComando::kUscitaErrata},
        {{"demo", "nome", "terzo"}, RigaComando::kUscitaErrata},
        // After "--" a name may start with "-": still refused, never made.
        {{"--", "-demo"}, RigaComando::kUscitaErrata},
        {{"--", "--help"}, RigaComando::kUscitaErrata},
        {{"demo", "--cartella", "-x"}, RigaComando::kUscitaErrata},
        {{"demo", "--cartella=--help"}, RigaComando::kUscitaErrata},
        {{"demo", "--cartella"}, RigaComando::kUscitaErrata},
        {{"demo", "--cartella", "/tmp/x"}, std::nullopt, {"demo"}},
        // A value of an option that is no folder is the program's to judge.
        {{"demo", "--ritmo", "-1"}, std::nullopt, {"demo"}},
        {{"demo", "--vrx="}, RigaComando::kUscitaErrata},
        {{"demo", "--obx=1"}, RigaComando::kUscitaErrata},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.argomenti.join(' ').toStdString());
        RigaDiProva riga;
        EXPECT_EQ(riga.Esamina(caso.argomenti), caso.uscita);
        // Rows that end with an exit code leave posizionali at its default, so it is compared only
        // when parsing goes on.
        if (!caso.uscita)
            EXPECT_EQ(riga.Argomenti(), caso.posizionali);
    }
}

TEST(RigaComando, UnValoreFacoltativoSoloOConUguale)
{
    struct Caso {
        QStringList argomenti;
        // No value means the option was not given; an empty string means it was given bare.
        std::optional<QString> vrx;
        QStringList posizionali;
    };
    const Caso casi[] = {
        {{"demo"}, std::nullopt, {"demo"}},
        {{"demo", "--vrx"}, QString(), {"demo"}},
        {{"--vrx", "demo"}, QString(), {"demo"}},
        {{"demo", "--vrx=127.0.0.3"}, QStringLiteral("127.0.0.3"), {"demo"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.argomenti.join(' ').toStdString());
        RigaDiProva riga;
        ASSERT_EQ(riga.Esamina(caso.argomenti), std::nullopt);
        EXPECT_EQ(riga.ValoreFacoltativo(QStringLiteral("vrx")), caso.vrx);
        // A bare "--vrx" counts as present although its value is empty.
        EXPECT_EQ(riga.Presente(QStringLiteral("vrx")), caso.vrx.has_value());
        EXPECT_EQ(riga.Argomenti(), caso.posizionali);
    }
}

TEST(RigaComando, LUsoNominaIlProgrammaEOgniOpzione)
{
    const RigaDiProva riga;
    const QString uso = riga.Uso();
    EXPECT_TRUE(uso.startsWith(QStringLiteral("Usage: prova [options] FOLDER [NAME]"))) << uso.toStdString();
    // RigaDiProva never declares "--help"; the base class supplies it.
    for (const char* testo : {"--help", "--obx", "--cartella <dir>", "--vrx", "--vrx=ADDRESS", "A program under test."})
        EXPECT_TRUE(uso.contains(QLatin1String(testo))) << testo;
}

} // namespace
} // namespace velkor
