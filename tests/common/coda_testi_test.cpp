#include "common/coda_testi.h"
#include "common/registro_errori.h"
#include "tests/support/cartella_prova.h"

namespace velkor {
namespace {

using CodaTestiTest = prova::CartellaProva;

QStringList Svuota(CodaTesti& coda)
{
    QStringList voci;
    while (coda.Conta() > 0)
        voci << coda.Preleva();
    return voci;
}

TEST_F(CodaTestiTest, OrdineDiAccodaERimessaInFondo)
{
    CodaTesti coda;
    EXPECT_EQ(coda.Conta(), 0);
    EXPECT_EQ(coda.Preleva(), "");
    coda.Accoda("a");
    coda.Accoda("b");
    coda.Accoda("");
    coda.Accoda("c");
    const QString mostrata = coda.Preleva();
    EXPECT_EQ(mostrata, "a");
    coda.Accoda("d");
    coda.Accoda(mostrata); // a window puts back the record it shows
    EXPECT_EQ(coda.Conta(), 5);
    EXPECT_EQ(Svuota(coda), QStringList({"b", "", "c", "d", "a"}));
    EXPECT_EQ(coda.Preleva(), "");
    EXPECT_EQ(coda.Conta(), 0);
}

// A full queue keeps every item and says so once per excess.
TEST_F(CodaTestiTest, OltreLaCapacitaNienteSiPerdeEIlLogLoDiceUnaVolta)
{
    CodaTesti coda("gCodaStampa");
    coda.Dimensione(3);
    coda.Dimensione(0); // ignored
    EXPECT_EQ(coda.Capacita(), 3);
    for (const char* s : {"1", "2", "3"})
        coda.Accoda(s);
    EXPECT_TRUE(RigheLog().isEmpty());
    for (const char* s : {"4", "5"})
        coda.Accoda(s);
    EXPECT_EQ(coda.Conta(), 5);
    ASSERT_EQ(RigheLog().size(), 1);
    EXPECT_TRUE(LogContiene({"gCodaStampa", "more than 3"}));

    EXPECT_EQ(coda.Preleva(), "1");
    coda.Accoda("6"); // still beyond the capacity: no second line
    EXPECT_EQ(RigheLog().size(), 1);
    EXPECT_EQ(Svuota(coda), QStringList({"2", "3", "4", "5", "6"}));

    for (const char* s : {"7", "8", "9", "10"})
        coda.Accoda(s);
    // A new excess after the queue went down is the same entry again: the
    // log holds it back for a minute and counts it.
    EXPECT_EQ(RigheLog().size(), 1);
    RegistroErrori::Istanza().Scarica();
    ASSERT_EQ(RigheLog().size(), 2);
    EXPECT_TRUE(RigheLog()[1].endsWith("(repeated 1 times since the last line)"));
}

TEST_F(CodaTestiTest, CapacitaPredefinita)
{
    CodaTesti coda;
    EXPECT_EQ(coda.Capacita(), CodaTesti::kCapacitaPredefinita);
    for (int i = 0; i < CodaTesti::kCapacitaPredefinita; ++i)
        coda.Accoda(QString::number(i));
    EXPECT_TRUE(RigheLog().isEmpty());
    coda.Accoda("oltre");
    EXPECT_EQ(RigheLog().size(), 1);
    EXPECT_EQ(coda.Conta(), CodaTesti::kCapacitaPredefinita + 1);
    EXPECT_EQ(coda.Preleva(), "0");
    coda.Svuota();
    EXPECT_EQ(coda.Conta(), 0);
}

} // namespace
} // namespace velkor
