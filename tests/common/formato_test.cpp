/*
 * Pins the edge cases of the text helpers, which turn numbers, dates and times into text by a
 * picture, read numbers back and cut or search strings, and of a table indexed from 1. Most tests
 * run a list of cases through one function and print the failing input. String positions also
 * count from 1, and those outside the text give an empty or clipped result, whereas a table index
 * out of range throws. The locale test changes the process-wide default locale and has to put it
 * back.
 */
#include "common/formato.h"

#include <gtest/gtest.h>
#include <limits>

namespace velkor {
namespace {

// Digits fill the picture from the right, and those left over go in front: 143200 gives 14:32:00,
// 1234567 gives 123:45:67. The zeros set a minimum width that does not count the sign, so -1 with
// 000 is -001. The smallest qint64 is listed because its positive value does not fit the type.
TEST(FormatoTest, NumeriConPicture)
{
    struct Caso {
        qint64 n;
        const char* picture;
        const char* atteso;
    };
    const Caso casi[] = {
        {7, "000", "007"},
        {0, "000", "000"},
        {-1, "000", "-001"},
        {1234, "000", "1234"},       // a wider value widens the text
        {-1234, "00", "-1234"},
        {5, "0", "5"},
        {0, "0", "0"},
        {143200, "00:00:00", "14:32:00"},
        {1432, "00:00:00", "00:14:32"},
        {1234567, "00:00:00", "123:45:67"},
        {42, "", "42"},
        {std::numeric_limits<qint64>::min(), "000", "-9223372036854775808"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Format(c.n, QString::fromLatin1(c.picture)), QString::fromLatin1(c.atteso))
            << c.n << " " << c.picture;
    EXPECT_EQ(Format(2), "2");
    EXPECT_EQ(Format(-2), "-2");
}

// Non-negative numbers carry a blank where the minus sign would stand, which Format without a
// picture does not add.
TEST(FormatoTest, StrHaUnBlancoDavantiAiNonNegativi)
{
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-5), "-5");
}

// Blanks, tabs and newlines are skipped, even between digits or after the sign, so "1 2 3" reads
// as 123. Reading stops at the first other character: 12.7 gives 12 and 1e3 gives 1. The prefixes
// &H and &O switch to base 16 and 8, so &H1F is 16 + 15 = 31. Values too large for qint64 stop at
// its limits instead of wrapping.
TEST(FormatoTest, ValLeggeLeCifreIniziali)
{
    constexpr qint64 massimo = std::numeric_limits<qint64>::max();
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    struct Caso {
        const char* testo;
        qint64 atteso;
    };
    const Caso casi[] = {
        {"  12ab", 12},
        {"abc", 0},
        {"", 0},
        {"-5", -5},
        {"+7", 7},
        {"- 5", -5},
        {"--5", 0},
        {"1 2 3", 123},
        {"\t\n 8", 8},
        {"007", 7},
        {"12.7", 12},
        {"1e3", 1},
        {"&H1F", 31},
        {"&h020", 32},
        {"&O17", 15},
        {"&X1", 0},
        {"9223372036854775807", massimo},
        {"99999999999999999999", massimo},
        {"-9223372036854775808", minimo},
        {"-99999999999999999999", minimo},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Val(QString::fromLatin1(c.testo)), c.atteso) << '"' << c.testo << '"';
}

// The picture mm means minutes when it follows the hours and the month otherwise: in
// hh:mm:ssddmmyyyy the first gives 32, the second 03. With nn it is minutes in any case. The
// picture y is the day of the year, here 31 + 29 + 5 = 65 because 2004 is a leap year.
TEST(FormatoTest, PictureDiDataEOra)
{
    const QDateTime t(QDate(2004, 3, 5), QTime(14, 32, 7));
    struct Caso {
        const char* picture;
        const char* atteso;
    };
    const Caso casi[] = {
        {"hh:mm:ss", "14:32:07"},
        {"hh:mm", "14:32"},
        {"HH:MM", "14:32"},
        {"ddmmyyyy", "05032004"},
        {"dd/mm/yyyy", "05/03/2004"},
        {"dd/mm/yy", "05/03/04"},
        {"mm/dd/yyyy", "03/05/2004"},
        {"mm/dd/yy", "03/05/04"},
        {"dd-mm-yy", "05-03-04"},
        {"dd-mm-yyyy", "05-03-2004"},
        {"hh:mm:ssddmmyyyy", "14:32:0705032004"},
        {"hh:mm AM/PM", "02:32 PM"},
        {"h:mm am/pm", "2:32 pm"},
        {"h:mm A/P", "2:32 P"},
        {"hh nn", "14 32"},
        {"hh", "14"},
        {"mm", "03"},
        {"d/m/yyyy", "5/3/2004"},
        {"y", "65"},
        {"\\h hh", "h 14"},
        {"\"ore\" hh", "ore 14"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Format(t, QString::fromLatin1(c.picture)), QString::fromLatin1(c.atteso)) << c.picture;

    // On the 12-hour clock both hour 0 and hour 12 show as 12, so only AM or PM tells them apart.
    EXPECT_EQ(Format(QTime(0, 5), "hh:mm AM/PM"), "12:05 AM");
    EXPECT_EQ(Format(QTime(12, 5), "hh:mm AM/PM"), "12:05 PM");
    EXPECT_EQ(Format(QTime(9, 8, 7), "hh:mm:ss"), "09:08:07");
    // A date without a time counts as midnight.
    EXPECT_EQ(Format(QDate(2004, 3, 5), "dd/mm/yyyy hh:mm"), "05/03/2004 00:00");
    // Invalid values give an empty text whatever the picture asks for.
    EXPECT_EQ(Format(QDateTime(), "hh:mm"), "");
    EXPECT_EQ(Format(QDate(), "dd"), "");
    EXPECT_EQ(Format(QTime(), "hh"), "");
}

TEST(FormatoTest, PictureDelSistemaSeguonoLaLocale)
{
    // Holds the default locale for the last line of the test; without that restore, later tests in
    // the same process would format with the US one.
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QDateTime t(QDate(2004, 3, 5), QTime(14, 32, 7));
    EXPECT_EQ(Format(t, "ddddd"), "05/03/04");
    EXPECT_EQ(Format(t, "ttttt"), "14:32:07");
    EXPECT_EQ(Format(t, "mmm"), "mar");
    EXPECT_EQ(Format(t, "dddd"), "venerd\u00ec");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Format(t, "ttttt"), "2:32:07 PM");
    QLocale::setDefault(prima);
}

// The accepted inputs have 12, 13 or 16 characters; missing colons are put in and missing seconds
// become 00. Other lengths, such as 10 or 17, give an empty text.
TEST(FormatoTest, TestiDataOraASediciCaratteri)
{
    EXPECT_EQ(TestoDataOra(QDateTime(QDate(2004, 3, 5), QTime(14, 32, 7))), "14:32:0705032004");
    struct Caso {
        const char* testo;
        const char* atteso;
    };
    const Caso casi[] = {
        {"143205032004", "14:32:0005032004"},
        {"14:3205032004", "14:32:0005032004"},
        {"14:32:1105032004", "14:32:1105032004"},
        {"1432050320", ""},
        {"", ""},
        {"14:32:11050320041", ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NormalizzaDataOra(QString::fromLatin1(c.testo)), QString::fromLatin1(c.atteso)) << c.testo;
}

// The start and length mark a window that is then clipped to the text: start -1 with length 4
// covers positions -1 to 2, which leaves "ab". The huge values check that start plus length does
// not overflow.
TEST(FormatoTest, MidTollerante)
{
    const QString s = QStringLiteral("abcdef");
    constexpr qint64 enorme = std::numeric_limits<qint64>::max();
    struct Caso {
        qint64 inizio;
        qint64 lunghezza;
        const char* atteso;
    };
    const Caso casi[] = {
        {1, 6, "abcdef"}, {2, 3, "bcd"}, {5, 10, "ef"}, {6, 1, "f"},
        {7, 1, ""},       {0, 2, "a"},   {-5, 2, ""},   {-1, 4, "ab"},
        {1, 0, ""},       {2, -1, ""},   {enorme, enorme, ""}, {-enorme, enorme, ""}, {-3, enorme, "abcdef"},
        {std::numeric_limits<qint64>::min(), 3, ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Mid(s, c.inizio, c.lunghezza), QString::fromLatin1(c.atteso)) << c.inizio << "," << c.lunghezza;
    EXPECT_EQ(Mid(s, 3), "cdef");
    EXPECT_EQ(Mid(s, 0), "abcdef");
    EXPECT_EQ(Mid(s, 10), "");
    EXPECT_EQ(Mid(QString(), 1, 1), "");
}

TEST(FormatoTest, LeftERightTolleranti)
{
    const QString s = QStringLiteral("abcdef");
    for (const auto& [n, sinistra, destra] : std::vector<std::tuple<qint64, QString, QString>>{
             {-1, "", ""}, {0, "", ""}, {2, "ab", "ef"}, {6, "abcdef", "abcdef"}, {100, "abcdef", "abcdef"}}) {
        EXPECT_EQ(Left(s, n), sinistra) << n;
        EXPECT_EQ(Right(s, n), destra) << n;
    }
}

// The result counts from the beginning of the text, not from the start position: searching "bc"
// from 3 gives 5. A start below 1 acts as 1, and case matters. An empty search text is found at
// the start position itself, as long as that lies within the text.
TEST(FormatoTest, InStrContaDaUno)
{
    const QString s = QStringLiteral("abcabc");
    struct Caso {
        qint64 inizio;
        const char* cosa;
        int atteso;
    };
    const Caso casi[] = {
        {1, "bc", 2}, {3, "bc", 5}, {0, "bc", 2}, {-7, "a", 1}, {6, "bc", 0}, {7, "a", 0},
        {1, "x", 0},  {1, "B", 0},  {2, "", 2},   {6, "", 6},   {7, "", 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(InStr(c.inizio, s, QString::fromLatin1(c.cosa)), c.atteso) << c.inizio << " " << c.cosa;
    EXPECT_EQ(InStr(s, "ca"), 3);
    // In an empty text even position 1 is past the end, hence 0.
    EXPECT_EQ(InStr(QString(), QString()), 0);
}

// Tabs stay, unlike in Val, which skips them.
TEST(FormatoTest, TrimTogliSoloGliSpazi)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim(" a  "), " a");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("   "), "");
}

// Aggiungi returns the index of the new entry, which equals the new count. Growing keeps the
// entries and adds default values at the end; shrinking drops entries from the end.
TEST(Tabella1Test, IndiciDaUnoAConta)
{
    Tabella1<QString> t;
    EXPECT_EQ(t.Conta(), 0);
    EXPECT_EQ(t.Aggiungi("uno"), 1);
    EXPECT_EQ(t.Aggiungi("due"), 2);
    EXPECT_EQ(t[1], "uno");
    EXPECT_EQ(t[2], "due");
    t[2] = "DUE";
    t.Ridimensiona(4);
    EXPECT_EQ(t.Conta(), 4);
    EXPECT_EQ(t[2], "DUE");
    EXPECT_EQ(t[4], "");
    QStringList inOrdine;
    for (const QString& v : t)
        inOrdine << v;
    EXPECT_EQ(inOrdine, QStringList({"uno", "DUE", "", ""}));
    t.Ridimensiona(1);
    EXPECT_EQ(t.Conta(), 1);
    EXPECT_EQ(t[1], "uno");
    Tabella1<int> numeri(3);
    EXPECT_EQ(numeri.Conta(), 3);
    EXPECT_EQ(numeri[3], 0);
}

TEST(Tabella1Test, FuoriIntervalloErrore9)
{
    Tabella1<int> t;
    const Tabella1<int>& costante = t;
    // Gives the number of the Errore thrown by the access, or 0 if none is thrown. Both returns
    // must have the same type for the lambda's return type to be deduced.
    auto numeroErrore = [](auto&& accesso) {
        try {
            accesso();
        } catch (const Errore& e) {
            EXPECT_EQ(e.descrizione(), "subscript out of range");
            return e.numero();
        }
        return 0;
    };
    EXPECT_EQ(numeroErrore([&] { t[1]; }), NumErrore::IndiceFuoriIntervallo);
    t.Aggiungi(10);
    t.Aggiungi(20);
    // With two entries, 3 is the first index past the end. The int limits catch a check that first
    // subtracts 1 from the index, which would overflow at the minimum.
    for (const int i : {0, -1, 3, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_EQ(numeroErrore([&] { t[i]; }), NumErrore::IndiceFuoriIntervallo) << i;
        EXPECT_EQ(numeroErrore([&] { costante[i]; }), NumErrore::IndiceFuoriIntervallo) << i;
        EXPECT_FALSE(t.Valido(i));
    }
    EXPECT_EQ(costante[2], 20);
    t.Svuota();
    EXPECT_EQ(numeroErrore([&] { t[1]; }), NumErrore::IndiceFuoriIntervallo);
}

} // namespace
} // namespace velkor
