/*
 * Checks how operator passwords are hashed and verified. A stored text carries its own scheme,
 * iteration count and salt, so verification needs nothing but the typed password and that text.
 * The older encrypted form is still accepted.
 */
#include "common/password_operatore.h"

#include "common/cripta.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(PasswordOperatore, UnHashSiVerificaSenzaRiguardoAlleMaiuscole)
{
    // Stored with blanks around it and a capital letter: the checks below pass without the blanks
    // and in either case, so both are evened out before hashing.
    const QString memorizzata = HashPasswordOperatore(QStringLiteral(" Segreto1 "));
    EXPECT_TRUE(PasswordHashata(memorizzata));
    EXPECT_FALSE(memorizzata.contains(QStringLiteral("egreto"), Qt::CaseInsensitive));
    EXPECT_TRUE(memorizzata.startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
    EXPECT_TRUE(VerificaPasswordOperatore(QStringLiteral("segreto1"), memorizzata));
    EXPECT_TRUE(VerificaPasswordOperatore(QStringLiteral("SEGRETO1"), memorizzata));
    EXPECT_FALSE(VerificaPasswordOperatore(QStringLiteral("segreto2"), memorizzata));
    EXPECT_FALSE(VerificaPasswordOperatore(QString(), memorizzata));
}

TEST(PasswordOperatore, IlConteggioStaNelTesto)
{
    // 10 iterations are asked for and 1000 are used, and the text records the number really used.
    const QString veloce = HashPasswordOperatore(QStringLiteral("abc"), 10);
    EXPECT_TRUE(veloce.startsWith(QStringLiteral("pbkdf2-sha256$1000$"))); // never below the minimum
    EXPECT_TRUE(VerificaPasswordOperatore(QStringLiteral("ABC"), veloce));
}

TEST(PasswordOperatore, OgniHashHaIlSuoSale)
{
    EXPECT_NE(HashPasswordOperatore(QStringLiteral("abc"), 1000), HashPasswordOperatore(QStringLiteral("abc"), 1000));
    // Blanks alone count as no password and give an empty text, not a hash.
    EXPECT_EQ(HashPasswordOperatore(QStringLiteral("   ")), QString());
}

TEST(PasswordOperatore, LaFormaVecchiaSiVerificaAncora)
{
    const QString vecchia = CriptaTesto(QStringLiteral("Tuve"));
    EXPECT_FALSE(PasswordHashata(vecchia));
    // PasswordHashata tells the two forms apart; the older one ignores case as well.
    EXPECT_TRUE(VerificaPasswordOperatore(QStringLiteral("tUvE"), vecchia));
    EXPECT_FALSE(VerificaPasswordOperatore(QStringLiteral("tuv"), vecchia));
}

TEST(PasswordOperatore, UnTestoGuastoNonCorrispondeMai)
{
    const QString buono = HashPasswordOperatore(QStringLiteral("abc"), 1000);
    QString corto = buono;
    corto.chop(4);
    // No text, a hash cut short, a count below the minimum of 1000 and a count that is not a
    // number: each is refused as a hash and matches no password.
    for (const QString& guasto : {QString(), corto, QStringLiteral("pbkdf2-sha256$10$AAAA$AAAA"),
                                  QStringLiteral("pbkdf2-sha256$x$y$z")}) {
        EXPECT_FALSE(PasswordHashata(guasto)) << guasto.toStdString();
        EXPECT_FALSE(VerificaPasswordOperatore(QStringLiteral("abc"), guasto)) << guasto.toStdString();
    }
}

} // namespace
} // namespace velkor
