/*
 * Checks the network message texts against whole strings written out by hand, for composing and
 * for reading back. Numbers are padded with zeros to a fixed width, so each field is found by its
 * position.
 */
#include "common/messaggi_rete.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(MessaggiReteTest, ComponiMsgServizioScriveLeIntestazioniAZeri)
{
    // Q, then 01, 03, 121, 02 and 045: widths of 2, 2, 3, 2 and 3 make 13 characters with the
    // letter, and the payload follows without a separator.
    EXPECT_EQ(ComponiMsgServizio(121, 1, 3, 2, 45, QString()), QStringLiteral("Q010312102045"));
    EXPECT_EQ(ComponiMsgServizio(131, 12, 0, 0, 0, QStringLiteral("ciao")), QStringLiteral("Q120013100000ciao"));
}

TEST(MessaggiReteTest, LeggiMsgServizioRileggeICampi)
{
    const CampiMsgServizio c = LeggiMsgServizio(QStringLiteral("Q010312102045abc"));
    EXPECT_EQ(c.ss, 1);
    EXPECT_EQ(c.tt, 3);
    EXPECT_EQ(c.codice, 121);
    EXPECT_EQ(c.xx, 2);
    EXPECT_EQ(c.yyy, 45);
    EXPECT_EQ(c.payload, QStringLiteral("abc"));

    // Exactly 13 characters: no payload. A field that is not a number reads 0.
    EXPECT_EQ(LeggiMsgServizio(QStringLiteral("Q010312102045")).payload, QString());
    // Here "xx" and "ab1" are not numbers and read 0, "03" still reads 3, and yyy lies beyond the
    // end of the text.
    const CampiMsgServizio storto = LeggiMsgServizio(QStringLiteral("Qxx03ab1"));
    EXPECT_EQ(storto.ss, 0);
    EXPECT_EQ(storto.tt, 3);
    EXPECT_EQ(storto.codice, 0);
    EXPECT_EQ(storto.yyy, 0);
}

TEST(MessaggiReteTest, TestiDellaListaCentrali)
{
    EXPECT_EQ(ComponiMsgListaCentrali(CodiceLista::Inizio), QStringLiteral("L091"));
    EXPECT_EQ(ComponiMsgListaCentrali(CodiceLista::Centrale, 2, 45, QStringLiteral("10:20:3001022024")),
              QStringLiteral("L0920204510:20:3001022024"));
    // The numbers 2 and 45 are passed but not written: the end message, like the start one, is its
    // code alone.
    EXPECT_EQ(ComponiMsgListaCentrali(CodiceLista::Fine, 2, 45), QStringLiteral("L093"));
    EXPECT_EQ(ComponiMsgListaCentrali(CodiceLista::Modificata, 1, 7, QStringLiteral("s")),
              QStringLiteral("L09401007s"));
}

TEST(MessaggiReteTest, TestiDelleTelecamere)
{
    // S shows and H hides; then come recorder and camera, three digits each.
    EXPECT_EQ(ComponiMsgVideoCameraTerminale(true, 3, 12), QStringLiteral("WS003012"));
    EXPECT_EQ(ComponiMsgVideoCameraTerminale(false, 101, 7), QStringLiteral("WH101007"));

    const CampiMsgVideoCamera mostra = LeggiMsgVideoCameraTerminale(QStringLiteral("WS003012"));
    EXPECT_TRUE(mostra.mostra);
    EXPECT_EQ(mostra.idRegistratore, 3);
    EXPECT_EQ(mostra.camera, 12);
    // Any letter but "S" hides (a lower-case "s" too); a short text reads 0.
    const CampiMsgVideoCamera altra = LeggiMsgVideoCameraTerminale(QStringLiteral("Ws0x"));
    EXPECT_FALSE(altra.mostra);
    EXPECT_EQ(altra.idRegistratore, 0);
    EXPECT_EQ(altra.camera, 0);
}

} // namespace
} // namespace velkor
