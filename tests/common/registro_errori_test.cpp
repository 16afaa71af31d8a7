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

// The clock of the repeat rule, moved by the tests.
class RegistroRipetizioniTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        RegistroErrori::Istanza().ImpostaOrologio([this] { return m_adesso; });
    }
    void Avanza(int secondi) { m_adesso = m_adesso.addSecs(secondi); }
    QDateTime m_adesso = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
};

TEST_F(RegistroRipetizioniTest, TestoRipetutoScrittoUnaVoltaPoiUnaAlMinutoConIlConteggio)
{
    const QString testo = QStringLiteral("VRX-CheckNetMessage : Len  : 2 too short, message dropped");
    for (int i = 0; i < 100000; ++i)
        LogErrore(0, 0, 0, testo);
    ASSERT_EQ(RigheLog().size(), 1);
    EXPECT_TRUE(RigheLog()[0].endsWith(testo));

    Avanza(59);
    LogErrore(0, 0, 0, testo);
    EXPECT_EQ(RigheLog().size(), 1);
    Avanza(1);
    LogErrore(0, 0, 0, testo);
    ASSERT_EQ(RigheLog().size(), 2);
    EXPECT_TRUE(RigheLog()[1].endsWith(testo + " (repeated 100000 times since the last line)"));
    EXPECT_TRUE(RigheLog()[1].startsWith("2026-03-01 10:01:00	0	0	0	"));
    // The line of the minute starts a new count.
    Avanza(60);
    LogErrore(0, 0, 0, testo);
    ASSERT_EQ(RigheLog().size(), 3);
    EXPECT_TRUE(RigheLog()[2].endsWith(testo));
}

TEST_F(RegistroRipetizioniTest, SorgentiETestiDiversiNonSiNascondonoATurno)
{
    // Same text with other numbers, other texts: each is its own entry.
    for (int i = 0; i < 3; ++i) {
        LogErrore(0, 0, 0, QStringLiteral("a"));
        LogErrore(0, 28, 0, QStringLiteral("a"));
        LogErrore(0, 0, 5, QStringLiteral("a"));
        LogErrore(0, 0, 0, QStringLiteral("b"));
    }
    EXPECT_EQ(RigheLog().size(), 4);
}

TEST_F(RegistroRipetizioniTest, ConteggioInSospesoScrittoQuandoLeRipetizioniFiniscono)
{
    LogErrore(0, 0, 0, QStringLiteral("porta 3 non apribile"));
    LogErrore(0, 0, 0, QStringLiteral("porta 3 non apribile"));
    LogErrore(0, 0, 0, QStringLiteral("porta 3 non apribile"));
    Avanza(61);
    // Any entry after the minute writes the count left pending.
    LogErrore(0, 0, 0, QStringLiteral("altro"));
    EXPECT_TRUE(LogContiene({"porta 3 non apribile (repeated 2 times since the last line)"}));
    // And so does the end of the program, for one still within its minute.
    LogErrore(0, 0, 0, QStringLiteral("altro"));
    RegistroErrori::Istanza().Scarica();
    EXPECT_TRUE(LogContiene({"altro (repeated 1 times since the last line)"}));
    EXPECT_EQ(RigheLog().size(), 4);
}

TEST_F(RegistroRipetizioniTest, TestoConSegnapostoNonAlteratoDalConteggio)
{
    LogErrore(0, 0, 0, QStringLiteral("x %1 %2"));
    LogErrore(0, 0, 0, QStringLiteral("x %1 %2"));
    Avanza(60);
    LogErrore(0, 0, 0, QStringLiteral("x %1 %2"));
    EXPECT_TRUE(RigheLog().last().endsWith("x %1 %2 (repeated 1 times since the last line)"));
}

TEST_F(RegistroErroriTest, FileRuotatoAllaDimensioneImpostataUnoVecchioTenuto)
{
    ScriviFile(QStringLiteral("impostazioni.ini"), "[RegistroErrori]\nDimensioneMassimaKB=1\n");
    // About 60 bytes a line: a 1 KB log holds some 17 lines.
    for (int i = 0; i < 100; ++i)
        LogErrore(0, 0, 0, QStringLiteral("voce numero %1 abbastanza lunga").arg(i, 3, 10, QLatin1Char('0')));
    const QFileInfo log(Percorso(QStringLiteral("errori.log")));
    const QFileInfo vecchio(Percorso(QStringLiteral("errori.log.1")));
    ASSERT_TRUE(vecchio.exists());
    EXPECT_LE(log.size(), 1024);
    EXPECT_LE(vecchio.size(), 1024);
    EXPECT_GT(vecchio.size(), 900);
    EXPECT_FALSE(QFileInfo::exists(Percorso(QStringLiteral("errori.log.2"))));
    // Nothing lost at the turn: the newest lines are in the log, the ones
    // just before in the older file.
    EXPECT_TRUE(RigheLog().last().endsWith("voce numero 099 abbastanza lunga"));
    QFile f(vecchio.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList righeVecchie = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    const int primaNuova = RigheLog().first().section(' ', -3, -3).toInt();
    EXPECT_TRUE(righeVecchie.last().endsWith(QStringLiteral("voce numero %1 abbastanza lunga")
                                                 .arg(primaNuova - 1, 3, 10, QLatin1Char('0'))));
}

TEST_F(RegistroErroriTest, DimensionePredefinitaDieciMegaByte)
{
    EXPECT_EQ(RegistroErrori::Istanza().DimensioneMassima(), 10 * 1024 * 1024);
    for (const QByteArray& valore : {QByteArray("0"), QByteArray("-5"), QByteArray("dieci")}) {
        ScriviFile(QStringLiteral("impostazioni.ini"), "[RegistroErrori]\nDimensioneMassimaKB=" + valore + "\n");
        RegistroErrori::Istanza().Reset();
        RegistroErrori::Istanza().SetCartella(m_dir.path());
        EXPECT_EQ(RegistroErrori::Istanza().DimensioneMassima(), 10 * 1024 * 1024) << valore.constData();
    }
}

} // namespace
} // namespace velkor
