/*
 * Checks the Orbex checksum, data coding, frame building and type names by calling the functions
 * directly, with no port open. The poll frame is held against the bytes printed in
 * doc/bus_orbex.md, so a change to either one alone fails here.
 */
#include "drivers/orbex/trame_orbex.h"
#include "orbex_prova.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace velkor {
namespace {

using prova::Byte;

TEST(TrameOrbex, Checksum)
{
    // The sum starts from 170, so 170 + 17 + 5 = 192, and no bytes at all give 170.
    EXPECT_EQ(CalcolaChecksum(Byte({17, 5})), 192);
    EXPECT_EQ(CalcolaChecksum(QByteArray()), 170);
    // 170 + 200 = 370: past 255 it becomes (370 + 1) mod 256.
    EXPECT_EQ(CalcolaChecksum(Byte({200})), 115);
    // 170 is the checksum of nothing before it, so it passes alone; an empty array is refused.
    EXPECT_TRUE(ChecksumValido(Byte({170})));
    EXPECT_FALSE(ChecksumValido(QByteArray()));
}

TEST(TrameOrbex, CodificaSiAnnulla)
{
    const QByteArray dati = Byte({0, 1, 2, 255, 128, 7, 9, 44, 200, 13});
    EXPECT_NE(CodificaDati(dati), dati);
    // Coding is its own inverse: the same function also decodes.
    EXPECT_EQ(CodificaDati(CodificaDati(dati)), dati);
}

// The worked poll of doc/bus_orbex.md: its bytes are the driver's bytes.
TEST(TrameOrbex, PollComeNelDocumento)
{
    QFile doc(QStringLiteral(VELKOR_SORGENTI "/doc/bus_orbex.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(doc.readAll());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Wire frame: `([0-9 ]+)`")).match(testo);
    ASSERT_TRUE(m.hasMatch());
    QByteArray attesa;
    for (const QString& n : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        attesa.append(static_cast<char>(n.toInt()));

    const QByteArray poll = PollSempliceOrbex(17);
    EXPECT_TRUE(IsPollSemplice(poll));
    // The poll's first byte goes in as the type, the rest as data.
    const QByteArray trama = CostruisciTrama(17, poll[0], poll.sliced(1));
    EXPECT_EQ(trama.size(), 11);
    EXPECT_EQ(trama, attesa);
    EXPECT_TRUE(ChecksumValido(trama));
}

TEST(TrameOrbex, NomiDeiTipi)
{
    EXPECT_EQ(NomeTipoOrbex(5), "REQCOM");
    EXPECT_EQ(NomeTipoOrbex(133), "RXREP");
    EXPECT_EQ(NomeTipoOrbex(99), "UNKNOWN");
    EXPECT_EQ(HexOrbex(255), "FF");
    EXPECT_EQ(HexOrbex(5), "5");
}

} // namespace
} // namespace velkor
