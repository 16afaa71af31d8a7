#include "common/cripta.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(CriptaTest, AbcTornaUgualeEDiventaQuattroCaratteriConZeroFinale)
{
    const QString criptato = CriptaTesto(QStringLiteral("abc"));
    ASSERT_EQ(criptato.size(), 4);
    EXPECT_EQ(criptato[3].unicode(), 0);
    // 'a' = 0x61: nibbles swapped 0x16, inverted 0xE9.
    EXPECT_EQ(criptato[0].unicode(), 0xE9);
    EXPECT_EQ(DecriptaTesto(criptato), "abc");
}

TEST(CriptaTest, SpaziEsterniTolti)
{
    EXPECT_EQ(DecriptaTesto(CriptaTesto(QStringLiteral("  pass word "))), "pass word");
    EXPECT_EQ(CriptaTesto(QString()).size(), 1);
    EXPECT_EQ(DecriptaTesto(QString()), "");
}

TEST(CriptaTest, OgniCodiceAOttoBitSopravvive)
{
    QString tutti;
    for (int c = 0x21; c < 256; ++c) // no blanks at the ends, which are trimmed
        tutti.append(QChar(c));
    EXPECT_EQ(DecriptaTesto(CriptaTesto(tutti)), tutti);
}

} // namespace
} // namespace velkor
