/*
 * Checks how LeggiTrama cuts the bytes waiting at a port into frames, and how ContaTrameSenzaPoll
 * turns the frames it drops into log lines. Fake ports feed the bytes, while a StatoCollegamento
 * carries the state from one call to the next: the open frame in Accumulo with InAccumulo, and the
 * finished answer in tramaRicevuta with TramaPronta. LeggiTrama returns the number of whole frames
 * dropped, and that is the kind of number the counter takes at each reading. The counter needs its
 * quiet calls too, because a run of zeros is what ends a spell.
 */
#include "console/base/stato_collegamenti.h"
#include "console/links/trama_seriale.h"
#include "tests/support/cartella_prova.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace velkor {
namespace {

// Start and end codes above 127, so a byte read as a signed char would come out negative and never
// match them.
constexpr int S = 254;
constexpr int E = 255;

// Bytes waiting at a port.
class PortaFinta : public SorgenteByte {
public:
    explicit PortaFinta(QByteArray byte) : m_byte(std::move(byte)) {}
    int InBufferCount() override { return static_cast<int>(m_byte.size() - m_letti); }
    // The cast to quint8 keeps 254 and 255 positive; -1 is then free to mean that no byte is
    // waiting.
    int LeggiByte() override { return m_letti < m_byte.size() ? static_cast<quint8>(m_byte[m_letti++]) : -1; }
    QByteArray Resto() const { return m_byte.mid(m_letti); }
    // New bytes go behind the unread ones and the read position stays, as on a line where the rest
    // of a frame comes later.
    void Arriva(const QByteArray& altri) { m_byte += altri; }

private:
    QByteArray m_byte;
    qsizetype m_letti = 0;
};

QByteArray Byte(std::initializer_list<int> valori)
{
    QByteArray b;
    for (int v : valori)
        b.append(static_cast<char>(v));
    return b;
}

QString Testo(std::initializer_list<int> valori)
{
    // Latin-1 maps each byte to one character, so codes 0, 254 and 255 compare exactly with the
    // text kept in the link state.
    return QString::fromLatin1(Byte(valori));
}

TEST(TramaSeriale, OgniChiamataPrendeTuttiIByteCheAttendono)
{
    StatoCollegamento stato;
    PortaFinta porta(Byte({'x', S, 'a', 'b', E, 'c', S, 'd'}));
    // The bytes x and c lie outside a frame and vanish without being counted: the result counts
    // frames, not bytes. The trailing start code and d remain as an open frame.
    EXPECT_EQ(LeggiTrama(stato, porta, S, E, true), 0);
    EXPECT_TRUE(stato.TramaPronta);
    EXPECT_EQ(stato.tramaRicevuta, Testo({S, 'a', 'b', E}));
    EXPECT_EQ(porta.InBufferCount(), 0);
    EXPECT_TRUE(stato.InAccumulo);
    EXPECT_EQ(stato.Accumulo, Testo({S, 'd'}));

    // The frame cut by the end of the waiting bytes completes when the rest
    // arrives; the answer read before was taken by the exchange.
    stato.TramaPronta = false;
    // Had TramaPronta stayed true, completing this frame would have replaced an answer not yet
    // taken and the call would return 1 instead of 0.
    porta.Arriva(Byte({'e', E}));
    EXPECT_EQ(LeggiTrama(stato, porta, S, E, true), 0);
    EXPECT_TRUE(stato.TramaPronta);
    EXPECT_EQ(stato.tramaRicevuta, Testo({S, 'd', 'e', E}));
}

TEST(TramaSeriale, CasiDeiCodiciDiInizioEFineEDellAttesa)
{
    struct Caso {
        const char* nome;
        QByteArray byte;
        bool attesa;       // the link awaits an answer
        bool prontaPrima;  // a frame was ready before the call
        bool pronta;
        QString trama;     // when pronta
        // A frame that was ready before the call counts here as well, when a newer one replaces it
        // or when no answer is awaited. Three frames for one poll give 2, as only the last is
        // kept.
        int scartate;
        bool aperta;
        QString accumulo;
    };
    const QString vecchia = Testo({S, 'v', E});
    // A start code inside an open frame is plain data and does not begin a new frame, so the first
    // case keeps both. An end code without an open frame is skipped.
    const Caso casi[] = {
        {"second start inside a frame", Byte({S, 'a', S, 'b', E}), true, false, true, Testo({S, 'a', S, 'b', E}), 0, false, ""},
        {"end without a frame is dropped, reading goes on", Byte({'a', E, S, 'b', E}), true, false, true, Testo({S, 'b', E}), 0, false, ""},
        {"nothing waiting", {}, true, false, false, "", 0, false, ""},
        {"bytes outside a frame are dropped", Byte({'a', 'b'}), true, false, false, "", 0, false, ""},
        {"code 0 inside a frame survives", Byte({S, 0, 13, 10, E}), true, false, true, Testo({S, 0, 13, 10, E}), 0, false, ""},
        {"frame left open", Byte({S, 'a'}), true, false, false, "", 0, true, Testo({S, 'a'})},
        {"several frames for one answer: the last is the answer", Byte({S, 'a', E, S, 'b', E, S, 'c', E}), true, false, true,
         Testo({S, 'c', E}), 2, false, ""},
        {"a new answer takes the place of one still ready", Byte({S, 'n', E}), true, true, true, Testo({S, 'n', E}), 1, false, ""},
        {"a frame still ready stays without new frames", Byte({S, 'a'}), true, true, true, vecchia, 0, true, Testo({S, 'a'})},
        {"frames without a poll are dropped", Byte({S, 'a', E, 'x', S, 'b', E}), false, false, false, "", 2, false, ""},
        {"a frame still ready is dropped when none is awaited", {}, false, true, false, "", 1, false, ""},
        {"an open frame stays open when none is awaited", Byte({S, 'a', E, S, 'b'}), false, false, false, "", 1, true, Testo({S, 'b'})},
    };
    for (const Caso& c : casi) {
        StatoCollegamento stato;
        if (c.prontaPrima) {
            stato.tramaRicevuta = vecchia;
            stato.TramaPronta = true;
        }
        PortaFinta porta(c.byte);
        EXPECT_EQ(LeggiTrama(stato, porta, S, E, c.attesa), c.scartate) << c.nome;
        EXPECT_EQ(stato.TramaPronta, c.pronta) << c.nome;
        // The text is compared only when a frame is ready; otherwise tramaRicevuta has no meaning
        // for the caller.
        if (c.pronta)
            EXPECT_EQ(stato.tramaRicevuta, c.trama) << c.nome;
        // Every case must leave the port empty, also when the frames read are dropped.
        EXPECT_EQ(porta.InBufferCount(), 0) << c.nome;
        EXPECT_EQ(stato.InAccumulo, c.aperta) << c.nome;
        EXPECT_EQ(stato.Accumulo, c.accumulo) << c.nome;
    }
}

TEST(TramaSeriale, InModoEsadecimaleLeGraffeDelimitanoLaTrama)
{
    StatoCollegamento stato;
    // The delimiters are arguments, so the same reading serves braces around hexadecimal text. The
    // last brace opens a frame that waits for its end.
    PortaFinta porta(QByteArray("x{0A1F}{"));
    EXPECT_EQ(LeggiTrama(stato, porta, '{', '}', true), 0);
    EXPECT_TRUE(stato.TramaPronta);
    EXPECT_EQ(stato.tramaRicevuta, "{0A1F}");
    EXPECT_TRUE(stato.InAccumulo);
    EXPECT_EQ(stato.Accumulo, "{");
}

// A line that never stops: the call takes the bytes that waited when it
// started and leaves the ones that came meanwhile for the next call.
TEST(TramaSeriale, UnaLineaCheNonSiFermaNonTrattieneLaChiamata)
{
    class LineaContinua : public SorgenteByte {
    public:
        // The count never falls, so a loop that asked for it again after each byte would not end.
        int InBufferCount() override { return 30; }
        int LeggiByte() override
        {
            ++letti;
            // The bytes repeat as start, a, end. Thirty bytes make ten whole frames, all dropped
            // because no answer is awaited.
            return letti % 3 == 1 ? S : letti % 3 == 2 ? 'a' : E;
        }
        int letti = 0;
    };
    StatoCollegamento stato;
    LineaContinua linea;
    EXPECT_EQ(LeggiTrama(stato, linea, S, E, false), 10);
    EXPECT_EQ(linea.letti, 30);
}

TEST(TramaSeriale, UnaPortaCheFallisceNonPassaLErrore)
{
    class PortaGuasta : public SorgenteByte {
    public:
        int InBufferCount() override { return 1; }
        int LeggiByte() override { throw std::runtime_error("line hung up"); }
    };
    StatoCollegamento stato;
    // A frame is already open when the port fails. The call swallows the exception and keeps the
    // partial text, so later bytes can still complete it.
    stato.Accumulo = Testo({S});
    stato.InAccumulo = true;
    PortaGuasta porta;
    EXPECT_NO_THROW(LeggiTrama(stato, porta, S, E, true));
    EXPECT_FALSE(stato.TramaPronta);
    EXPECT_EQ(stato.Accumulo, Testo({S}));
}

class RafficaTest : public prova::CartellaProva {
protected:
    QStringList RigheRaffica() const { return RigheLog().filter(QStringLiteral("frames without a poll")); }
};

// A spell of dropped frames is logged once, with its count, when the line has
// been quiet for a while; quiet calls before a spell log nothing.
TEST_F(RafficaTest, UnaRigaPerRafficaQuandoLaLineaTorna)
{
    StatoCollegamento stato;
    // Twenty quiet calls with no spell open: they must neither log nor count towards the end of
    // the spell that follows.
    for (int i = 0; i < 20; ++i)
        ContaTrameSenzaPoll(stato, 4, 0);
    // The total is 3 + 2 + 5 = 10. The short quiet runs in between do not close the spell.
    for (int scartate : {3, 0, 2, 0, 0, 5})
        ContaTrameSenzaPoll(stato, 4, scartate);
    // One quiet call short of the limit, so there is no line yet. Each dropped frame restarts the
    // quiet run: had the three earlier zeros counted, the line would already be there.
    for (int i = 1; i < kLettureFineRaffica; ++i)
        ContaTrameSenzaPoll(stato, 4, 0);
    EXPECT_TRUE(RigheRaffica().isEmpty());
    ContaTrameSenzaPoll(stato, 4, 0);
    const QStringList righe = RigheRaffica();
    ASSERT_EQ(righe.size(), 1);
    EXPECT_TRUE(righe[0].endsWith(QStringLiteral("frames without a poll on link 4: 10 dropped"))) << righe[0].toStdString();

    // The next spell is counted from zero.
    ContaTrameSenzaPoll(stato, 4, 1);
    for (int i = 0; i < kLettureFineRaffica; ++i)
        ContaTrameSenzaPoll(stato, 4, 0);
    ASSERT_EQ(RigheRaffica().size(), 2);
    EXPECT_TRUE(RigheRaffica()[1].endsWith(QStringLiteral("link 4: 1 dropped")));
}

// A line that never clears still shows in the log, once per long spell.
TEST_F(RafficaTest, UnaRafficaSenzaFineSiRegistraAIntervalli)
{
    StatoCollegamento stato;
    // Each call drops one frame, so frames and calls go up together. The spell is closed at
    // kLettureRafficaMax calls although no quiet call ever came, and the next starts from zero,
    // which gives two lines with the same count.
    for (int i = 0; i < 2 * kLettureRafficaMax; ++i)
        ContaTrameSenzaPoll(stato, 2, 1);
    // One line for each spell, at its time.
    const QStringList righe = RigheRaffica();
    ASSERT_EQ(righe.size(), 2);
    for (const QString& riga : righe)
        EXPECT_TRUE(riga.endsWith(QStringLiteral("link 2: %1 dropped").arg(kLettureRafficaMax))) << qPrintable(riga);
}

} // namespace
} // namespace velkor
