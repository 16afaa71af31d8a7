/*
 * Checks that sensor arrays share storage between copies until one is written, and that a write
 * never shows in the other copy.
 */
#include "console/installation/sensore.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(ArrayCondiviso, UnaScritturaNonToccaGliAltriSensori)
{
    TSensore a;
    clearsensore(1, a);
    TSensore b = a;
    b.TIDE[2] = QStringLiteral("1010");
    b.Mappa[1] = QStringLiteral("piano.svg");
    EXPECT_EQ(a.TIDE[2], "0000");
    EXPECT_EQ(a.Mappa[1], "");
    EXPECT_EQ(b.TIDE[2], "1010");
    EXPECT_EQ(b.TIDE[3], "0000");
    EXPECT_FALSE(a == b);
    b.TIDE[2] = QStringLiteral("0000");
    b.Mappa[1].clear();
    EXPECT_TRUE(a == b); // equal by value, not by copy
}

TEST(ArrayCondiviso, ImpostaLoStessoValoreNonFaCopie)
{
    ArrayCondiviso<QString, 3> a;
    a[1] = QStringLiteral("x");
    ArrayCondiviso<QString, 3> b = a;
    b.Imposta(1, QStringLiteral("x"));
    // as_const picks the read-only access, so looking at the element cannot itself separate the
    // copies. Equal addresses mean the storage is still shared.
    EXPECT_EQ(&std::as_const(a)[1], &std::as_const(b)[1]);
    b.Imposta(1, QStringLiteral("y"));
    EXPECT_NE(&std::as_const(a)[1], &std::as_const(b)[1]);
    EXPECT_EQ(a[1], "x");
    EXPECT_EQ(b[1], "y");
    ArrayCondiviso<QString, 3> vuoto;
    EXPECT_EQ(std::as_const(vuoto)[2], "");
    const ArrayCondiviso<QString, 3> nuovo;
    // Arrays that were never written compare equal and read as empty strings.
    EXPECT_TRUE(vuoto == nuovo);
}

} // namespace
} // namespace velkor
