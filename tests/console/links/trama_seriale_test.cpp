#include "console/base/stato_collegamenti.h"
#include "console/links/trama_seriale.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace velkor {
namespace {

constexpr int S = 254;
constexpr int E = 255;

// Bytes waiting at a port.
class PortaFinta : public SorgenteByte {
public:
    explicit PortaFinta(QByteArray byte) : m_byte(std::move(byte)) {}
    int InBufferCount() override { return static_cast<int>(m_byte.size() - m_letti); }
    int LeggiByte() override { return m_letti < m_byte.size() ? static_cast<quint8>(m_byte[m_letti++]) : -1; }
    QByteArray Resto() const { return m_byte.mid(m_letti); }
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
    return QString::fromLatin1(Byte(valori));
}

TEST(TramaSeriale, UnaTramaPerChiamataEIByteDopoLaFineAttendono)
{
    StatoCollegamento stato;
    PortaFinta porta(Byte({'x', S, 'a', 'b', E, 'c', S, 'd'}));
    LeggiTrama(stato, porta, S, E);
    EXPECT_TRUE(stato.TramaPronta);
    EXPECT_EQ(stato.tramaRicevuta, Testo({S, 'a', 'b', E}));
    EXPECT_FALSE(stato.InAccumulo);
    EXPECT_EQ(stato.Accumulo, "");
    EXPECT_EQ(porta.Resto(), Byte({'c', S, 'd'}));

    stato.TramaPronta = false;
    LeggiTrama(stato, porta, S, E);
    EXPECT_FALSE(stato.TramaPronta);
    EXPECT_TRUE(stato.InAccumulo);
    EXPECT_EQ(stato.Accumulo, Testo({S, 'd'}));
    EXPECT_EQ(porta.InBufferCount(), 0);

    // The frame cut by the empty buffer completes when the rest arrives.
    porta.Arriva(Byte({'e', E}));
    LeggiTrama(stato, porta, S, E);
    EXPECT_TRUE(stato.TramaPronta);
    EXPECT_EQ(stato.tramaRicevuta, Testo({S, 'd', 'e', E}));
}

TEST(TramaSeriale, CasiDeiCodiciDiInizioEFine)
{
    struct Caso {
        const char* nome;
        QByteArray byte;
        bool pronta;
        QString trama;   // when pronta
        QByteArray resto;
        bool aperta;
        QString accumulo;
    };
    const Caso casi[] = {
        {"second start inside a frame", Byte({S, 'a', S, 'b', E}), true, Testo({S, 'a', S, 'b', E}), {}, false, ""},
        {"end without a frame stops the call", Byte({'a', E, S, 'b', E}), false, "", Byte({S, 'b', E}), false, ""},
        {"nothing waiting", {}, false, "", {}, false, ""},
        {"bytes outside a frame are dropped", Byte({'a', 'b'}), false, "", {}, false, ""},
        {"code 0 inside a frame survives", Byte({S, 0, 13, 10, E}), true, Testo({S, 0, 13, 10, E}), {}, false, ""},
        {"frame left open", Byte({S, 'a'}), false, "", {}, true, Testo({S, 'a'})},
    };
    for (const Caso& c : casi) {
        StatoCollegamento stato;
        PortaFinta porta(c.byte);
        LeggiTrama(stato, porta, S, E);
        EXPECT_EQ(stato.TramaPronta, c.pronta) << c.nome;
        if (c.pronta)
            EXPECT_EQ(stato.tramaRicevuta, c.trama) << c.nome;
        EXPECT_EQ(porta.Resto(), c.resto) << c.nome;
        EXPECT_EQ(stato.InAccumulo, c.aperta) << c.nome;
        EXPECT_EQ(stato.Accumulo, c.accumulo) << c.nome;
    }
}

TEST(TramaSeriale, InModoEsadecimaleLeGraffeDelimitanoLaTrama)
{
    StatoCollegamento stato;
    PortaFinta porta(QByteArray("x{0A1F}{"));
    LeggiTrama(stato, porta, '{', '}');
    EXPECT_TRUE(stato.TramaPronta);
    EXPECT_EQ(stato.tramaRicevuta, "{0A1F}");
    EXPECT_EQ(porta.Resto(), "{");
}

TEST(TramaSeriale, UnaPortaCheFallisceNonPassaLErrore)
{
    class PortaGuasta : public SorgenteByte {
    public:
        int InBufferCount() override { return 1; }
        int LeggiByte() override { throw std::runtime_error("line hung up"); }
    };
    StatoCollegamento stato;
    stato.Accumulo = Testo({S});
    stato.InAccumulo = true;
    PortaGuasta porta;
    EXPECT_NO_THROW(LeggiTrama(stato, porta, S, E));
    EXPECT_FALSE(stato.TramaPronta);
    EXPECT_EQ(stato.Accumulo, Testo({S}));
}

} // namespace
} // namespace velkor
