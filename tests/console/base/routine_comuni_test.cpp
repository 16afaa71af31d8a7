/*
 * Checks small shared helpers of the console: scaling to the window size, image paths, SQL dates,
 * input checks, key classes and centred title printing. The check functions answer -1 for true and
 * 0 for false. Scaling and image paths read globals that the tests set first.
 */
#include "console/base/routine_comuni.h"
#include "common/componenti/stampa.h"
#include "common/testi_lingua.h"
#include "tests/support/stampa_finta.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace velkor {
namespace {

class RoutineComuniTest : public ::testing::Test {
protected:
    void TearDown() override { ResetRoutineComuni(); }
};

TEST_F(RoutineComuniTest, ScalaSuFinestraDiProgettoNonCambiaNulla)
{
    gMainWidth = 9600;
    gMainHeight = 7320;
    for (double v : {0.0, 1.0, 120.0, 4800.0, 9600.0})
        EXPECT_DOUBLE_EQ(ScalaX(v), v);
    EXPECT_DOUBLE_EQ(ScalaY(7320), 7320);
}

TEST_F(RoutineComuniTest, ScalaXDelLatoDiProgettoDaLaLarghezzaInTwipsInteri)
{
    // The factors are 19200 / 9600 = 2 across and 10980 / 7320 = 1.5 down, so a height of 100
    // becomes 150.
    gMainWidth = 19200;
    gMainHeight = 10980;
    EXPECT_DOUBLE_EQ(ScalaX(9600), 19200);
    EXPECT_DOUBLE_EQ(ScalaX(1), 2);
    EXPECT_DOUBLE_EQ(ScalaY(7320), 10980);
    EXPECT_DOUBLE_EQ(ScalaY(100), 150);
    gMainWidth = 10001;
    EXPECT_DOUBLE_EQ(ScalaX(9600), 10001);
    EXPECT_DOUBLE_EQ(ScalaX(7), 7); // 7.29 rounds to whole twips
}

TEST_F(RoutineComuniTest, PercorsoImmagine)
{
    gPathDati = QStringLiteral("/dati/");
    EXPECT_EQ(GetPathImmagine("porta.ICO"), "/dati/icons/porta.ICO");
    EXPECT_EQ(GetPathImmagine("porta.ico"), "/dati/icons/porta.ico");
    EXPECT_EQ(GetPathImmagine("piano1.bmp"), "/dati/map/piano1.bmp");
    // The last three letters decide, in upper or lower case, and no dot is required: "aico" counts
    // as an icon, while "ico", with nothing before the ending, gives an empty path.
    EXPECT_EQ(GetPathImmagine("ico"), "");
    EXPECT_EQ(GetPathImmagine("aico"), "/dati/icons/aico");
}

TEST_F(RoutineComuniTest, DataSql)
{
    EXPECT_EQ(SqlData(QDate(2004, 3, 5)), "#3/5/2004#");
    EXPECT_EQ(SqlData(QDate(2024, 12, 31)), "#12/31/2024#");
}

TEST_F(RoutineComuniTest, ControlloOra)
{
    // Without a colon the last two digits are minutes: 930 is 9:30 and 0 is midnight. 24:00 fails
    // on the hour and 1260 on the minutes.
    struct Caso { const char* testo; qint16 atteso; };
    for (const Caso& c : {Caso{"12:30", -1}, Caso{"1230", -1}, Caso{"930", -1}, Caso{"0", -1},
                          Caso{"9:05", -1}, Caso{"24:00", 0}, Caso{"1260", 0}, Caso{"ab", 0}, Caso{"", 0}})
        EXPECT_EQ(CheckOra(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
}

TEST_F(RoutineComuniTest, ControlloPeriodo)
{
    EXPECT_EQ(CheckPeriodo("05/03/2004", "05/03/2004"), -1);
    EXPECT_EQ(CheckPeriodo("04/03/2004", "05/03/2004"), -1);
    EXPECT_EQ(CheckPeriodo("06/03/2004", "05/03/2004"), 0);
    // The ends are compared as dates, not as text, and one-digit days and months are accepted. A
    // day that does not exist, such as 31 February, makes the period invalid.
    EXPECT_EQ(CheckPeriodo("31/12/2003", "1/1/2004"), -1);
    EXPECT_EQ(CheckPeriodo("31/02/2004", "1/3/2004"), 0);
    EXPECT_EQ(CheckPeriodo("", "1/3/2004"), 0);
}

TEST_F(RoutineComuniTest, ClassiDeiTastiBrisko)
{
    for (qint16 c : {97, 98, 99, 100, 101, 121})
        EXPECT_EQ(IsTastoClasse1(c), -1) << c;
    for (qint16 c : {70, 71, 72, 73, 105, 110})
        EXPECT_EQ(IsTastoClasse2(c), -1) << c;
    for (qint16 c : {62, 63, 64, 65, 66, 67, 68, 69, 102, 104})
        EXPECT_EQ(IsTastoClasse3(c), -1) << c;
    // The OR is 0 when none of the three classes claims the code; 103 is a gap between two codes
    // of class 3.
    for (qint16 c : {0, 1, 61, 74, 96, 103, 122})
        EXPECT_EQ(IsTastoClasse1(c) | IsTastoClasse2(c) | IsTastoClasse3(c), 0) << c;
}

using prova::StampaFinta;

TEST_F(RoutineComuniTest, TitoloCentratoSullaDestinazioneTre)
{
    StampaFinta stampa;
    SetStampa(&stampa);
    TestiLingua::Istanza().Init(750, QString());
    const QString titolo = TestiLingua::Istanza().Testo(86);
    StampaTitolo(86);
    ASSERT_EQ(stampa.righe.size(), 3);
    EXPECT_EQ(stampa.righe[0], "3|0||1");
    // Centred on 80 columns with integer division: a title of 21 characters would start at column
    // 29.
    EXPECT_EQ(stampa.righe[1], QStringLiteral("3|%1|%2|1").arg((80 - titolo.size()) / 2).arg(titolo));
    EXPECT_EQ(stampa.righe[2], "3|0||1");
}

} // namespace
} // namespace velkor
