#include "common/errore.h"
#include "common/registro_errori.h"
#include "tests/support/cartella_prova.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cstdlib>
#include <functional>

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

// A noisy line of a device, its bytes read as Latin-1: the log's line stays
// one readable line, its control bytes written as \xNN, and it is cut.
TEST_F(RegistroErroriTest, TestoDiUnaLineaRumorosaScrittoLeggibileEAccorciato)
{
    QByteArray rumore;
    for (int i = 0; i < 5000; ++i)
        rumore += static_cast<char>(i % 256);
    LogErrore(0, 0, 0, QStringLiteral("error Handler TAVELO: R:? ") + QString::fromLatin1(rumore));
    LogErrore(0, 0, 0, QStringLiteral("Già \\ fatto"));

    QFile f(Percorso(QStringLiteral("errori.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray byte = f.readAll();
    for (const char c : byte) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 || c == '\t' || c == '\n') << int(u);
        EXPECT_NE(u, 0x7F);
    }
    const QStringList righe = RigheLog();
    ASSERT_EQ(righe.size(), 2);
    const QString testo = righe[0].section(QLatin1Char('\t'), 4);
    EXPECT_TRUE(testo.startsWith(QStringLiteral("error Handler TAVELO: R:? \\x00\\x01\\x02"))) << qPrintable(testo.left(60));
    EXPECT_TRUE(testo.contains(QStringLiteral("\\x1F !\"#"))) << qPrintable(testo.left(200));
    EXPECT_TRUE(testo.contains(QStringLiteral("}~\\x7F\\x80")));
    EXPECT_LT(testo.size(), 1100);
    EXPECT_TRUE(testo.endsWith(QStringLiteral("more characters cut)")));
    // The language's own letters stay as they are.
    EXPECT_EQ(righe[1].section(QLatin1Char('\t'), 4), QStringLiteral("Già \\ fatto"));
}

// At the program's end the counts held back are written with their date,
// even by the log's very last act, when the program's objects are gone.
TEST_F(RegistroErroriTest, ConteggiScrittiAllaFineConLaLoroData)
{
    const char* kFiglio = "VELKOR_REGISTRO_FIGLIO";
    if (qEnvironmentVariableIsSet(kFiglio)) {
        // The child: two equal errors, then the end without the application
        // object's own end.
        RegistroErrori::Istanza().SetCartella(qEnvironmentVariable(kFiglio));
        LogErrore(0, 0, 5, QStringLiteral("frmbase:Tick"));
        LogErrore(0, 0, 5, QStringLiteral("frmbase:Tick"));
        m_dir.remove();
        std::exit(0);
    }
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kFiglio), m_dir.path());
    figlio.setProcessEnvironment(ambiente);
    const auto* prova = ::testing::UnitTest::GetInstance()->current_test_info();
    figlio.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(prova->test_suite_name()),
                                                             QString::fromLatin1(prova->name()))});
    ASSERT_TRUE(figlio.waitForFinished(60000));
    EXPECT_EQ(figlio.exitCode(), 0);
    const QStringList righe = RigheLog();
    ASSERT_EQ(righe.size(), 2);
    for (const QString& riga : righe)
        EXPECT_TRUE(QDateTime::fromString(riga.section(QLatin1Char('\t'), 0, 0), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
            << qPrintable(riga);
    EXPECT_TRUE(righe[1].endsWith(QStringLiteral("frmbase:Tick (repeated 1 times since the last line)")));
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
    // The log begun again, empty, at 10:00, rotated at `dimensioneKB` (the
    // default size when empty).
    void NuovoLog(const QByteArray& dimensioneKB)
    {
        SvuotaLog();
        QFile::remove(Percorso(QStringLiteral("impostazioni.ini")));
        if (!dimensioneKB.isEmpty())
            ScriviFile(QStringLiteral("impostazioni.ini"), "[RegistroErrori]\nDimensioneMassimaKB=" + dimensioneKB + "\n");
        RegistroErrori::Istanza().ImpostaOrologio([this] { return m_adesso; });
        m_adesso = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
    }
    QDateTime m_adesso = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
};

// The lines of the log as time and text, the numbers left out.
QStringList OraETesto(const QStringList& righe)
{
    QStringList out;
    for (const QString& r : righe)
        out << r.section(QLatin1Char(' '), 1).section(QLatin1Char('\t'), 0, 0) + QLatin1Char(' ')
                   + r.section(QLatin1Char('\t'), 4);
    return out;
}

TEST_F(RegistroRipetizioniTest, OgniAvvisoScrittoAlSuoMomentoENelSuoOrdine)
{
    // The same operator logs in twice on one terminal, 30 s apart, with a
    // logout and its session lines between; much later an unrelated error.
    const QString login = QStringLiteral("01-02 Login 0001 Rossi Mario");
    LogErrore(0, 541, 0, login);
    Avanza(10);
    LogErrore(0, 0, 0, QStringLiteral("Logout 01-02"));
    LogErrore(0, 0, 0, QStringLiteral("Session closed 01-02"));
    Avanza(10);
    LogErrore(0, 0, 0, QStringLiteral("Session open 01-02"));
    Avanza(10);
    LogErrore(0, 541, 0, login);
    Avanza(2 * 3600);
    LogErrore(0, 0, 3265, QStringLiteral("error LoadSuoni"));
    // Two equal notices in a row are two lines too.
    LogErrore(0, 0, 0, QStringLiteral("panel 02-005: 1 records refused"));
    LogErrore(0, 0, 0, QStringLiteral("panel 02-005: 1 records refused"));
    EXPECT_EQ(OraETesto(RigheLog()),
              QStringList({"10:00:00 " + login, "10:00:10 Logout 01-02", "10:00:10 Session closed 01-02",
                           "10:00:20 Session open 01-02", "10:00:30 " + login, "12:00:30 error LoadSuoni",
                           "12:00:30 panel 02-005: 1 records refused", "12:00:30 panel 02-005: 1 records refused"}));
}

// Units that fail together within a second: each line names its unit, so
// each is written at its time, however many and however alike, and nothing
// is left to count when the minute is over.
TEST_F(RegistroRipetizioniTest, UnaRigaPerOgniUnitaAlSuoMomento)
{
    struct Caso {
        const char* nome;
        qint16 b;
        int numero;
        QString (*riga)(int);
    };
    const Caso casi[] = {
        {"TCP panels losing their connection", 0, 0, [](int n) { return QString::asprintf("Zone%03d", n); }},
        {"terminals of a server", 0, 0, [](int n) { return QString::asprintf("Remote-control answer 01-%02d", n); }},
        {"keys given up by the retry check", 281, 0, [](int n) { return QString::asprintf("01-%03d Sensore", n); }},
        {"ports that do not open", 28, 8002, [](int n) { return QString::asprintf(" COM %d", n); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SvuotaLog();
        RegistroErrori::Istanza().ImpostaOrologio([this] { return m_adesso; });
        m_adesso = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 500));
        QStringList attese;
        for (int n = 1; n <= 14; ++n) {
            LogErrore(0, c.b, c.numero, c.riga(n));
            attese << m_adesso.toString(QStringLiteral("HH:mm:ss ")) + c.riga(n);
            m_adesso = m_adesso.addMSecs(70);
        }
        EXPECT_EQ(OraETesto(RigheLog()).join('\n').toStdString(), attese.join('\n').toStdString());
        Avanza(60);
        RegistroErrori::Istanza().Tick();
        EXPECT_EQ(OraETesto(RigheLog()).join('\n').toStdString(), attese.join('\n').toStdString());
    }
}

TEST_F(RegistroRipetizioniTest, ErroreRipetutoContatoEScrittoAllaFineDelMinutoSenzaAltreVoci)
{
    // A tick that fails on every pass, with other lines between its repeats.
    for (int i = 0; i < 100000; ++i) {
        LogErrore(0, 0, 5, QStringLiteral("frmbase:Tick"));
        if (i % 1000 == 0)
            LogErrore(0, 0, 0, QStringLiteral("riga %1").arg(i));
    }
    Avanza(59);
    LogErrore(0, 0, 5, QStringLiteral("frmbase:Tick"));
    RegistroErrori::Istanza().Tick();
    ASSERT_EQ(RigheLog().filter(QStringLiteral("frmbase:Tick")).size(), 1);

    // The minute is over: the log's timer writes the count, stamped with the
    // last repeat, although nothing else is logged.
    Avanza(1);
    RegistroErrori::Istanza().Tick();
    EXPECT_EQ(OraETesto(RigheLog().filter(QStringLiteral("frmbase:Tick"))),
              QStringList({"10:00:00 frmbase:Tick", "10:00:59 frmbase:Tick (repeated 100000 times since the last line)"}));
    EXPECT_TRUE(RigheLog().last().startsWith(QStringLiteral("2026-03-01 10:00:59\t0\t0\t5\t")));
    // The count line begins a new minute: the next repeat is counted again
    // and written at the program's end, with its own time.
    Avanza(20);
    LogErrore(0, 0, 5, QStringLiteral("frmbase:Tick"));
    Avanza(5);
    RegistroErrori::Istanza().Scarica();
    EXPECT_EQ(OraETesto({RigheLog().last()}),
              QStringList({"10:01:20 frmbase:Tick (repeated 1 times since the last line)"}));
    // A minute without repeats: the next one is written at once.
    Avanza(120);
    LogErrore(0, 0, 5, QStringLiteral("frmbase:Tick"));
    EXPECT_EQ(OraETesto({RigheLog().last()}), QStringList({"10:03:25 frmbase:Tick"}));
}

TEST_F(RegistroRipetizioniTest, AvvisoRipetutoContatoFinoAllaFineDelMinutoAncheConAltreRigheTra)
{
    // A recorder's flood: the same notice with nothing written between.
    const QString testo = QStringLiteral("VRX-CheckNetMessage : Len  : 2 too short, message dropped");
    LogErrore(0, 0, 5, QStringLiteral("frmbase:Tick"));
    for (int i = 0; i < 100000; ++i)
        LogErrore(0, 0, 0, testo);
    // The first ten are written, as ten entries may well be.
    ASSERT_EQ(RigheLog().size(), 11);
    // Neither an error held back nor a line written between lets it through
    // again within its minute.
    LogErrore(0, 0, 5, QStringLiteral("frmbase:Tick"));
    Avanza(3);
    LogErrore(0, 0, 0, testo);
    Avanza(4);
    LogErrore(0, 0, 0, QStringLiteral("altro"));
    LogErrore(0, 0, 0, testo);
    QStringList attese({"10:00:00 frmbase:Tick"});
    for (int i = 0; i < 10; ++i)
        attese << "10:00:00 " + testo;
    attese << "10:00:07 altro";
    EXPECT_EQ(OraETesto(RigheLog()), attese);
    // The minute is over: each count, stamped with its last repeat.
    Avanza(53);
    RegistroErrori::Istanza().Tick();
    attese << "10:00:00 frmbase:Tick (repeated 1 times since the last line)"
           << "10:00:07 " + testo + " (repeated 99992 times since the last line)";
    EXPECT_EQ(OraETesto(RigheLog()), attese);
}

// A far end that sends messages of several faults in turn: its notices
// differ in their numbers and alternate, so that no two in a row are the
// same. Each line, numbers included, is written ten times in a minute and
// then counted, so that the flood stays bounded; the lines of other kinds
// and sources between are written at their time.
TEST_F(RegistroRipetizioniTest, AvvisiAlterniDiUnaSorgenteTrattenutiRigaPerRiga)
{
    const auto avviso = [](int n) {
        return QStringLiteral("VRX-CheckNetMessage : Len  : %1 too short, message dropped").arg(n);
    };
    QStringList attese;
    for (int s = 0; s < 20; ++s) {
        for (int i = 0; i < 5000; ++i)
            LogErrore(0, 0, 0, avviso(i % 4));
        if (s % 5 == 0) {
            LogErrore(0, 0, 0, QStringLiteral("panel 02-%1: 1 records refused").arg(s));
            attese << QStringLiteral("10:00:%1 panel 02-%2: 1 records refused").arg(s, 2, 10, QLatin1Char('0')).arg(s);
        }
        Avanza(1);
    }
    // Another source of the same text is not held back by the first.
    LogErrore(0, 28, 0, avviso(1));
    const QStringList inondazione = OraETesto(RigheLog().filter(QStringLiteral("\t0\t0\t0\tVRX-CheckNetMessage")));
    ASSERT_EQ(inondazione.size(), 40) << inondazione.join('\n').toStdString();
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(inondazione[i], "10:00:00 " + avviso(i % 4));
    EXPECT_EQ(OraETesto(RigheLog().filter(QStringLiteral("records refused"))), attese);
    EXPECT_EQ(RigheLog().filter(QStringLiteral("\t0\t28\t0\tVRX-CheckNetMessage")).size(), 1);

    // When the minute is over one line for each counts the rest, and a
    // source that goes on is counted minute by minute.
    Avanza(40);
    for (int i = 0; i < 4; ++i)
        LogErrore(0, 0, 0, avviso(i));
    QStringList conteggi;
    for (int i = 0; i < 4; ++i)
        conteggi << "10:00:19 " + avviso(i) + " (repeated 24990 times since the last line)";
    EXPECT_EQ(OraETesto(RigheLog()).mid(RigheLog().size() - 4), conteggi);
    EXPECT_EQ(RigheLog().filter(QStringLiteral("VRX-CheckNetMessage")).size(), 45);
    Avanza(60);
    RegistroErrori::Istanza().Tick();
    conteggi.clear();
    for (int i = 0; i < 4; ++i)
        conteggi << "10:01:00 " + avviso(i) + " (repeated 1 times since the last line)";
    EXPECT_EQ(OraETesto(RigheLog()).mid(RigheLog().size() - 4), conteggi);
}

// A source that puts a new number in every line is bounded by the form of
// its lines: a thousand a minute are written, the others counted in one
// line; a line of another form between is written at its time.
TEST_F(RegistroRipetizioniTest, NumeriSempreNuoviTrattenutiOltreMilleRigheAlMinuto)
{
    for (int i = 0; i < 5000; ++i) {
        LogErrore(0, 0, 0, QStringLiteral("frames without a poll on link 3: %1 dropped").arg(i));
        if (i == 4000)
            LogErrore(0, 0, 0, QStringLiteral("Zone017"));
    }
    EXPECT_EQ(RigheLog().filter(QStringLiteral("frames without a poll")).size(), 1000);
    EXPECT_TRUE(RigheLog().last().endsWith(QStringLiteral("\tZone017")));
    Avanza(60);
    RegistroErrori::Istanza().Tick();
    EXPECT_EQ(OraETesto({RigheLog().last()}),
              QStringList({"10:00:00 frames without a poll on link 3: 4999 dropped (repeated 4000 times since the "
                           "last line, with other numbers)"}));
}

// The line of each message of a far end: the first of its kind is written,
// the others of the minute counted; the kind is the text with its numbers
// aside, or the one the caller names for a text that carries what the far
// end sent.
TEST_F(RegistroRipetizioniTest, RigaPerMessaggioScrittaUnaVoltaAlMinutoConIlConteggio)
{
    for (int i = 0; i < 1000; ++i) {
        LogContato(0, 0, 0, QStringLiteral("VRX-HandleMessage : picture of camera %1 dropped").arg(i % 3 == 0 ? 0 : 17));
        LogContato(0, 0, 0, QStringLiteral("error Handler TAVELO: R:? ") + QString::number(i * 7919, 36),
                   QStringLiteral("error Handler TAVELO: R:?"));
    }
    EXPECT_EQ(OraETesto(RigheLog()),
              QStringList({"10:00:00 VRX-HandleMessage : picture of camera 0 dropped", "10:00:00 error Handler TAVELO: R:? 0"}));
    Avanza(60);
    RegistroErrori::Istanza().Tick();
    EXPECT_EQ(OraETesto(RigheLog()).mid(2),
              QStringList({"10:00:00 VRX-HandleMessage : picture of camera 0 dropped (repeated 999 times since the "
                           "last line, with other numbers)",
                           "10:00:00 error Handler TAVELO: R:? " + QString::number(999 * 7919, 36)
                               + " (repeated 999 times since the last line, with other numbers)"}));
}

// A text of letters only, other for every n: what a far end puts in its
// lines when it sends a new name each time.
QString Lettere(int n)
{
    QString out;
    for (int i = 0; i < 5; ++i, n /= 26)
        out += QChar(u'a' + n % 26);
    return out;
}

// The bytes of errori.log and of the older file kept.
qint64 ByteLog(const QString& cartella)
{
    return QFileInfo(QDir(cartella).filePath(QStringLiteral("errori.log"))).size()
           + QFileInfo(QDir(cartella).filePath(QStringLiteral("errori.log.1"))).size();
}

// Every line of errori.log and of the older file kept.
QStringList RigheDeiDueFile(const QString& cartella)
{
    QStringList righe;
    for (const QString& nome : {QStringLiteral("errori.log.1"), QStringLiteral("errori.log")}) {
        QFile f(QDir(cartella).filePath(nome));
        if (f.open(QIODevice::ReadOnly | QIODevice::Text))
            righe << QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return righe;
}

// One far end floods for a minute, a hundred lines a second, each line other
// than the one before: in its letters (a name it sent), in the unit number it
// made up, or in the letters of a message line. Its lines take no more than
// a fixed number of bytes in the minute, and one line counts the others when
// the minute is over; a line of another unit in the middle is written at its
// time, and the line written before the flood stays, though the log is small
// enough for the flood to rotate it many times over.
TEST_F(RegistroRipetizioniTest, InondazioneDiUnaSorgenteEntroIByteDelMinutoConUnaRigaDiConteggio)
{
    struct Caso {
        const char* nome;
        QString fonte;
        void (*riga)(int, const QString&);
    };
    const Caso casi[] = {
        {"names of map files", FonteCollegamento(2),
         [](int n, const QString& fonte) {
             LogErrore(2, 521, 0,
                       QStringLiteral("RiceviListaVideoCamere: map file \"%1/x.bmp\" refused, not a bare file name")
                           .arg(Lettere(n)),
                       fonte);
         }},
        {"unit numbers made up", FonteCollegamento(2),
         [](int n, const QString& fonte) {
             LogErrore(0, 0, 0, QStringLiteral("panel %1 of the server not listed, record dropped").arg(n + 100), fonte);
         }},
        {"messages in letters of their own", QStringLiteral("recorder 10.1.2.3"),
         [](int n, const QString& fonte) {
             LogContato(0, 0, 0, QStringLiteral("VRX-CheckNetMessage : header ") + Lettere(n) + QStringLiteral(" unknown"),
                        {}, fonte);
         }},
    };
    // Far above what the source may write in a minute, far below the flood.
    constexpr qint64 kLimite = 24 * 1024;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SvuotaLog();
        QFile::remove(Percorso(QStringLiteral("errori.log.1")));
        ScriviFile(QStringLiteral("impostazioni.ini"), "[RegistroErrori]\nDimensioneMassimaKB=64\n");
        RegistroErrori::Istanza().ImpostaOrologio([this] { return m_adesso; });
        m_adesso = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
        LogErrore(0, 0, 3265, QStringLiteral("error LoadSuoni"));
        const qint64 prima = ByteLog(m_dir.path());
        Avanza(1);
        for (int s = 0; s < 59; ++s) {
            for (int i = 0; i < 100; ++i)
                c.riga(s * 100 + i, c.fonte);
            if (s == 30)
                LogErrore(0, 0, 0, QStringLiteral("Zone017"));
            Avanza(1);
        }
        EXPECT_LT(ByteLog(m_dir.path()) - prima, kLimite);
        EXPECT_TRUE(LogContiene({"\tZone017"}));
        Avanza(1);
        RegistroErrori::Istanza().Tick();
        const QStringList righe = RigheDeiDueFile(m_dir.path());
        const QStringList conteggi = righe.filter(QStringLiteral("held back"));
        ASSERT_EQ(conteggi.size(), 1) << conteggi.join('\n').toStdString();
        EXPECT_TRUE(conteggi[0].contains(QStringLiteral("lines from %1 held back since the last line").arg(c.fonte)))
            << conteggi[0].toStdString();
        EXPECT_LT(ByteLog(m_dir.path()) - prima, kLimite);
        ASSERT_FALSE(righe.isEmpty());
        EXPECT_TRUE(righe[0].endsWith(QStringLiteral("\t3265\terror LoadSuoni"))) << righe[0].toStdString();
    }
}

// Far ends that name a new source on every line, and lines of a far end
// whose caller names none, each other than the one before, for five
// minutes: all together they take no more than a fixed number of bytes a
// minute, with a count line a minute for the far ends' lines and one for the
// others, so the log is not rotated twice and keeps the line written before
// them.
TEST_F(RegistroRipetizioniTest, InondazioneDiMolteSorgentiEntroIByteDelMinutoDelLog)
{
    ScriviFile(QStringLiteral("impostazioni.ini"), "[RegistroErrori]\nDimensioneMassimaKB=256\n");
    LogErrore(0, 0, 3265, QStringLiteral("error LoadSuoni"));
    const qint64 prima = ByteLog(m_dir.path());
    for (int m = 0; m < 5; ++m) {
        for (int s = 0; s < 60; ++s) {
            for (int i = 0; i < 40; ++i) {
                const int n = (m * 60 + s) * 40 + i;
                LogErrore(0, 0, 0, QStringLiteral("peer answer %1 refused").arg(Lettere(n)),
                          QStringLiteral("peer ") + Lettere(n + 7));
                LogErrore(0, 0, 0, QStringLiteral("driver text %1 not understood").arg(Lettere(n)));
            }
            Avanza(1);
        }
        RegistroErrori::Istanza().Tick();
        EXPECT_LT(ByteLog(m_dir.path()) - prima, (m + 1) * 48 * 1024) << m;
    }
    const QStringList righe = RigheDeiDueFile(m_dir.path());
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_TRUE(righe[0].endsWith(QStringLiteral("\t3265\terror LoadSuoni"))) << righe[0].toStdString();
    EXPECT_LE(righe.filter(QStringLiteral("held back since the last line")).size(), 10);
}

// A whole installation's TCP panels lose their connection within a second,
// with a log configured small: however many units, each gets its line at its
// time, nothing is held back for the minute, and the bytes of the whole log
// still hold back the far ends' texts that are new in every line.
TEST_F(RegistroRipetizioniTest, OgniUnitaDiUnGuastoGeneraleHaLaSuaRigaAncheConUnRegistroPiccolo)
{
    ScriviFile(QStringLiteral("impostazioni.ini"), "[RegistroErrori]\nDimensioneMassimaKB=1024\n");
    for (int n = 1; n <= 999; ++n)
        LogErrore(0, 0, 0, QString::asprintf("Connessione TCP persa, slot %03d", n));
    EXPECT_EQ(RigheLog().filter(QStringLiteral("Connessione TCP persa, slot")).size(), 999);
    for (int n = 0; n < 2000; ++n)
        LogErrore(0, 0, 0, QStringLiteral("driver text %1 not understood").arg(Lettere(n)));
    EXPECT_LT(RigheLog().filter(QStringLiteral("not understood")).size(), 500);
    Avanza(60);
    RegistroErrori::Istanza().Tick();
    EXPECT_EQ(RigheLog().filter(QStringLiteral("Connessione TCP persa, slot")).size(), 999);
    EXPECT_EQ(RigheLog().filter(QStringLiteral("held back since the last line")).size(), 1);
}

// A far end floods for twenty seconds and stops; when the minute is over its
// count is written, and the lines it sends afterwards, each about a unit of
// its own, are each written at their time: its flood does not hold back its
// ordinary lines for the minute after.
TEST_F(RegistroRipetizioniTest, DopoLInondazioneLeRigheDellaSorgenteScritteAlLoroMomento)
{
    for (int s = 0; s < 20; ++s) {
        for (int i = 0; i < 100; ++i)
            LogErrore(2, 521, 0, QStringLiteral("map file \"%1/x.bmp\" refused").arg(Lettere(s * 100 + i)),
                      FonteCollegamento(2));
        Avanza(1);
    }
    Avanza(40);
    RegistroErrori::Istanza().Tick();
    ASSERT_EQ(RigheLog().filter(QStringLiteral("lines from link 2 held back since the last line")).size(), 1);
    QStringList attese;
    for (int n = 1; n <= 3; ++n) {
        Avanza(10);
        const QString riga = QStringLiteral("panel 02-%1 of the server not listed, record dropped").arg(n, 3, 10, QLatin1Char('0'));
        LogErrore(0, 0, 0, riga, FonteCollegamento(2));
        attese << m_adesso.toString(QStringLiteral("HH:mm:ss ")) + riga;
    }
    EXPECT_EQ(OraETesto(RigheLog().filter(QStringLiteral("of the server not listed"))).join('\n').toStdString(),
              attese.join('\n').toStdString());
}

// The line of a garbled record of a receiver's link, as its reader writes it:
// the record's bytes, other in every record, after the link's number.
void RecordIlleggibile(qint16 link, int n)
{
    QByteArray record("{0100\x01" "0");
    for (int k = n; record.size() < 10; k /= 96)
        record += static_cast<char>(0xA0 + k % 96);
    record += "0000}";
    LogErrore(0, 0, 0,
              QStringLiteral("error LeggiRecordOSP: unreadable record on link %1: %2")
                  .arg(link)
                  .arg(QString::fromLatin1(record.toHex(' '))),
              FonteCollegamento(link), QStringLiteral("error LeggiRecordOSP: unreadable record"));
}

// A far end's flood holds back its own kind of line and no other: the
// other kinds of the same far end, each of its units and every line of the
// console's own are written at their time, while the flood stays within its
// bytes; when the minute is over each count line says which kind it counts.
TEST_F(RegistroRipetizioniTest, UnaInondazioneTrattieneSoloIlSuoTipoDiRiga)
{
    struct Caso {
        const char* nome;
        // What comes in second s of the minute; the lines that must be
        // written at their time are added to `attese`.
        std::function<void(int s, QStringList& attese)> secondo;
        // The bytes the minute may take, count lines included.
        qint64 limite;
        // A count line written when the minute is over ("" for none).
        QString conteggio;
    };
    const auto alSuoMomento = [this](QStringList& attese, const QString& testo) {
        attese << m_adesso.toString(QStringLiteral("HH:mm:ss ")) + testo;
    };
    const Caso casi[] = {
        {"garbled records of link 3 for 45 s, then its panels and its alarm record dropped",
         [&](int s, QStringList& attese) {
             if (s < 45)
                 for (int i = 0; i < 100; ++i)
                     RecordIlleggibile(3, s * 100 + i);
             if (s == 20)
                 for (int n = 2; n <= 4; ++n) {
                     const QString riga = QStringLiteral("link 3: panel %1 not answering").arg(n, 3, 10, QLatin1Char('0'));
                     LogErrore(0, 3, 0, riga, FonteCollegamento(3));
                     alSuoMomento(attese, riga);
                 }
             if (s == 40) {
                 const QString riga =
                     QStringLiteral("ArrivatoMON: zone 12500 out of range, record dropped: H0100291E131500000001012026");
                 LogContato(0, 3, 0, riga, QStringLiteral("ArrivatoMON: zone out of range"), FonteCollegamento(3));
                 alSuoMomento(attese, riga);
             }
         },
         24 * 1024,
         QStringLiteral("lines from link 3 held back since the last line, of the kind \"error LeggiRecordOSP: unreadable "
                        "record\")")},
        {"link 3 making up a new text in every line, then its alarm record dropped",
         [&](int s, QStringList& attese) {
             for (int i = 0; i < 100; ++i)
                 LogErrore(0, 3, 0, QStringLiteral("RiceviListaVideoCamere: map file \"%1/x.bmp\" refused").arg(Lettere(s * 100 + i)),
                           FonteCollegamento(3));
             if (s == 40) {
                 const QString riga =
                     QStringLiteral("ArrivatoMON: zone 12500 out of range, record dropped: H0100291E131500000001012026");
                 LogContato(0, 3, 0, riga, QStringLiteral("ArrivatoMON: zone out of range"), FonteCollegamento(3));
                 alSuoMomento(attese, riga);
             }
         },
         24 * 1024, QStringLiteral("lines from link 3 held back since the last line, of kinds beyond the 32 it has in a minute")},
        {"eleven noisy links, each within its own bytes, and the events database refusing a write",
         [&](int s, QStringList& attese) {
             for (qint16 link = 1; link <= 11; ++link)
                 for (int i = 0; i < 20; ++i)
                     RecordIlleggibile(link, s * 20 + i);
             if (s == 30) {
                 const QString riga = QStringLiteral("error ScriviRigaEventi: 1 row(s) kept for the next write");
                 LogErrore(0, 0, 3051, riga);
                 alSuoMomento(attese, riga);
             }
         },
         10 * 1024 * 1024 / 64 + 8 * 1024,
         {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SvuotaLog();
        RegistroErrori::Istanza().ImpostaOrologio([this] { return m_adesso; });
        m_adesso = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
        QStringList attese;
        for (int s = 0; s < 60; ++s) {
            c.secondo(s, attese);
            Avanza(1);
        }
        Avanza(1);
        RegistroErrori::Istanza().Tick();
        const QStringList righe = OraETesto(RigheLog());
        for (const QString& attesa : attese)
            EXPECT_TRUE(righe.contains(attesa)) << attesa.toStdString();
        EXPECT_LT(QFileInfo(Percorso(QStringLiteral("errori.log"))).size(), c.limite);
        const QStringList conteggi = RigheLog().filter(QStringLiteral("held back since the last line"));
        EXPECT_FALSE(conteggi.isEmpty());
        for (const QString& conteggio : conteggi) {
            EXPECT_TRUE(conteggio.contains(QStringLiteral(" of the kind \"")) || conteggio.contains(QStringLiteral(" of kinds beyond "))
                        || conteggio.contains(QStringLiteral("lines from far ends held back")))
                << conteggio.toStdString();
        }
        if (!c.conteggio.isEmpty()) {
            EXPECT_EQ(conteggi.filter(c.conteggio).size(), 1) << conteggi.join('\n').toStdString();
        }
    }
}

// What the noisy links of LontaniQuietiENoisy send in one second: garbled
// records of link `link`, a hundred, and five map files named by letters of
// its own, a new text each.
void SecondoDiUnLinkRumoroso(qint16 link, int s)
{
    for (int i = 0; i < 100; ++i)
        RecordIlleggibile(link, s * 100 + i);
    for (int i = 0; i < 5; ++i)
        LogErrore(0, link, 0, QStringLiteral("RiceviListaVideoCamere: map file \"%1/x.bmp\" refused").arg(Lettere(s * 5 + i)),
                  FonteCollegamento(link));
}

// The lines of quiet far ends in second s: another link's alarm record
// dropped and, later, one of its panels not answering; a panel of another
// server refused; two terminals' refused logins, each the first of its kind
// for its far end; and a third terminal where an operator mistypes his
// password three times in 16 s, lines of one kind that a person writes.
// Each is added to `attese` with its time. The server has five terminals.
void SecondoDeiLontaniQuieti(int s, const QDateTime& adesso, QStringList& attese)
{
    constexpr qsizetype kTerminali = 5;
    const auto scritta = [&](const QString& riga) { attese << adesso.toString(QStringLiteral("HH:mm:ss ")) + riga; };
    if (s == 20 || s == 28 || s == 36) {
        const QString riga = QStringLiteral("login of operator 0012 refused on terminal 01-05 (wrong password)");
        LogAzioneLontana(0, 0, riga, FonteTerminale(1, 5), QStringLiteral("login refused"), kTerminali);
        scritta(riga);
    }
    if (s == 10) {
        const QString riga =
            QStringLiteral("ArrivatoMON: zone 12500 out of range, record dropped: H0100291E131500000001012026");
        LogContato(0, 20, 0, riga, QStringLiteral("ArrivatoMON: zone out of range"), FonteCollegamento(20));
        scritta(riga);
    }
    if (s == 25) {
        const QString riga = QStringLiteral("RiceviDatiPeriferica: panel 07-005 of another server refused");
        LogContato(21, 0, 0, riga, {}, FonteCollegamento(21));
        scritta(riga);
    }
    if (s == 40 || s == 41) {
        const qint16 terminale = static_cast<qint16>(s - 37);
        const QString riga = QStringLiteral("login of operator 0007 refused on terminal 01-%1 (wrong password)")
                                 .arg(terminale, 2, 10, QLatin1Char('0'));
        LogAzioneLontana(0, 0, riga, FonteTerminale(1, terminale), QStringLiteral("login refused"), kTerminali);
        scritta(riga);
    }
    if (s == 55) {
        const QString riga = QStringLiteral("link 20: panel 004 not answering");
        LogErrore(0, 20, 0, riga, FonteCollegamento(20));
        scritta(riga);
    }
}

// Noisy links flood for a minute, each with garbled records and with texts
// it makes up, more than the far ends' part of the log's minute; beside them
// quiet far ends each send a line or two, and a terminal three refused
// logins. The first line of each kind of each quiet far end, and each
// refused login, is written at its time, at the default size of the log as
// at the smallest ones, and the lines of the noisy links held back are
// counted by kind of each link, not in one line for all the far ends.
TEST_F(RegistroRipetizioniTest, LaPrimaRigaDiOgniTipoDiUnLontanoQuietoScrittaAccantoAiRumorosi)
{
    const struct {
        const char* nome;
        QByteArray dimensioneKB;  // empty: the default size
        qint16 rumorosi;
        // The noisy links come one after another, two seconds apart, each
        // beginning with a burst of texts it makes up (a line gone bad as
        // its link opens).
        bool unoDopoLAltro = false;
    } casi[] = {
        {"six noisy links at the default size", {}, 6},
        {"one noisy link at 2 MB", "2048", 1},
        // Together their first lines of texts made up would take more than
        // the reserve: each takes no more than its share.
        {"fourteen noisy links at the default size", {}, 14},
        // A server's few links all noisy at the smallest log, or many at the
        // default size: the quiet far ends' first lines still go through.
        {"four noisy links at 2 MB", "2048", 4},
        {"six noisy links at 2 MB", "2048", 6},
        {"twenty-four noisy links at the default size", {}, 24},
        {"three noisy links at the default size", {}, 3},
        {"six noisy links at 2 MB, one after another", "2048", 6, true},
    };
    // The noisy links are numbered apart from the quiet ones (links 20 and
    // 21), however many they are.
    constexpr qint16 kPrimoRumoroso = 101;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovoLog(c.dimensioneKB);
        QStringList attese;
        for (int s = 0; s < 60; ++s) {
            for (qint16 link = kPrimoRumoroso; link < kPrimoRumoroso + c.rumorosi; ++link) {
                const int inizio = c.unoDopoLAltro ? 2 * (link - kPrimoRumoroso) : 0;
                if (s < inizio)
                    continue;
                SecondoDiUnLinkRumoroso(link, s);
                if (s == inizio && c.unoDopoLAltro)
                    for (int i = 0; i < 40; ++i)
                        LogErrore(0, link, 0,
                                  QStringLiteral("RiceviListaVideoCamere: camera name \"%1\" refused").arg(Lettere(1000 + i)),
                                  FonteCollegamento(link));
            }
            SecondoDeiLontaniQuieti(s, m_adesso, attese);
            Avanza(1);
        }
        // The minute of the last noisy link to come is over too.
        Avanza(c.unoDopoLAltro ? 2 * c.rumorosi : 1);
        RegistroErrori::Istanza().Tick();
        const QStringList righe = OraETesto(RigheLog());
        for (const QString& attesa : std::as_const(attese))
            EXPECT_TRUE(righe.contains(attesa)) << attesa.toStdString();
        const QStringList conteggi = RigheLog().filter(QStringLiteral("held back since the last line"));
        for (qint16 link = kPrimoRumoroso; link < kPrimoRumoroso + c.rumorosi; ++link) {
            EXPECT_EQ(conteggi.filter(QStringLiteral("lines from link %1 held back since the last line, of the kind "
                                                     "\"error LeggiRecordOSP: unreadable record\"")
                                          .arg(link))
                          .size(),
                      1)
                << link << "\n"
                << conteggi.join('\n').toStdString();
        }
    }
}

// A person at a terminal tries his password again and again, ten times in a
// minute, while links flood the log: each refusal is written at its time,
// however many links flood, from a part of the log kept for the terminals
// configured; the links' floods are still held back and counted. A terminal
// that sends refusals faster than a person types has those beyond the ten
// held back with the far ends' other lines, and counted.
TEST_F(RegistroRipetizioniTest, OgniLoginRifiutatoDiUnaPersonaScrittoAlSuoMomentoAccantoAiRumorosi)
{
    const struct {
        const char* nome;
        QByteArray dimensioneKB;  // empty: the default size
        qint16 rumorosi;
        int rifiuti;  // in the minute, evenly spaced
    } casi[] = {
        {"five noisy links at 2 MB", "2048", 5, 10},
        {"ten noisy links at 2 MB", "2048", 10, 10},
        {"sixty noisy links at the default size", {}, 60, 10},
        {"a refusal every two seconds beside ten noisy links at 2 MB", "2048", 10, 30},
    };
    // A server with eight terminals; the one where he types is 01-05.
    constexpr qsizetype kTerminali = 8;
    constexpr qint16 kPrimoRumoroso = 101;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovoLog(c.dimensioneKB);
        QStringList scritte;
        QStringList trattenute;
        for (int s = 0; s < 60; ++s) {
            for (qint16 link = kPrimoRumoroso; link < kPrimoRumoroso + c.rumorosi; ++link)
                SecondoDiUnLinkRumoroso(link, s);
            const int n = (s - 1) / (60 / c.rifiuti);
            if ((s - 1) % (60 / c.rifiuti) == 0 && n < c.rifiuti) {
                // Each try under another operator's code: no line repeats another whole.
                const QString riga = QStringLiteral("login of operator %1 refused on terminal 01-05 (wrong password)")
                                         .arg(n + 1, 4, 10, QLatin1Char('0'));
                LogAzioneLontana(0, 0, riga, FonteTerminale(1, 5), QStringLiteral("login refused"), kTerminali);
                (n < 10 ? scritte : trattenute) << m_adesso.toString(QStringLiteral("HH:mm:ss ")) + riga;
            }
            Avanza(1);
        }
        Avanza(1);
        RegistroErrori::Istanza().Tick();
        const QStringList righe = OraETesto(RigheLog());
        for (const QString& attesa : std::as_const(scritte))
            EXPECT_TRUE(righe.contains(attesa)) << attesa.toStdString();
        for (const QString& tenuta : std::as_const(trattenute))
            EXPECT_FALSE(righe.contains(tenuta)) << tenuta.toStdString();
        const QStringList conteggi = RigheLog().filter(QStringLiteral("held back since the last line"));
        if (!trattenute.isEmpty()) {
            EXPECT_EQ(conteggi
                          .filter(QStringLiteral("lines from terminal 01-05 held back since the last line, of the "
                                                 "kind \"login refused\""))
                          .size(),
                      1)
                << conteggi.join('\n').toStdString();
        }
        for (qint16 link = kPrimoRumoroso; link < kPrimoRumoroso + c.rumorosi; ++link) {
            EXPECT_EQ(conteggi.filter(QStringLiteral("lines from link %1 held back since the last line, of the kind "
                                                     "\"error LeggiRecordOSP: unreadable record\"")
                                          .arg(link))
                          .size(),
                      1)
                << link;
        }
    }
}

// However many far ends flood, and however many of them are new in every
// minute, the log's minute stays within its bytes, count lines included.
TEST_F(RegistroRipetizioniTest, MoltiLontaniRumorosiEntroIByteDelMinuto)
{
    for (const int rumorosi : {50, 2000}) {
        SCOPED_TRACE(rumorosi);
        SvuotaLog();
        ScriviFile(QStringLiteral("impostazioni.ini"), "[RegistroErrori]\nDimensioneMassimaKB=2048\n");
        RegistroErrori::Istanza().ImpostaOrologio([this] { return m_adesso; });
        m_adesso = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
        qint64 prima = ByteLog(m_dir.path());
        for (int m = 0; m < 3; ++m) {
            for (int s = 0; s < 60; ++s) {
                // Each second a share of the noisy far ends speaks: links
                // with garbled records and new texts, terminals with logins
                // refused, each minute under new numbers.
                for (int n = s; n < rumorosi; n += 60) {
                    const qint16 link = static_cast<qint16>(100 + m * rumorosi + n);
                    SecondoDiUnLinkRumoroso(link, s);
                    const qint16 ss = static_cast<qint16>(link / 100);
                    const qint16 tt = static_cast<qint16>(link % 100);
                    for (int i = 0; i < 20; ++i)
                        LogAzioneLontana(0, 0,
                                  QStringLiteral("login of operator %1 refused on terminal %2-%3 (wrong password)")
                                      .arg(i, 4, 10, QLatin1Char('0'))
                                      .arg(ss, 2, 10, QLatin1Char('0'))
                                      .arg(tt, 2, 10, QLatin1Char('0')),
                                  FonteTerminale(ss, tt), QStringLiteral("login refused"));
                }
                Avanza(1);
            }
            RegistroErrori::Istanza().Tick();
            const qint64 dopo = ByteLog(m_dir.path());
            // The log's minute at 2 MB is 32 KB, the far ends' half of it
            // 16 KB; their count lines come on top, one for each kind of
            // theirs written and then held back.
            EXPECT_LT(dopo - prima, 40 * 1024) << m;
            prima = dopo;
        }
    }
}

// Whatever floods the log, the notices of the operator's own actions are
// each written at its time and in its order, however many and however alike.
TEST_F(RegistroRipetizioniTest, AzioniDellOperatoreScritteAlLoroMomentoDuranteUnaInondazione)
{
    QStringList attese;
    for (int s = 0; s < 30; ++s) {
        for (int i = 0; i < 1000; ++i)
            LogErrore(0, 0, 0, QStringLiteral("VRX-CheckNetMessage : Len  : %1 too short, message dropped").arg(i % 4));
        const QString login = QStringLiteral("01-%1 Login 0001 Rossi Mario").arg(s % 3, 2, 10, QLatin1Char('0'));
        LogAzioneOperatore(0, 541, login);
        LogAzioneOperatore(0, 0, QStringLiteral("Logout 01-02"));
        attese << QStringLiteral("10:00:%1 ").arg(s, 2, 10, QLatin1Char('0')) + login
               << QStringLiteral("10:00:%1 Logout 01-02").arg(s, 2, 10, QLatin1Char('0'));
        Avanza(1);
    }
    QStringList azioni = OraETesto(RigheLog().filter(QRegularExpression(QStringLiteral("Login|Logout"))));
    EXPECT_EQ(azioni, attese);
    // The flood's four lines, ten times each.
    EXPECT_EQ(RigheLog().filter(QStringLiteral("VRX-CheckNetMessage")).size(), 40);
}

TEST_F(RegistroRipetizioniTest, AvvisoCheNonSiFermaContatoMinutoPerMinuto)
{
    const QString testo = QStringLiteral("VRX-HandleMessage : reject");
    LogErrore(0, 0, 0, testo);
    for (int s = 0; s < 130; ++s) {
        Avanza(1);
        LogErrore(0, 0, 0, testo);
    }
    RegistroErrori::Istanza().Tick();
    QStringList attese;
    for (int s = 0; s < 10; ++s)
        attese << QStringLiteral("10:00:0%1 ").arg(s) + testo;
    attese << "10:00:59 " + testo + " (repeated 50 times since the last line)"
           << "10:01:59 " + testo + " (repeated 60 times since the last line)";
    EXPECT_EQ(OraETesto(RigheLog()), attese);
    RegistroErrori::Istanza().Scarica();
    EXPECT_EQ(OraETesto({RigheLog().last()}),
              QStringList({"10:02:10 " + testo + " (repeated 11 times since the last line)"}));
}

TEST_F(RegistroRipetizioniTest, SorgentiETestiDiversiNonSiNascondonoATurno)
{
    // Same text with other numbers, other texts: each is its own entry; the
    // notices are each written, the error once and then counted.
    for (int i = 0; i < 3; ++i) {
        LogErrore(0, 0, 0, QStringLiteral("a"));
        LogErrore(0, 28, 0, QStringLiteral("a"));
        LogErrore(0, 0, 5, QStringLiteral("a"));
        LogErrore(0, 0, 0, QStringLiteral("b"));
    }
    EXPECT_EQ(RigheLog().size(), 10);
    EXPECT_EQ(RigheLog().filter(QStringLiteral("\t5\ta")).size(), 1);
    RegistroErrori::Istanza().Scarica();
    EXPECT_TRUE(RigheLog().last().endsWith(QStringLiteral("\t5\ta (repeated 2 times since the last line)")));
}

TEST_F(RegistroRipetizioniTest, ConteggioInSospesoScrittoQuandoLeRipetizioniFiniscono)
{
    LogErrore(0, 0, 8002, QStringLiteral("porta 3 non apribile"));
    LogErrore(0, 0, 8002, QStringLiteral("porta 3 non apribile"));
    LogErrore(0, 0, 8002, QStringLiteral("porta 3 non apribile"));
    Avanza(61);
    // Any entry after the minute writes the count left pending.
    LogErrore(0, 0, 0, QStringLiteral("altro"));
    EXPECT_TRUE(LogContiene({"porta 3 non apribile (repeated 2 times since the last line)"}));
    // And so does the end of the program, for one still within its minute.
    LogErrore(0, 0, 5, QStringLiteral("altro"));
    LogErrore(0, 0, 5, QStringLiteral("altro"));
    RegistroErrori::Istanza().Scarica();
    EXPECT_TRUE(LogContiene({"altro (repeated 1 times since the last line)"}));
    EXPECT_EQ(RigheLog().size(), 5);
}

TEST_F(RegistroRipetizioniTest, TestoConSegnapostoNonAlteratoDalConteggio)
{
    LogErrore(0, 0, 5, QStringLiteral("x %1 %2"));
    LogErrore(0, 0, 5, QStringLiteral("x %1 %2"));
    Avanza(60);
    RegistroErrori::Istanza().Tick();
    EXPECT_TRUE(RigheLog().last().endsWith("x %1 %2 (repeated 1 times since the last line)"));
}

TEST_F(RegistroErroriTest, FileRuotatoAllaDimensioneImpostataUnoVecchioTenuto)
{
    ScriviFile(QStringLiteral("impostazioni.ini"), "[RegistroErrori]\nDimensioneMassimaKB=1\n");
    // About 60 bytes a line: a 1 KB log holds some 17 lines. Each line from
    // a source of its own, so that none is held back as one of a kind.
    for (int i = 0; i < 100; ++i)
        LogErrore(static_cast<qint16>(i), 0, 0, QStringLiteral("voce numero %1 abbastanza lunga").arg(i, 3, 10, QLatin1Char('0')));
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
