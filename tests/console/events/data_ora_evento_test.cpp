/*
 * Checks the reading of a stamp made of a time followed by day, month and year, and the writing of
 * the current one. GetOraeData returns both parts through its reference arguments; the fallback
 * moment is an optional last argument, fixed in the table below and left out where the clock
 * itself is the fallback. The last test reads back what GetDataOra wrote, so writer and reader
 * must agree.
 */
#include "console/events/data_ora_evento.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace velkor {
namespace {

// No stamp in the table holds this time or date, so a fallback cannot be taken for a value that
// was read.
const QDateTime kAdesso(QDate(2030, 1, 2), QTime(3, 4, 5));

struct Caso {
    const char* testo;
    QTime ora;
    QDate data;
};

// The stamp is read by position: what cannot be read falls back to the
// moment given, the time and the date each on their own.
TEST(GetOraeData, FormeDelTimbroERicadute)
{
    const Caso casi[] = {
        {"143205032004", QTime(14, 32, 0), QDate(2004, 3, 5)},
        {"14:3205032004", QTime(14, 32, 0), QDate(2004, 3, 5)},
        {"14:32:1105032004", QTime(14, 32, 11), QDate(2004, 3, 5)},
        {"23:59:5929022024", QTime(23, 59, 59), QDate(2024, 2, 29)},
        {"1432050320", kAdesso.time(), kAdesso.date()},       // 10 characters
        {"", kAdesso.time(), kAdesso.date()},
        {"14:32:1131022004", QTime(14, 32, 11), kAdesso.date()}, // 31 February
        {"14:32:1105132004", QTime(14, 32, 11), kAdesso.date()}, // month 13
        {"14:32:11xx032004", QTime(14, 32, 11), kAdesso.date()},
        {"25:32:1105032004", kAdesso.time(), QDate(2004, 3, 5)},
        {"14-32-1105032004", kAdesso.time(), QDate(2004, 3, 5)},
        {"14:32:1105030000", QTime(14, 32, 11), kAdesso.date()}, // year 0
    };
    for (const Caso& c : casi) {
        QTime ora;
        QDate data;
        GetOraeData(QString::fromLatin1(c.testo), ora, data, kAdesso);
        EXPECT_EQ(ora, c.ora) << c.testo;
        EXPECT_EQ(data, c.data) << c.testo;
    }
}

// The same stamp reads as 5 March whatever the locale's date order.
TEST(GetOraeData, NonDipendeDalLocale)
{
    // A default-constructed QLocale copies the current default, which is put back at the end
    // because setDefault acts on the whole process.
    const QLocale prima;
    for (const char* nome : {"en_US", "it_IT", "de_DE", "ja_JP"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(nome)));
        QTime ora;
        QDate data;
        GetOraeData("143205032004", ora, data);
        EXPECT_EQ(data, QDate(2004, 3, 5)) << nome;
        EXPECT_EQ(ora, QTime(14, 32, 0)) << nome;
    }
    QLocale::setDefault(prima);
}

TEST(GetOraeData, TestoDiDieciCaratteriDaAdesso)
{
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    QTime ora;
    QDate data;
    GetOraeData("1432050320", ora, data);
    const QDateTime letto(data, ora);
    EXPECT_GE(letto, prima);
    EXPECT_LE(letto, QDateTime::currentDateTime());
}

TEST(GetDataOra, SediciCaratteriOraPoiGiornoMeseAnno)
{
    const QString t = GetDataOra();
    ASSERT_EQ(t.size(), 16);
    QTime ora;
    QDate data;
    // With an invalid moment as fallback, an unreadable part would come back invalid instead of
    // passing for the present.
    GetOraeData(t, ora, data, QDateTime());
    EXPECT_TRUE(ora.isValid());
    EXPECT_TRUE(data.isValid());
    EXPECT_LE(qAbs(QDateTime(data, ora).secsTo(QDateTime::currentDateTime())), 2);
}

} // namespace
} // namespace velkor
