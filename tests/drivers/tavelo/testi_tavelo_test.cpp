/*
 * Holds the texts exchanged with Tavelo units against the worked examples of
 * doc/protocollo_tavelo.md and against fixed strings. Requests are delimited and parsed; answers
 * pass through the reader that cuts lines out of a byte stream, are parsed, and are built again to
 * the same bytes. The last tests feed that reader noise, overlong lines and a flood, to fix what
 * it drops, counts and still delivers.
 */
#include "drivers/tavelo/testi_tavelo.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace velkor {
namespace {

struct Esempio {
    QString da, tipo;
    QByteArray byte;
};

// The worked texts of doc/protocollo_tavelo.md.
QList<Esempio> EsempiDelDocumento()
{
    QFile doc(QStringLiteral(VELKOR_SORGENTI "/doc/protocollo_tavelo.md"));
    // An unreadable document gives an empty list, which the count of 13 in the test turns into a
    // failure.
    if (!doc.open(QIODevice::ReadOnly))
        return {};
    QList<Esempio> esempi;
    // Matches one table row: sender, type, text in backquotes. The multiline option lets ^ match
    // at each row, and a "+ CR" after the text adds the carriage return the table cannot show.
    const QRegularExpression riga(QStringLiteral("^\\| (PC|unit) \\| ([^|]+) \\| `([^`]+)`( \\+ CR)? \\|"),
                                  QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& m : riga.globalMatch(QString::fromUtf8(doc.readAll())))
        esempi.append({m.captured(1), m.captured(2).trimmed(),
                       m.captured(3).toLatin1() + (m.captured(4).isEmpty() ? QByteArray() : QByteArray("\r"))});
    return esempi;
}

TEST(TestiTavelo, OgniTestoDelDocumentoLettoECostruito)
{
    const QList<Esempio> esempi = EsempiDelDocumento();
    // A row whose layout no longer matches the pattern would be skipped silently; the count
    // catches it.
    ASSERT_EQ(esempi.size(), 13);
    for (const Esempio& e : esempi) {
        SCOPED_TRACE(e.byte.toStdString());
        if (e.da == QLatin1String("PC")) {
            qsizetype inizio = 0;
            EXPECT_EQ(FineRichiestaTavelo(e.byte, inizio), e.byte.size());
            const std::optional<RichiestaTavelo> r = LeggiRichiestaTavelo(QString::fromLatin1(e.byte));
            ASSERT_TRUE(r.has_value());
            continue;
        }
        LettoreRisposteTavelo lettore;
        lettore.Aggiungi(e.byte);
        const std::optional<QString> riga = lettore.Prossima();
        ASSERT_TRUE(riga.has_value());
        const std::optional<RispostaTavelo> r = LeggiRispostaTavelo(*riga);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(QString(r->tipo), e.tipo);
        // Building the parsed answer again must restore the framing that the reader took off.
        EXPECT_EQ(CostruisciRispostaTavelo(*r), e.byte);
    }
}

TEST(TestiTavelo, RichiestePreparateEComandiDiPunto)
{
    EXPECT_EQ(IdentificaTavelo("aab"), "$aabIv");
    EXPECT_EQ(RiallineaTavelo("aab"), "(aab4r700)XZ");
    EXPECT_EQ(PollTavelo("aab"), "(aab2ak)XZ");
    EXPECT_EQ(TacitaTestoTavelo("aab"), "$aabYv\"");
    EXPECT_EQ(ResettaTestoTavelo("aab"), "$aabQv");
    // Point 12105: line 1, slot 2, kind "M", number 5.
    EXPECT_EQ(EscludiTestoTavelo("M12", "N", "M", 1, 5), "(M127SNM1005)XZ");
    EXPECT_EQ(AnalogiciTestoTavelo("M12", 1, 5), "(M126AQ1005)XZ");
    const RichiestaTavelo attesa {QStringLiteral("7S"), QStringLiteral("M12"), QStringLiteral("Y"), QStringLiteral("Z"), 0, 305};
    EXPECT_EQ(LeggiRichiestaTavelo(EscludiTestoTavelo("M12", "Y", "Z", 0, 305)), attesa);
    EXPECT_FALSE(LeggiRichiestaTavelo("(aab2ak)X").has_value());
}

TEST(TestiTavelo, RisposteSbagliateNonSonoRisposte)
{
    for (const char* riga : {"", "aab", "aabK1", "aabEM12", "aabEM12x005012", "aabZM121005012", "aabI   M12"})
        EXPECT_FALSE(LeggiRispostaTavelo(QString::fromLatin1(riga)).has_value()) << riga;
    // A name of 33 characters is too long.
    EXPECT_FALSE(LeggiRispostaTavelo(QStringLiteral("aabEM121005012") + QString(33, QLatin1Char('x'))).has_value());
    EXPECT_TRUE(LeggiRispostaTavelo(QStringLiteral("aabEM121005012") + QString(32, QLatin1Char('x'))).has_value());
}

TEST(TestiTavelo, LettoreScartaRumoreERigheTroppoLunghe)
{
    LettoreRisposteTavelo lettore;
    // "#aa" is cut short by the next "#", and the 80 "y" make a line too long; both go, and the
    // good line after each is still read.
    lettore.Aggiungi(QByteArray("xx#aa") + "#aabK\r" + "#" + QByteArray(80, 'y') + "\r#aacK\r");
    EXPECT_EQ(lettore.Prossima(), QStringLiteral("aabK"));
    EXPECT_EQ(lettore.Prossima(), QStringLiteral("aacK"));
    EXPECT_FALSE(lettore.Prossima().has_value());
    EXPECT_GT(lettore.Scartati(), 80);
}

TEST(TestiTavelo, LettoreTieneAlPiuIlTettoEScartaIPiuVecchi)
{
    LettoreRisposteTavelo lettore;
    // A flood in pieces and in one piece: what waits stays at the cap, the
    // oldest bytes go, and an answer that came last is still read.
    for (int i = 0; i < 1000; ++i)
        lettore.Aggiungi(QByteArray("#x\r").repeated(10));
    EXPECT_EQ(lettore.InAttesa(), kMaxAttesaTavelo);
    // 1000 rounds of 10 lines of 3 bytes are 30000 bytes; all those above the cap count as
    // overflowed.
    EXPECT_EQ(lettore.Traboccati(), 30000 - kMaxAttesaTavelo);
    lettore.Aggiungi(QByteArray("#x\r").repeated(100000) + "#aabK\r");
    EXPECT_EQ(lettore.InAttesa(), kMaxAttesaTavelo);
    EXPECT_EQ(lettore.Traboccati(), 30000 + 300000 + 6 - kMaxAttesaTavelo);
    std::optional<QString> riga;
    int righe = 0;
    while ((riga = lettore.Prossima()) && *riga == QLatin1String("x"))
        ++righe;
    EXPECT_EQ(riga, QStringLiteral("aabK"));
    // A junk line takes 3 bytes, so the cap bounds how many can still be waiting.
    EXPECT_LE(righe, kMaxAttesaTavelo / 3);
}

} // namespace
} // namespace velkor
