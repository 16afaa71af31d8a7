/*
 * Builds and parses the messages of an authenticated, encrypted link. Bodies travel in
 * length-prefixed frames and begin with a type byte during the handshake, with a sequence number
 * afterwards. The exact bytes of the greeting and of the challenge enter both the proofs and the
 * session key, so both ends must keep them unchanged. No state is held here: callers supply the
 * keys, directions and sequence numbers.
 */
#include "common/protocollo_rete.h"

#include "common/cifra_gcm.h"
#include "common/confronto_costante.h"

#include <QIODevice>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QString>
#include <QtEndian>

namespace velkor::ProtocolloRete {

// Keys and nonces sized by the protocol go straight to the GCM functions, so a mismatch has to
// stop the build.
static_assert(kLunghezzaMac == kLunghezzaTagGcm && kLunghezzaNonceCifra == kLunghezzaNonceGcm
              && kLunghezzaChiaveCifra == kLunghezzaChiaveGcm);

namespace {

const QByteArray kMagia = QByteArrayLiteral("VLK1");
constexpr char kVersione = 1;

void AggiungiU16(QByteArray& b, quint16 v)
{
    char x[2];
    qToBigEndian(v, x);
    b.append(x, 2);
}

void AggiungiU32(QByteArray& b, quint32 v)
{
    char x[4];
    qToBigEndian(v, x);
    b.append(x, 4);
}

quint16 LeggiU16(const QByteArray& b, int pos)
{
    return qFromBigEndian<quint16>(b.constData() + pos);
}

QByteArray Hmac(const QByteArray& chiave, const QByteArray& messaggio)
{
    return QMessageAuthenticationCode::hash(messaggio, chiave, QCryptographicHash::Sha256);
}


// The label `chi` separates the uses of one handshake: the same greeting and challenge give a
// different HMAC for each label.
QByteArray MessaggioProva(char chi, const QByteArray& saluto, const QByteArray& sfida)
{
    return kMagia + chi + saluto + sfida;
}

} // namespace

// The length excludes its own four bytes: a 10-byte body gives 00 00 00 0A and a 14-byte frame. An
// empty body makes a frame that LeggiTrama refuses.
QByteArray Inquadra(const QByteArray& corpo)
{
    QByteArray trama;
    trama.reserve(corpo.size() + 4);
    AggiungiU32(trama, static_cast<quint32>(corpo.size()));
    trama.append(corpo);
    return trama;
}

// Peeks at the length, so an incomplete frame stays whole in the device for the next call. `corpo`
// is written only with Pronta.
EsitoTrama LeggiTrama(QIODevice& dev, quint32 massimo, QByteArray& corpo)
{
    if (dev.bytesAvailable() < 4)
        return EsitoTrama::Incompleta;
    char testa[4];
    if (dev.peek(testa, 4) != 4)
        return EsitoTrama::Incompleta;
    const quint32 lunghezza = qFromBigEndian<quint32>(testa);
    if (lunghezza == 0 || lunghezza > massimo)
        return EsitoTrama::Invalida;
    // The 64-bit sum cannot wrap; in 32 bits, 4 + 0xFFFFFFFF would become 3.
    if (dev.bytesAvailable() < 4 + static_cast<qint64>(lunghezza))
        return EsitoTrama::Incompleta;
    dev.skip(4);
    corpo = dev.read(lunghezza);
    return EsitoTrama::Pronta;
}

QByteArray CorpoSaluto(const Saluto& s)
{
    QByteArray b;
    b.append(Tipo::Saluto);
    b.append(kMagia);
    b.append(kVersione);
    AggiungiU16(b, s.stazione);
    AggiungiU16(b, s.portaLocale);
    AggiungiU16(b, s.portaRemota);
    b.append(s.nonce);
    return b;
}

bool LeggiSaluto(const QByteArray& corpo, Saluto& s)
{
    // Type, magic, version and three 16-bit fields take 12 bytes, so the nonce starts at 12. The
    // exact size is checked before any byte is read, and `s` stays untouched on failure.
    constexpr int kLunghezza = 1 + 4 + 1 + 6 + kLunghezzaNonce;
    if (corpo.size() != kLunghezza || corpo[0] != Tipo::Saluto || corpo.mid(1, 4) != kMagia
        || corpo[5] != kVersione)
        return false;
    s.stazione = LeggiU16(corpo, 6);
    s.portaLocale = LeggiU16(corpo, 8);
    s.portaRemota = LeggiU16(corpo, 10);
    s.nonce = corpo.mid(12);
    return true;
}

QByteArray CorpoSfida(const Sfida& s)
{
    QByteArray b;
    b.append(Tipo::Sfida);
    AggiungiU16(b, s.stazione);
    b.append(s.nonce);
    b.append(s.sale);
    return b;
}

bool LeggiSfida(const QByteArray& corpo, Sfida& s)
{
    // The exact size guarantees that what follows the nonce is a salt of full length.
    if (corpo.size() != 1 + 2 + kLunghezzaNonce + kLunghezzaSale || corpo[0] != Tipo::Sfida)
        return false;
    s.stazione = LeggiU16(corpo, 1);
    s.nonce = corpo.mid(3, kLunghezzaNonce);
    s.sale = corpo.mid(3 + kLunghezzaNonce);
    return true;
}

QByteArray NuovoNonce()
{
    QByteArray nonce(kLunghezzaNonce, Qt::Uninitialized);
    // The count is in 32-bit words, so the nonce length must be a multiple of 4 for every byte to
    // be filled.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(nonce.data()),
                                          kLunghezzaNonce / static_cast<int>(sizeof(quint32)));
    return nonce;
}

QByteArray CorpoProva(const QByteArray& chiave, char chi, const QByteArray& saluto,
                      const QByteArray& sfida)
{
    const char tipo = chi == kDaConnettore ? Tipo::ProvaConnettore : Tipo::ProvaAscoltatore;
    return QByteArray(1, tipo) + Hmac(chiave, MessaggioProva(chi, saluto, sfida));
}

bool VerificaProva(const QByteArray& chiave, char chi, const QByteArray& saluto,
                   const QByteArray& sfida, const QByteArray& corpo)
{
    // Recomputes the whole expected body, type byte included; `chi` is the role of the side that
    // sent the proof.
    return UgualiATempoCostante(corpo, CorpoProva(chiave, chi, saluto, sfida));
}

QByteArray ChiaveSessione(const QByteArray& chiave, const QByteArray& saluto,
                          const QByteArray& sfida)
{
    return Hmac(chiave, MessaggioProva('K', saluto, sfida));
}

// Each direction gets its own key, so both sides can use the same sequence numbers.
QByteArray ChiaveCifra(const QByteArray& chiaveSessione, char direzione)
{
    // HKDF-Expand with one block: HMAC(PRK, info || 0x01), 32 bytes.
    return Hmac(chiaveSessione, QByteArrayLiteral("VLK1 AES-256-GCM ") + direzione + '\x01');
}

// Direction, zeros, then the sequence: 258 ends the nonce with 00 00 01 02. A sequence must not
// repeat under one key, since GCM needs unique nonces.
QByteArray NonceCifra(char direzione, quint32 sequenza)
{
    QByteArray nonce(kLunghezzaNonceCifra - 4, '\0');
    nonce[0] = direzione;
    AggiungiU32(nonce, sequenza);
    return nonce;
}

// The type is encrypted with the data; the sequence travels in clear but is bound to them through
// the nonce. An empty result means that sealing failed.
QByteArray CorpoAutenticato(const QByteArray& chiaveSessione, char direzione, char tipo,
                            quint32 sequenza, const QByteArray& dati)
{
    QByteArray chiaro;
    chiaro.reserve(dati.size() + 1);
    chiaro.append(tipo);
    chiaro.append(dati);
    const QByteArray sigillato =
        SigillaGcm(ChiaveCifra(chiaveSessione, direzione), NonceCifra(direzione, sequenza), chiaro);
    if (sigillato.isEmpty())
        return {};
    QByteArray b;
    b.reserve(sigillato.size() + 4);
    AggiungiU32(b, sequenza);
    b.append(sigillato);
    return b;
}

bool ApriCorpo(const QByteArray& chiaveSessione, char direzione, quint32 sequenza,
               const QByteArray& corpo, char& tipo, QByteArray& dati)
{
    // This minimum must cover the sequence, the tag and the type byte, which the reads below rely
    // on.
    if (corpo.size() < kSovraccarico)
        return false;
    // Only the expected number is accepted, so a repeated or skipped body is refused before
    // decryption.
    if (qFromBigEndian<quint32>(corpo.constData()) != sequenza)
        return false;
    QByteArray chiaro;
    if (!DissigillaGcm(ChiaveCifra(chiaveSessione, direzione), NonceCifra(direzione, sequenza), corpo.mid(4), chiaro))
        return false;
    tipo = chiaro.at(0);
    dati = chiaro.mid(1);
    return true;
}

QByteArray ByteChiave(const QString& mk)
{
    return mk.toUtf8();
}

// Both ends need the same `mk` bytes, salt and iteration count to reach the same key.
QByteArray ChiaveHandshake(const QByteArray& mk, const QByteArray& sale)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, mk, sale, kIterazioniChiave,
                                              kLunghezzaChiaveHandshake);
}

} // namespace velkor::ProtocolloRete
