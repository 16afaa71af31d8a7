#include "common/errore.h"
#include "common/registro_errori.h"
#include "tests/support/cartella_prova.h"

namespace velkor {
namespace {

using RegistroErroriTest = prova::CartellaProva;

TEST_F(RegistroErroriTest, UnaRigaPerVoceConCampiSeparatiDaTab)
{
    LogErrore(0, 0, 3265, QStringLiteral("error LoadSuoni"));
    const QStringList righe = RigheLog();
    ASSERT_EQ(righe.size(), 1);
    const QStringList campi = righe[0].split(QLatin1Char('\t'));
    ASSERT_EQ(campi.size(), 5);
    EXPECT_TRUE(QDateTime::fromString(campi[0], QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    EXPECT_EQ(campi[1], "0");
    EXPECT_EQ(campi[2], "0");
    EXPECT_EQ(campi[3], "3265");
    EXPECT_EQ(campi[4], "error LoadSuoni");
}

TEST_F(RegistroErroriTest, TabEAcapoNelTestoNonRomponoLaRiga)
{
    LogErrore(0, 28, 0, QStringLiteral("a\tb\nc"));
    ASSERT_EQ(RigheLog().size(), 1);
    EXPECT_TRUE(RigheLog()[0].endsWith("a b c"));
}

TEST_F(RegistroErroriTest, ImpostazioneDiAvvioNonScriveRighe)
{
    RegistroErrori::Istanza().Registra(-1, -1, 7, QString());
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(RegistroErroriTest, EccezioneQualsiasiHaNumeroGenerico)
{
    LogErrore(std::runtime_error("x"), QStringLiteral("error Prova"));
    LogErrore(Errore(3078, "t"), QStringLiteral("error Prova2"));
    EXPECT_TRUE(LogContiene({"\t5\terror Prova"}));
    EXPECT_TRUE(LogContiene({"\t3078\terror Prova2"}));
}

} // namespace
} // namespace velkor
