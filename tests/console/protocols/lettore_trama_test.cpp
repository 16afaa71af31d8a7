/*
 * Checks that the frame reader answers a read that is not wholly inside the frame with a marker,
 * or with an empty string, instead of a partial value. Positions count from 1. One table runs the
 * reads that give a number, mostly over a binary frame and a hexadecimal one that are both cut
 * short; the other runs the text reads and checks that the test for presence agrees with them.
 */
#include "console/protocols/lettore_trama.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <limits>

namespace velkor {
namespace {

constexpr int kMancante = LettoreTrama::kMancante;
// The two ends of int serve as positions and lengths, where a plain sum of position and length can
// overflow.
constexpr int kMinimo = std::numeric_limits<int>::min();
constexpr int kMassimo = std::numeric_limits<int>::max();

// A binary answer of the unit at address 12 cut after its sixth byte.
const QString kTroncataBinaria = QString::fromLatin1("\xFE\x12\x21\x01\x01\x02", 6);
// The same answer in hexadecimal framing, cut in the middle of its fifth pair.
const QString kTroncataEsa = QStringLiteral("{122101010");

TEST(LettoreTramaTest, LettureNumeriche)
{
    struct Caso {
        const char* nome;
        QString trama;
        // The read is held as a function, so that one table can mix Byte, BCD, Coppia, CoppiaBCD
        // and Cifra.
        std::function<int(const LettoreTrama&)> leggi;
        int atteso;
    };
    // In the hexadecimal frame the brace is position 1 and whole pairs start at 2, 4, 6 and 8.
    // Coppia(4) reads 2 and 1 as 0x21, which is 33, while CoppiaBCD(2) reads 1 and 2 as decimal
    // 12. Position 10 holds a lone 0, so the pair there is missing, not zero. Byte FF must come
    // back as 255, which a signed char would turn into -1. Blanks, signs and the 0x prefix are
    // cases that a general number parser may accept; here both characters must be hexadecimal
    // digits.
    const Caso casi[] = {
        {"first byte", kTroncataBinaria, [](const LettoreTrama& l) { return l.Byte(1); }, 0xFE},
        {"last byte", kTroncataBinaria, [](const LettoreTrama& l) { return l.Byte(6); }, 0x02},
        {"byte past the end", kTroncataBinaria, [](const LettoreTrama& l) { return l.Byte(7); }, kMancante},
        {"byte far past the end", kTroncataBinaria, [](const LettoreTrama& l) { return l.Byte(kMassimo); }, kMancante},
        {"byte at 0", kTroncataBinaria, [](const LettoreTrama& l) { return l.Byte(0); }, kMancante},
        {"byte at -1", kTroncataBinaria, [](const LettoreTrama& l) { return l.Byte(-1); }, kMancante},
        {"byte at the lowest position", kTroncataBinaria, [](const LettoreTrama& l) { return l.Byte(kMinimo); }, kMancante},
        {"byte of an empty frame", QString(), [](const LettoreTrama& l) { return l.Byte(1); }, kMancante},
        {"character beyond Latin-1", QString(QChar(0x20AC)), [](const LettoreTrama& l) { return l.Byte(1); }, kMancante},
        {"byte 255", QString::fromLatin1("\xFF", 1), [](const LettoreTrama& l) { return l.Byte(1); }, 255},
        {"BCD address", kTroncataBinaria, [](const LettoreTrama& l) { return l.BCD(2); }, 12},
        {"BCD past the end", kTroncataBinaria, [](const LettoreTrama& l) { return l.BCD(7); }, kMancante},

        {"pair", kTroncataEsa, [](const LettoreTrama& l) { return l.Coppia(4); }, 0x21},
        {"BCD pair", kTroncataEsa, [](const LettoreTrama& l) { return l.CoppiaBCD(2); }, 12},
        {"last whole pair", kTroncataEsa, [](const LettoreTrama& l) { return l.Coppia(8); }, 0x01},
        {"pair cut by the end", kTroncataEsa, [](const LettoreTrama& l) { return l.Coppia(10); }, kMancante},
        {"pair past the end", kTroncataEsa, [](const LettoreTrama& l) { return l.Coppia(12); }, kMancante},
        {"BCD pair cut by the end", kTroncataEsa, [](const LettoreTrama& l) { return l.CoppiaBCD(10); }, kMancante},
        {"pair at the last position", kTroncataEsa, [](const LettoreTrama& l) { return l.Coppia(kMassimo); }, kMancante},
        {"pair at 0", kTroncataEsa, [](const LettoreTrama& l) { return l.Coppia(0); }, kMancante},
        {"pair at -1", kTroncataEsa, [](const LettoreTrama& l) { return l.Coppia(-1); }, kMancante},
        {"pair over the start code", kTroncataEsa, [](const LettoreTrama& l) { return l.Coppia(1); }, kMancante},
        {"lower-case pair", QStringLiteral("{ab}"), [](const LettoreTrama& l) { return l.Coppia(2); }, 0xAB},
        {"pair with a letter past F", QStringLiteral("{1G}"), [](const LettoreTrama& l) { return l.Coppia(2); }, kMancante},
        {"pair with a blank", QStringLiteral("{ F}"), [](const LettoreTrama& l) { return l.Coppia(2); }, kMancante},
        {"pair with a sign", QStringLiteral("{+F}"), [](const LettoreTrama& l) { return l.Coppia(2); }, kMancante},
        {"negative pair", QStringLiteral("{-1}"), [](const LettoreTrama& l) { return l.Coppia(2); }, kMancante},
        {"pair of a prefix", QStringLiteral("{0x}"), [](const LettoreTrama& l) { return l.Coppia(2); }, kMancante},

        {"digit", kTroncataEsa, [](const LettoreTrama& l) { return l.Cifra(7); }, 1},
        {"digit past the end", kTroncataEsa, [](const LettoreTrama& l) { return l.Cifra(11); }, kMancante},
        {"hexadecimal letter is no digit", QStringLiteral("A"), [](const LettoreTrama& l) { return l.Cifra(1); }, kMancante},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.leggi(LettoreTrama(c.trama)), c.atteso) << c.nome;
}

TEST(LettoreTramaTest, RunDiCaratteri)
{
    const LettoreTrama l(kTroncataBinaria);
    EXPECT_EQ(l.Lunghezza(), 6);
    struct Caso { int pos; int n; QString atteso; };
    // A run counts only when all of it lies within the six characters: {6, 1} is the last one,
    // while {6, 2} would need position 7 and gives nothing, not even the part that exists. A
    // length of zero or less gives nothing either. With {2, kMassimo} the sum of the two does not
    // fit in an int, so a bounds check that adds them could let the run through.
    const Caso casi[] = {
        {1, 6, kTroncataBinaria},
        {2, 2, QString::fromLatin1("\x12\x21", 2)},
        {6, 1, QString::fromLatin1("\x02", 1)},
        {6, 2, QString()}, // runs past the end
        {7, 1, QString()},
        {0, 2, QString()},
        {-1, 3, QString()},
        {1, 0, QString()},
        {1, -1, QString()},
        {2, kMassimo, QString()},
        {kMassimo, kMassimo, QString()},
        {kMinimo, kMassimo, QString()},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(l.Testo(c.pos, c.n), c.atteso) << c.pos << "," << c.n;
        // Contiene has to be true exactly where Testo returns characters, so the expected text
        // serves for both, and a run of length zero counts as not contained.
        EXPECT_EQ(l.Contiene(c.pos, c.n), !c.atteso.isEmpty()) << c.pos << "," << c.n;
    }
}

} // namespace
} // namespace velkor
