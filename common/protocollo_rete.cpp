#include "common/protocollo_rete.h"

#include <QIODevice>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QString>
#include <QtEndian>

namespace velkor::ProtocolloRete {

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

bool UgualiATempoCostante(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray MessaggioProva(char chi, const QByteArray& saluto, const QByteArray& sfida)
{
    return kMagia + chi + saluto + sfida;
}

QByteArray Mac(const QByteArray& chiaveSessione, char direzione, char tipo, quint32 sequenza,
               const QByteArray& dati)
{
    QByteArray m;
    m.reserve(dati.size() + 6);
    m.append(direzione);
    m.append(tipo);
    AggiungiU32(m, sequenza);
    m.append(dati);
    return Hmac(chiaveSessione, m).left(kLunghezzaMac);
}

} // namespace

QByteArray Inquadra(const QByteArray& corpo)
{
    QByteArray trama;
    trama.reserve(corpo.size() + 4);
    AggiungiU32(trama, static_cast<quint32>(corpo.size()));
    trama.append(corpo);
    return trama;
}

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
    return b;
}

bool LeggiSfida(const QByteArray& corpo, Sfida& s)
{
    if (corpo.size() != 1 + 2 + kLunghezzaNonce || corpo[0] != Tipo::Sfida)
        return false;
    s.stazione = LeggiU16(corpo, 1);
    s.nonce = corpo.mid(3);
    return true;
}

QByteArray NuovoNonce()
{
    QByteArray nonce(kLunghezzaNonce, Qt::Uninitialized);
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
    return UgualiATempoCostante(corpo, CorpoProva(chiave, chi, saluto, sfida));
}

QByteArray ChiaveSessione(const QByteArray& chiave, const QByteArray& saluto,
                          const QByteArray& sfida)
{
    return Hmac(chiave, MessaggioProva('K', saluto, sfida));
}

QByteArray CorpoAutenticato(const QByteArray& chiaveSessione, char direzione, char tipo,
                            quint32 sequenza, const QByteArray& dati)
{
    QByteArray b;
    b.reserve(dati.size() + kSovraccarico);
    b.append(tipo);
    AggiungiU32(b, sequenza);
    b.append(dati);
    b.append(Mac(chiaveSessione, direzione, tipo, sequenza, dati));
    return b;
}

bool ApriCorpo(const QByteArray& chiaveSessione, char direzione, quint32 sequenza,
               const QByteArray& corpo, char& tipo, QByteArray& dati)
{
    if (corpo.size() < kSovraccarico)
        return false;
    const char t = corpo[0];
    if (qFromBigEndian<quint32>(corpo.constData() + 1) != sequenza)
        return false;
    const QByteArray d = corpo.mid(5, corpo.size() - kSovraccarico);
    if (!UgualiATempoCostante(corpo.right(kLunghezzaMac), Mac(chiaveSessione, direzione, t, sequenza, d)))
        return false;
    tipo = t;
    dati = d;
    return true;
}

QByteArray ByteChiave(const QString& mk)
{
    return mk.toUtf8();
}

} // namespace velkor::ProtocolloRete
