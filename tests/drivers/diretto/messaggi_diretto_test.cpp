// The bytes of the keypad bus: status messages read into interpreter calls,
// console command texts into keyboard entries, entries into key frames with
// their address answers.
#include "drivers/diretto/messaggi_diretto.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace velkor {
namespace {

QByteArray Byte(std::initializer_list<int> v)
{
    QByteArray b;
    for (const int x : v)
        b.append(static_cast<char>(x));
    return b;
}

// A command text as the console builds it: start code, device address,
// partition - 1, the keys, end code.
QString Comando(int settore, const QByteArray& tasti)
{
    QString s = QStringLiteral("\x02\x01");
    s += QChar(settore - 1);
    for (const char c : tasti)
        s += QChar(static_cast<quint8>(c));
    return s + QChar(3);
}

// A status message for partition `settore` (keypad 15 + settore addressed),
// with status bytes A and B, closed by its checksum.
void Messaggio(MessaggiDiretto& p, int settore, int a, int b, int basso = 0, int alto = 0, char d18 = ' ', char d20 = ' ')
{
    p.MsgStato.fill(0);
    p.MsgStato[0] = kInizioMsgStato;
    const int indirizzo = kBaseIndirizzoDiretto + settore;
    p.MsgStato[1 + indirizzo / 8] = static_cast<quint8>(1 << (indirizzo % 8));
    p.MsgStato[5] = static_cast<quint8>(basso);
    p.MsgStato[6] = static_cast<quint8>(alto);
    p.MsgStato[7] = static_cast<quint8>(a);
    p.MsgStato[8] = static_cast<quint8>(b);
    p.MsgStato[18] = static_cast<quint8>(d18);
    p.MsgStato[20] = static_cast<quint8>(d20);
    int somma = 0;
    for (int i = 0; i < 44; ++i)
        somma += p.MsgStato[i];
    p.MsgStato[44] = static_cast<quint8>((256 - somma % 256) % 256);
}

TEST(MessaggiDiretto, PrimaTramaDelSettoreUnoESalutoDelSettoreDue)
{
    MessaggiDiretto p;
    p.CodaTastiera.push_back(Byte({10, 1}));
    PreparaComando(p, QString(), 1);
    EXPECT_EQ(p.Trama, Byte({208, 2, 10, 36}));
    EXPECT_EQ(p.Intestazione, 208);
    EXPECT_EQ(p.StatoComando, 3);
    EXPECT_EQ(p.AttesoQ2, 16);

    p.CodaTastiera.push_back(Byte({10, 2}));
    PreparaComando(p, QString(), 1);
    EXPECT_EQ(p.RispostaIndirizzo, Byte({0xFF, 0xFF, 0xFD}));
    EXPECT_EQ(p.Trama, Byte({0xD1, 0x02, 0x0A, 0x23}));

    // The sequence of partition 1 advances: 0 after 3.
    p.CodaTastiera.push_back(Byte({10, 1}));
    PreparaComando(p, QString(), 1);
    EXPECT_EQ(static_cast<quint8>(p.Trama[0]), 16);
}

TEST(MessaggiDiretto, RisposteDegliIndirizzi)
{
    EXPECT_EQ(RispostaIndirizzoDi(0), Byte({254}));
    EXPECT_EQ(RispostaIndirizzoDi(9), Byte({255, 253}));
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ(RispostaIndirizzoDi(15 + s).back(), static_cast<char>(Maschere[(15 + s) % 8])) << s;
    EXPECT_EQ(RispostaIndirizzoDi(31), Byte({255, 255, 255, 127}));
}

TEST(MessaggiDiretto, ChecksumDelMessaggio)
{
    MessaggiDiretto p;
    Messaggio(p, 1, 0, 0);
    EXPECT_TRUE(VerificaChecksum(p));
    p.MsgStato[7] ^= 1;
    EXPECT_FALSE(VerificaChecksum(p));
    // Bytes 0..43 adding up to a multiple of 256: valid with checksum 0.
    p.MsgStato.fill(0);
    p.MsgStato[0] = 247;
    p.MsgStato[1] = 9;
    EXPECT_TRUE(VerificaChecksum(p));
}

TEST(MessaggiDiretto, InterpretaStatoChiamaLInterpreteESalutaUnaVolta)
{
    MessaggiDiretto p;
    QList<QList<int>> chiamate;
    const auto interpreta = [&](int s, int k, int b, int a, int alto, int basso, int r1, int r2) {
        chiamate.append({s, k, b, a, alto, basso, r1, r2});
    };
    QStringList righe;
    const auto debug = [&](const QString& r) { righe << r; };

    Messaggio(p, 3, 0x41, 0x82, 7, 0, '1', '5');
    ASSERT_TRUE(InterpretaStato(p, interpreta, debug));
    ASSERT_TRUE(InterpretaStato(p, interpreta, debug));
    // Display characters "1" and "5": high 16, low 7; every message calls.
    EXPECT_EQ(chiamate, (QList<QList<int>> {{3, 0, 0x82, 0x41, 16, 7, 0, 0}, {3, 0, 0x82, 0x41, 16, 7, 0, 0}}));
    // The greeting key once; the debug line only for the changed summary.
    ASSERT_EQ(p.CodaTastiera.size(), 1u);
    EXPECT_EQ(p.CodaTastiera.front(), Byte({10, 3}));
    EXPECT_EQ(righe, QStringList {QStringLiteral("FE 03 82 41 10 07 FF 00 ")});
    EXPECT_EQ(p.ComandiDaInviare, 0);

    // A blank display character: low 0.
    Messaggio(p, 3, 0x41, 0x82, 7, 0, ' ', '5');
    InterpretaStato(p, interpreta, debug);
    EXPECT_EQ(chiamate.last()[5], 0);

    // Addressed to no partition 1..8: ignored.
    p.MsgStato.fill(0);
    EXPECT_FALSE(InterpretaStato(p, interpreta, debug));
    EXPECT_EQ(chiamate.size(), 3);
}

TEST(MessaggiDiretto, ComandiDellaConsole)
{
    MessaggiDiretto p;
    ASSERT_TRUE(AccodaComando(p, Comando(2, Byte({1, 2, 3, 4, 12}))));
    ASSERT_EQ(p.CodaTastiera.size(), 1u);
    EXPECT_EQ(p.CodaTastiera.front(), Byte({1, 2, 3, 4, 12, 2}));
    EXPECT_EQ(p.ComandiDaInviare, 3);

    struct Caso {
        QString comando;
        bool tacito; // dropped without a reason
    };
    const Caso rifiutati[] = {
        {QStringLiteral("\x02\x01\x00"), false},            // too short
        {Comando(9, Byte({1})), true},                      // partition above 8
        {Comando(1, QByteArray(28, '\x01')), false},        // 29 bytes with the partition
    };
    for (const Caso& c : rifiutati) {
        QString errore = QStringLiteral("-");
        EXPECT_FALSE(AccodaComando(p, c.comando, &errore)) << c.comando.size();
        EXPECT_EQ(errore.isEmpty(), c.tacito) << errore.toStdString();
    }
    EXPECT_EQ(p.CodaTastiera.size(), 1u);
    EXPECT_TRUE(AccodaComando(p, Comando(1, QByteArray(27, '\x01'))));
}

TEST(MessaggiDiretto, LePauseDopoIlBypass)
{
    MessaggiDiretto p;
    p.CodaTastiera.push_back(Byte({1, 2, 3, 4, 6, 1}));
    PrelevaComando(p);
    EXPECT_EQ(p.DopoBypass, 1);
    EXPECT_EQ(p.Pausa, -1);
    p.DopoBypass = 50; // idle steps counted since
    p.CodaTastiera.push_back(Byte({1, 2, 3, 4, 1, 1}));
    PrelevaComando(p);
    EXPECT_EQ(p.Pausa, kPausaDopoBypass);
    EXPECT_EQ(p.DopoBypass, 0);

    // A short digit entry does not end the wait after a bypass.
    p = MessaggiDiretto();
    p.DopoBypass = 10;
    p.CodaTastiera.push_back(Byte({1, 11, 2}));
    PrelevaComando(p);
    EXPECT_EQ(p.DopoBypass, 10);
    EXPECT_EQ(p.Pausa, -1);
    EXPECT_EQ(p.Settore, 2);
    EXPECT_EQ(p.Tasti, Byte({1, 11}));
}

TEST(MessaggiDiretto, IlComandoDiDebugEICodiciMascherati)
{
    MessaggiDiretto p;
    QStringList righe;
    p.ComandoDebug = QStringLiteral("D");
    PreparaComando(p, QStringLiteral("1234"), 3, [&](const QString& r) { righe << r; });
    EXPECT_TRUE(p.ComandoDebug.isEmpty());
    EXPECT_EQ(p.Settore, 3);
    EXPECT_EQ(p.Tasti, Byte({1, 2, 3, 4, 1}));
    for (const QString& r : righe) {
        if (r.startsWith(QStringLiteral("Comando"))) {
            EXPECT_FALSE(r.contains(QStringLiteral("01 02 03 04"))) << r.toStdString();
        }
    }
    EXPECT_TRUE(righe.contains(QStringLiteral("Comando da tastiera : ** ** ** ** ** ")));
    EXPECT_TRUE(righe.contains(QStringLiteral("Indirizzo Console : FF FF FB ")));
    // A partition outside 1..8 in the window's box: partition 1.
    p.ComandoDebug = QStringLiteral("D");
    PreparaComando(p, QStringLiteral("1234"), 12);
    EXPECT_EQ(p.Settore, 1);
}

} // namespace
} // namespace velkor
