#include "common/testi_lingua.h"
#include "tests/support/cartella_prova.h"

#include "common/formato.h"
#include "common/testo_acceleratore.h"

#include <QFile>

#include <map>
#include <set>

namespace velkor {
namespace {

class TestiLinguaTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        TestiLingua::Istanza().Reset();
    }
    void TearDown() override
    {
        TestiLingua::Istanza().Reset();
        CartellaProva::TearDown();
    }
    TestiLingua& testi = TestiLingua::Istanza();
};

// Every row of the shipped file is readable and has Italian and English, and
// the numbers fit the console's 750 texts.
TEST_F(TestiLinguaTest, CopiaInternaCompletaInItalianoEInglese)
{
    QFile file(":/testi.tsv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int righe = 0;
    for (const QString& riga : QString::fromUtf8(file.readAll()).split('\n')) {
        if (riga.isEmpty() || riga.startsWith('#'))
            continue;
        ++righe;
        const QStringList colonne = riga.split('\t');
        ASSERT_GE(colonne.size(), 3) << qPrintable(riga);
        EXPECT_FALSE(colonne[1].trimmed().isEmpty()) << qPrintable(riga);
        EXPECT_FALSE(colonne[2].trimmed().isEmpty()) << qPrintable(riga);
        bool numero = false;
        const int n = colonne[0].toInt(&numero);
        EXPECT_TRUE(!numero || (n >= 0 && n < 750)) << qPrintable(riga);
    }
    EXPECT_GT(righe, 10);

    testi.Init(750, m_dir.path());
    EXPECT_TRUE(RigheLog().isEmpty()) << qPrintable(RigheLog().join('\n'));
    EXPECT_EQ(testi.Testo(86), "Velkor063");
    EXPECT_EQ(testi.Testo(10), "Uscire dal programma?");
    testi.SetLingua(2);
    EXPECT_EQ(testi.Testo(10), "Exit the program?");
    EXPECT_FALSE(testi.FontName().isEmpty());
    EXPECT_FALSE(testi.FontNameLista().isEmpty());
}

TEST_F(TestiLinguaTest, TestoMancanteRipiegaSuIngleseEPoiItaliano)
{
    ScriviFile("testi.tsv", "700\tuno\tone\ttrois\n"
                            "701\tsolo italiano\n"
                            "702\t\tonly english\n"
                            "703\tàèì\t\t\t\t\t\t\t\t\tdieci\n");
    testi.Init(750, m_dir.path());
    struct Caso {
        qint16 lingua;
        qint16 numero;
        QString atteso;
    };
    const Caso casi[] = {
        {1, 700, "uno"},   {2, 700, "one"},          {3, 700, "trois"},
        {3, 701, "solo italiano"}, {2, 701, "solo italiano"},
        {1, 702, "only english"},  {5, 702, "only english"},
        {1, 703, "àèì"},   {10, 703, "dieci"},        {9, 703, "àèì"},
    };
    for (const Caso& c : casi) {
        testi.SetLingua(c.lingua);
        EXPECT_EQ(testi.Testo(c.numero), c.atteso) << c.lingua << " " << c.numero;
    }
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(TestiLinguaTest, NumeroSenzaTestoDaVuotoESegnalatoUnaVolta)
{
    testi.Init(750, m_dir.path());
    EXPECT_EQ(testi.Testo(749), "");
    EXPECT_EQ(testi.Testo(749), "");
    EXPECT_EQ(testi.Testo(750), "");
    EXPECT_EQ(testi.Testo(-1), "");
    const QStringList righe = RigheLog();
    EXPECT_EQ(righe.filter("text 749 missing").size(), 1);
    EXPECT_EQ(righe.filter("text 750 missing").size(), 1);
    EXPECT_EQ(righe.filter("text -1 missing").size(), 1);
}

// The folder's file replaces the built-in rows it gives and leaves the others.
TEST_F(TestiLinguaTest, FileDellaCartellaSopraLaCopiaInterna)
{
    ScriviFile("TESTI.TSV", "10\tEsci?\tQuit?\r\n"
                            "font\tArial\t\tTimes\r\n");
    testi.Init(750, m_dir.path());
    EXPECT_EQ(testi.Testo(10), "Esci?");
    EXPECT_EQ(testi.Testo(86), "Velkor063");
    EXPECT_EQ(testi.FontName(), "Arial");
    testi.SetLingua(3);
    EXPECT_EQ(testi.FontName(), "Times");
    testi.SetLingua(2);
    EXPECT_EQ(testi.Testo(10), "Quit?");
    EXPECT_EQ(testi.FontName(), "Arial");
    EXPECT_EQ(testi.FontNameLista(), "Monospace");
}

TEST_F(TestiLinguaTest, RigheIlleggibiliSaltateConUnaRigaDiLog)
{
    ScriviFile("testi.tsv", "# comment\n"
                            "abc\tx\ty\n"
                            "\n"
                            "12x\tx\ty\n"
                            "-5\tx\ty\n"
                            "704\triga1\\nriga2\\tcol\\\\fine\\q\tline\n"
                            "705\tprima\tfirst\n"
                            "705\tseconda\tsecond\n"
                            "706\ta\tb\tc\td\te\tf\tg\th\ti\tj\tundici\n");
    testi.Init(750, m_dir.path());
    EXPECT_TRUE(LogContiene({"testi.tsv line 2 skipped", "abc"}));
    EXPECT_TRUE(LogContiene({"testi.tsv line 4 skipped", "12x"}));
    EXPECT_TRUE(LogContiene({"testi.tsv line 5 skipped", "-5"}));
    EXPECT_TRUE(LogContiene({"line 8", "text 705 given twice"}));
    EXPECT_TRUE(LogContiene({"line 9", "more than 10 languages"}));
    EXPECT_EQ(RigheLog().size(), 5);
    EXPECT_EQ(testi.Testo(704), "riga1\nriga2\tcol\\fine\\q");
    EXPECT_EQ(testi.Testo(705), "seconda");
    testi.SetLingua(10);
    EXPECT_EQ(testi.Testo(706), "j");
}

TEST_F(TestiLinguaTest, RigheOltreIlMassimoSonoDiUnAltroProgramma)
{
    ScriviFile("testi.tsv", "549\tultimo\tlast\n600\tconsole\tconsole\n");
    testi.Init(550, m_dir.path());
    EXPECT_EQ(testi.Testo(549), "ultimo");
    EXPECT_TRUE(RigheLog().isEmpty());
    EXPECT_EQ(testi.Testo(600), "");
}

TEST_F(TestiLinguaTest, SceltaDellaLingua)
{
    testi.Init(750, m_dir.path());
    qint16 n = 0;
    testi.Lingua(n);
    EXPECT_EQ(n, 1);
    testi.SetLingua(9);
    testi.Lingua(n);
    EXPECT_EQ(n, 9);
    for (const qint16 fuori : {0, 11, -1}) {
        testi.SetLingua(fuori);
        testi.Lingua(n);
        EXPECT_EQ(n, 9) << fuori;
    }
    EXPECT_TRUE(LogContiene({"language 11 does not exist"}));
}

// Each Init starts again from the built-in copy alone: the rows and fonts of
// an earlier folder file do not stay, and the number of texts is the new one.
TEST_F(TestiLinguaTest, InitDiNuovoRiparteDallaCopiaInterna)
{
    ScriviFile("testi.tsv", "10\tEsci?\tQuit?\n"
                            "740\tsolo nel file\n"
                            "font\tArial\n");
    testi.Init(750, m_dir.path());
    EXPECT_EQ(testi.Testo(10), "Esci?");
    EXPECT_EQ(testi.Testo(740), "solo nel file");
    EXPECT_EQ(testi.Testo(557), "Relè centrale");
    EXPECT_EQ(testi.FontName(), "Arial");

    ASSERT_TRUE(QFile::remove(Percorso("testi.tsv")));
    testi.Init(750, m_dir.path());
    EXPECT_EQ(testi.Testo(10), "Uscire dal programma?");
    EXPECT_EQ(testi.Testo(740), "");
    EXPECT_NE(testi.FontName(), "Arial");

    testi.Init(550, m_dir.path());
    EXPECT_EQ(testi.Testo(557), "");
    EXPECT_EQ(testi.Testo(10), "Uscire dal programma?");
    testi.Init(750, m_dir.path());
    EXPECT_EQ(testi.Testo(557), "Relè centrale");
}

TEST_F(TestiLinguaTest, TestoPrimaDiInitUsaLaCopiaInterna)
{
    EXPECT_EQ(testi.Testo(86), "Velkor063");
    EXPECT_EQ(testi.Testo(2), "Inglese");
}

// Dates and times follow the language in use: the month and day names of
// Italian under language 1, of English under language 2.
TEST_F(TestiLinguaTest, LaLocaleSegueLaLingua)
{
    const QLocale prima;
    EXPECT_EQ(TestiLingua::LocaleLingua(1).language(), QLocale::Italian);
    EXPECT_EQ(TestiLingua::LocaleLingua(2).language(), QLocale::English);
    EXPECT_EQ(TestiLingua::LocaleLingua(10).language(), QLocale::Romanian);
    EXPECT_EQ(TestiLingua::LocaleLingua(11).language(), QLocale::Italian);
    const QDateTime t(QDate(2026, 12, 15), QTime(4, 0, 54));
    testi.ApplicaLocale();
    EXPECT_EQ(Format(t, "dddd d mmmm yyyy"), QString::fromUtf8("marted\u00ec 15 dicembre 2026"));
    EXPECT_EQ(Format(t, "ttttt"), "04:00:54");
    testi.SetLingua(2);
    testi.ApplicaLocale();
    EXPECT_EQ(Format(t, "dddd d mmmm yyyy"), "Tuesday 15 December 2026");
    QLocale::setDefault(prima);
}

// The chords of the windows that come by themselves (the acknowledgement's
// Riconosci and Verbale, the menu Chiudi of a map an event shows, a received
// message's answer and close buttons) are pressed there only when the
// operator meant that window: in no language does one of
// them share its letter with a chord of another window of the console (the
// main window's menus, a panel's Ricezione, a dialog's buttons, another
// window that comes by itself), which an Alt pressed for that one, after the
// window came with the keyboard, would press in its place. Every text with an
// "&" is a menu's or a button's.
TEST_F(TestiLinguaTest, GliAccordiDelleFinestreCheVengonoDaSeNonSonoQuelliDiAltreFinestre)
{
    const std::set<int> venuteDaSe(std::begin(kTestiAccordiVenutiDaSe), std::end(kTestiAccordiVenutiDaSe));
    QFile file(":/testi.tsv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Per language column: the letter of each text's chord.
    std::map<int, std::map<int, QChar>> accordi;
    for (const QString& riga : QString::fromUtf8(file.readAll()).split('\n')) {
        if (riga.isEmpty() || riga.startsWith('#'))
            continue;
        const QStringList colonne = riga.split('\t');
        bool numero = false;
        const int n = colonne[0].toInt(&numero);
        for (int lingua = 1; numero && lingua < colonne.size(); ++lingua)
            if (const QChar c = LetteraAccordo(colonne[lingua]); !c.isNull())
                accordi[lingua][n] = c;
    }
    for (const int n : venuteDaSe)
        for (const int lingua : {1, 2})
            EXPECT_TRUE(accordi[lingua].count(n)) << "text " << n << " has no chord in language " << lingua;
    for (const auto& [lingua, testi] : accordi)
        for (const auto& [n, lettera] : testi) {
            if (!venuteDaSe.count(n))
                continue;
            for (const auto& [altro, suaLettera] : testi)
                EXPECT_TRUE(altro == n || suaLettera != lettera)
                    << "language " << lingua << ": Alt+" << QString(lettera).toStdString() << " of text " << n
                    << " is also the chord of text " << altro;
        }
}

// A folder's testi.tsv of an older version, or edited by hand, that gives a
// window coming by itself a chord of another window (last version's
// "&Riconosci" beside the menu "&Ricezione": Alt+R pressed for the reception
// would acknowledge the alarm), or another window a chord of such a window, in
// any language: the clash is logged with the file, and the built-in text of
// the number that clashes is used, the window's own first; the folder's other
// rows stay.
TEST_F(TestiLinguaTest, UnAccordoDiUnaFinestraCheVieneDaSeDatoAdAltroDalFileDellaCartellaTornaQuelloInterno)
{
    const struct {
        const char* nome;
        QByteArray file;
        std::map<qint16, QString> attesi;  // text number -> text in language 1 (or 2, below 0)
        QStringList log;                   // what the lines of the log say, one line each
    } casi[] = {
        {"last version's Riconosci",
         "730\t&Riconosci\tAck&nowledge\n10\tEsci?\tQuit?\n",
         {{730, "Rico&nosci"}, {-730, "Ack&nowledge"}, {10, "Esci?"}, {98, "&Ricezione"}},
         {"Alt+R, the chord of text 730 (\"&Riconosci\") of a window that comes by itself, is also that of text 98 "
          "(\"&Ricezione\") in language 1: the built-in text 730 is used"}},
        {"a menu taking the acknowledgement's letter",
         "98\t&Nuova ricezione\t&Reception\n",
         {{98, "&Ricezione"}, {730, "Rico&nosci"}},
         {"Alt+N, the chord of text 730 (\"Rico&nosci\") of a window that comes by itself, is also that of text 98 "
          "(\"&Nuova ricezione\") in language 1: the built-in text 98 is used"}},
        {"a clash in English only",
         "731\tVer&bale\t&Report\n",
         {{731, "Ver&bale"}, {-731, "Repor&t"}},
         {"Alt+R, the chord of text 731 (\"&Report\") of a window that comes by itself, is also that of text 98 "
          "(\"&Reception\") in language 2: the built-in text 731 is used"}},
        {"a language of the file's own, and a text only the file has",
         "740\tUno\tOne\t&Nouveau\n212\tC&hiudi\tClose &map\tFermer &la carte\n",
         {{740, ""}, {212, "C&hiudi"}},
         {"Alt+N, the chord of text 730 (\"Ack&nowledge\") of a window that comes by itself, is also that of text 740 "
          "(\"&Nouveau\") in language 3: text 740 is left out",
          "Alt+L, the chord of text 212 (\"Fermer &la carte\") of a window that comes by itself, is also that of text "
          "461 (\"&Links\") in language 3: the built-in text 212 is used"}},
        {"the window's own built-in text clashing with another row of the file",
         "730\t&Riconosci\tAck&nowledge\n89\t&Nuove impostazioni\t&Setup\n",
         {{730, "Rico&nosci"}, {89, "&Impostazione"}},
         {"the built-in text 730 is used", "the built-in text 89 is used"}},
        // Two windows that come by themselves sharing a letter: Alt+N pressed
        // to answer a message acknowledges the alarm whose window came with
        // the keyboard just then; Alt+M meant to close a message closes the
        // alarm's map.
        {"a message's answer taking the acknowledgement's letter",
         "718\tRispo&ndi\tRespon&d\n",
         {{718, "Rispon&di"}, {730, "Rico&nosci"}},
         {"Alt+N, the chord of text 730 (\"Rico&nosci\") of a window that comes by itself, is also that of text 718 "
          "(\"Rispo&ndi\") in language 1: the built-in text 718 is used"}},
        {"a message's close taking the map's letter in English",
         "719\tChiudi messag&gio\tClose &message\n",
         {{-719, "Close messa&ge"}, {-212, "Close &map"}},
         {"Alt+M, the chord of text 212 (\"Close &map\") of a window that comes by itself, is also that of text 719 "
          "(\"Close &message\") in language 2: the built-in text 719 is used"}},
        // Without a chord (an older file's text, a row left empty) such a
        // window cannot be answered from the keyboard alone: a message's
        // picture buttons would have none at all.
        {"a message's answer without a chord",
         "718\tRispondi\tRespond\n",
         {{718, "Rispon&di"}, {-718, "Respon&d"}},
         {"text 718 (\"Rispondi\") of a window that comes by itself has no chord in language 1: the built-in text 718 "
          "is used"}},
        {"an empty row for the acknowledgement's button",
         "730\t\t\n",
         {{730, "Rico&nosci"}},
         {"text 730 (\"\") of a window that comes by itself has no chord in language 1: the built-in text 730 is used"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        SvuotaLog();
        testi.Reset();
        ScriviFile("testi.tsv", caso.file);
        testi.Init(750, m_dir.path());
        const QStringList righe = RigheLog();
        for (const QString& pezzo : caso.log)
            EXPECT_EQ(righe.filter(pezzo).size(), 1) << pezzo.toStdString() << "\n" << righe.join('\n').toStdString();
        for (const QString& riga : righe)
            EXPECT_TRUE(riga.contains(Percorso("testi.tsv"))) << riga.toStdString();
        EXPECT_EQ(righe.size(), caso.log.size()) << righe.join('\n').toStdString();
        for (const auto& [numero, atteso] : caso.attesi) {
            testi.SetLingua(numero < 0 ? 2 : 1);
            EXPECT_EQ(testi.Testo(static_cast<qint16>(std::abs(numero))), atteso) << numero;
        }
    }
    // The links program has no window that comes by itself: its texts are
    // not looked at.
    SvuotaLog();
    ScriviFile("testi.tsv", "212\t&Riconosci\t&Close\n");
    testi.Init(550, m_dir.path());
    testi.SetLingua(1);
    EXPECT_EQ(testi.Testo(212), "&Riconosci");
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

} // namespace
} // namespace velkor
