/*
 * Checks the wire format two peers share: the length that frames a body, the sealing of that body,
 * and the greeting, challenge and proof exchanged before it. Bodies are built with one half of the
 * protocol and read back with the other, then altered to see them refused. Master key, greeting
 * and challenge give a session key, and direction and sequence number enter the sealing of each
 * frame under it. Two tests step outside this round trip, one opening a frame through libcrypto
 * and one comparing a derived key with a fixed value.
 */
#include "common/protocollo_rete.h"

#include <QBuffer>
#include <QMessageAuthenticationCode>
#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace velkor {
namespace {

using namespace ProtocolloRete;

// Each call wraps the bytes in a new buffer, so reading starts at byte 0 and nothing left over
// from one case reaches the next.
EsitoTrama Leggi(const QByteArray& flusso, quint32 massimo, QByteArray& corpo)
{
    QBuffer buffer;
    buffer.setData(flusso);
    buffer.open(QIODevice::ReadOnly);
    return LeggiTrama(buffer, massimo, corpo);
}

TEST(ProtocolloReteTest, LaLunghezzaDecideSeLaTramaEPronta)
{
    QByteArray corpo;
    const QByteArray trama = Inquadra("abc");
    EXPECT_EQ(Leggi(trama, 16, corpo), EsitoTrama::Pronta);
    EXPECT_EQ(corpo, QByteArray("abc"));
    // The frame is a 4-byte length and then "abc". Five bytes hold the length and one byte of the
    // body, two bytes not even the whole length: both mean wait for more, not refuse.
    EXPECT_EQ(Leggi(trama.left(5), 16, corpo), EsitoTrama::Incompleta);
    EXPECT_EQ(Leggi(trama.left(2), 16, corpo), EsitoTrama::Incompleta);
    // Over the cap or empty: refused from the length alone.
    EXPECT_EQ(Leggi(trama.left(4), 2, corpo), EsitoTrama::Invalida);
    // Four zero bytes announce a body of length 0, which is an error and not a frame still on its
    // way.
    EXPECT_EQ(Leggi(QByteArray(4, '\0'), 16, corpo), EsitoTrama::Invalida);
}

// Opens a body once with the right key, direction and sequence number, then changes one condition
// per case. The receiver passes the number it expects, so a body sealed as 7 fails when 8 is due.
TEST(ProtocolloReteTest, UnaTramaAutenticataValeSoloUnaVoltaNelSuoVerso)
{
    const QByteArray chiave = ChiaveSessione("12345678", "saluto", "sfida");
    const QByteArray corpo = CorpoAutenticato(chiave, kDaConnettore, Tipo::Testo, 7, "Q0100104");
    char tipo = 0;
    QByteArray dati;
    ASSERT_TRUE(ApriCorpo(chiave, kDaConnettore, 7, corpo, tipo, dati));
    EXPECT_EQ(tipo, Tipo::Testo);
    EXPECT_EQ(dati, QByteArray("Q0100104"));

    QByteArray alterato = corpo;
    // Bytes 0 to 3 are the sequence number and byte 4 the kind, so byte 6 is the second character
    // of the sealed text.
    alterato[6] = 'X';
    const struct {
        const char* caso;
        QByteArray chiave;
        char direzione;
        quint32 sequenza;
        QByteArray corpo;
    } rifiutati[] = {
        {"replayed", chiave, kDaConnettore, 8, corpo},
        {"reflected", chiave, kDaAscoltatore, 7, corpo},
        {"altered", chiave, kDaConnettore, 7, alterato},
        {"other key", ChiaveSessione("87654321", "saluto", "sfida"), kDaConnettore, 7, corpo},
        {"too short", chiave, kDaConnettore, 7, corpo.left(10)},
    };
    for (const auto& r : rifiutati)
        EXPECT_FALSE(ApriCorpo(r.chiave, r.direzione, r.sequenza, r.corpo, tipo, dati)) << r.caso;
}

TEST(ProtocolloReteTest, UnaTramaSigillataNascondeIlTestoEOgniBitAlteratoLaFaRifiutare)
{
    const QByteArray chiave = ChiaveSessione("12345678", "saluto", "sfida");
    const QByteArray testo = "Q0103141000000001Sup3rSegreta!";
    const QByteArray corpo = CorpoAutenticato(chiave, kDaConnettore, Tipo::Testo, 3, testo);
    // The overhead is 21 bytes: 4 of sequence number, 1 of kind and 16 of tag.
    ASSERT_EQ(corpo.size(), testo.size() + kSovraccarico);
    // Slides a 4-byte window over the text, up to the last full one, so that even a short readable
    // piece left in the body is found.
    for (qsizetype i = 0; i + 4 <= testo.size(); ++i)
        EXPECT_FALSE(corpo.contains(testo.mid(i, 4))) << testo.mid(i, 4).constData();
    // The same text in the other direction, or as the next frame, is sealed otherwise.
    EXPECT_NE(CorpoAutenticato(chiave, kDaAscoltatore, Tipo::Testo, 3, testo).mid(4), corpo.mid(4));
    // The first 4 bytes are skipped because the sequence number travels in clear and would differ
    // by itself, hiding a sealed part that had stayed the same.
    EXPECT_NE(CorpoAutenticato(chiave, kDaConnettore, Tipo::Testo, 4, testo).mid(4), corpo.mid(4));

    char tipo = 0;
    QByteArray dati;
    // The text begins at byte 5, after sequence number and kind, so its last byte is at 4 plus its
    // length. Byte 3 is the low byte of the sequence number.
    const struct {
        const char* dove;
        qsizetype byte;
    } alterazioni[] = {{"sequence", 3}, {"kind", 4}, {"text", 10}, {"last text byte", 4 + testo.size()},
                       {"tag", corpo.size() - 1}};
    for (const auto& a : alterazioni) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray alterato = corpo;
            alterato[a.byte] = static_cast<char>(alterato[a.byte] ^ (1 << bit));
            EXPECT_FALSE(ApriCorpo(chiave, kDaConnettore, 3, alterato, tipo, dati)) << a.dove << " bit " << bit;
        }
    }
    // The untouched body still opens after all the refusals, so these came from the flipped bits
    // and not from a wrong key or number.
    ASSERT_TRUE(ApriCorpo(chiave, kDaConnettore, 3, corpo, tipo, dati));
    EXPECT_EQ(tipo, Tipo::Testo);
    EXPECT_EQ(dati, testo);
}

// What doc/rete.md tells the writer of a peer, done with libcrypto by hand:
// the direction key, the nonce and the layout open a frame of this code.
TEST(ProtocolloReteTest, UnaTramaSiApreComeDescrittoPerIPeer)
{
    const QByteArray sessione = ChiaveSessione("12345678", "saluto", "sfida");
    // Four different bytes in the sequence number make a wrong byte order show, both in the nonce
    // and at the head of the body.
    const QByteArray corpo = CorpoAutenticato(sessione, kDaAscoltatore, Tipo::Testo, 0x01020304, "L091");

    // HMAC-SHA256 keyed with the session key, over a label that ends with the direction letter:
    // each direction gets a cipher key of its own.
    const QByteArray chiave = QMessageAuthenticationCode::hash(QByteArrayLiteral("VLK1 AES-256-GCM L\x01"), sessione,
                                                               QCryptographicHash::Sha256);
    // Twelve bytes: the direction letter, seven zeros, the sequence number with its high byte
    // first. A nonce must not repeat under one key, so a sequence number must not be used twice in
    // a direction.
    const QByteArray nonce = QByteArray("L") + QByteArray(7, '\0') + QByteArray("\x01\x02\x03\x04", 4);
    EXPECT_EQ(chiave, ChiaveCifra(sessione, kDaAscoltatore));
    EXPECT_EQ(nonce, NonceCifra(kDaAscoltatore, 0x01020304));
    ASSERT_EQ(corpo.left(4), QByteArray("\x01\x02\x03\x04", 4));

    const QByteArray cifrato = corpo.mid(4, corpo.size() - 4 - 16);
    QByteArray tag = corpo.right(16);
    QByteArray chiaro(cifrato.size(), '\0');
    const auto u = [](const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); };
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    int fine = 0;
    // The steps stop at the first failure. The tag has to be set before the final call, which
    // succeeds only if it matches. No additional data is given, so the clear sequence number is
    // covered through the nonce.
    const bool aperto =
        EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, u(chiave), u(nonce)) == 1
        && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(chiaro.data()), &n, u(cifrato),
                             static_cast<int>(cifrato.size())) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(chiaro.data()) + n, &fine) == 1;
    // Freed before the assertion, which leaves the function when it fails.
    EVP_CIPHER_CTX_free(ctx);
    ASSERT_TRUE(aperto);
    // The kind is sealed in front of the text, so "T" comes before "L091".
    EXPECT_EQ(chiaro, QByteArray("TL091"));
}

// A proof is checked against the same master key, side, greeting and challenge it was made from.
// One digit of the key, the other side or a newly drawn challenge is enough to refuse it.
TEST(ProtocolloReteTest, LeProveDipendonoDaChiaveLatoENonce)
{
    Saluto s;
    s.stazione = 103;
    s.portaLocale = 1503;
    s.portaRemota = 1500;
    s.nonce = NuovoNonce();
    const QByteArray saluto = CorpoSaluto(s);
    Saluto letto;
    ASSERT_TRUE(LeggiSaluto(saluto, letto));
    EXPECT_EQ(letto.stazione, 103);
    EXPECT_EQ(letto.portaLocale, 1503);
    EXPECT_EQ(letto.portaRemota, 1500);
    EXPECT_NE(NuovoNonce(), s.nonce);

    const QByteArray sfida = CorpoSfida({100, NuovoNonce(), NuovoNonce()});
    const QByteArray prova = CorpoProva("12345678", kDaConnettore, saluto, sfida);
    EXPECT_TRUE(VerificaProva("12345678", kDaConnettore, saluto, sfida, prova));
    EXPECT_FALSE(VerificaProva("12345679", kDaConnettore, saluto, sfida, prova));
    EXPECT_FALSE(VerificaProva("12345678", kDaAscoltatore, saluto, sfida, prova));
    EXPECT_FALSE(VerificaProva("12345678", kDaConnettore, saluto, CorpoSfida({100, NuovoNonce(), NuovoNonce()}), prova));
}

// The handshake key is PBKDF2-HMAC-SHA256 of the master key with the
// listener's salt, 40000 rounds, 32 bytes (the value computed by another
// implementation): a second implementation of a peer derives the same.
TEST(ProtocolloReteTest, LaChiaveDelHandshakeEPbkdf2ConIlSaleDellAscoltatore)
{
    QByteArray sale;
    for (char i = 0; i < 16; ++i)
        sale.append(i);
    const QByteArray chiave = ChiaveHandshake("12345678", sale);
    EXPECT_EQ(chiave.toHex(), "34d093f174e8fcf7289db14107453eca995fd71e73cb4394ea51d33df05aeff6");
    EXPECT_NE(ChiaveHandshake("12345678", NuovoNonce()), chiave);

    // The salt travels in the challenge.
    const Sfida sfida{100, NuovoNonce(), sale};
    const QByteArray corpo = CorpoSfida(sfida);
    // 35 bytes in all. The cut to 19 below takes away 16, the size of the nonce or of the salt,
    // and a challenge that short must not be read.
    EXPECT_EQ(corpo.size(), 1 + 2 + 16 + 16);
    Sfida letta;
    ASSERT_TRUE(LeggiSfida(corpo, letta));
    EXPECT_EQ(letta.stazione, 100);
    EXPECT_EQ(letta.nonce, sfida.nonce);
    EXPECT_EQ(letta.sale, sale);
    EXPECT_FALSE(LeggiSfida(corpo.left(19), letta));
}

} // namespace
} // namespace velkor
