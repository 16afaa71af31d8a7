/*
 * Checks case by case that a single & before a letter is dropped, a doubled && leaves one &, and
 * an & with nothing after it stays, as in "Fine&".
 */
#include "common/testo_acceleratore.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(SenzaAcceleratore, ToglieIlSegnoDellAcceleratore)
{
    const std::pair<const char*, const char*> casi[] = {
        {"&Impostazione", "Impostazione"}, {"Stam&panti", "Stampanti"}, {"Pass&word", "Password"},
        {"R&&D", "R&D"},                   {"Fine&", "Fine&"},          {"Senza", "Senza"},
        {"", ""},
    };
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(SenzaAcceleratore(QString::fromUtf8(testo)), QString::fromUtf8(atteso)) << testo;
}

} // namespace
} // namespace velkor
