/*
 * Builds and checks the bytes that travel on the bus. A request from RichiestaOrbex or
 * PollSempliceOrbex is split by the sender into type and payload, which CostruisciTrama turns into
 * a frame; on the way in, ChecksumValido accepts a frame and CodificaDati restores its data.
 * Nothing here keeps state between calls.
 */
#include "drivers/orbex/trame_orbex.h"

namespace velkor {

// The running sum stays within a byte: 170 + 90 = 260 becomes 261 % 256 = 5, and the largest case,
// 255 + 255 = 510, becomes 255.
quint8 CalcolaChecksum(const QByteArray& dati)
{
    int somma = 170;
    for (const char c : dati) {
        somma += static_cast<quint8>(c);
        if (somma >= 256)
            somma = (somma + 1) % 256;
    }
    return static_cast<quint8>(somma);
}

QByteArray CodificaDati(const QByteArray& dati)
{
    QByteArray r = dati;
    for (qsizetype i = 0; i < r.size(); ++i)
        r[i] = static_cast<char>(static_cast<quint8>(r[i]) ^ kTabellaCodificaOrbex[static_cast<size_t>(i % 8)]);
    return r;
}

QByteArray CostruisciTrama(quint8 indirizzo, quint8 tipo, const QByteArray& payload)
{
    QByteArray t;
    t.append(static_cast<char>(indirizzo));
    t.append(static_cast<char>(tipo));
    t.append(CodificaDati(payload));
    // Taken last, over the scrambled bytes. Address 1, type 5 and no payload give 170 + 1 + 5 =
    // 176, so the frame is 01 05 B0.
    t.append(static_cast<char>(CalcolaChecksum(t)));
    return t;
}

bool ChecksumValido(const QByteArray& buffer)
{
    return !buffer.isEmpty() && static_cast<quint8>(buffer.back()) == CalcolaChecksum(buffer.first(buffer.size() - 1));
}

QString NomeTipoOrbex(int tipo)
{
    switch (tipo) {
    case 0: return QStringLiteral("NULLCOM");
    case 1: return QStringLiteral("POLLCOM");
    case 2: return QStringLiteral("KEYCOM");
    case 3: return QStringLiteral("DISPCOM");
    case 4: return QStringLiteral("PRESCOM");
    case 5: return QStringLiteral("REQCOM");
    case 6: return QStringLiteral("TXCOM");
    case 7: return QStringLiteral("TOKCOM");
    case 16: return QStringLiteral("ENDCOM");
    case 17: return QStringLiteral("ACKDATA");
    case 128: return QStringLiteral("NULLREP");
    case 129: return QStringLiteral("POLLREP");
    case 130: return QStringLiteral("KEYREP");
    case 131: return QStringLiteral("DISPREP");
    case 132: return QStringLiteral("PRESREP");
    case 133: return QStringLiteral("RXREP");
    case 134: return QStringLiteral("TXREP");
    case 135: return QStringLiteral("EOREP");
    case 144: return QStringLiteral("DATAREP");
    case 145: return QStringLiteral("ABRTREP");
    default: return QStringLiteral("UNKNOWN");
    }
}

QByteArray RichiestaOrbex(quint8 sequenza, int numeroVoci, const QByteArray& voci)
{
    QByteArray r;
    r.append(static_cast<char>(TipoOrbex::REQCOM));
    for (const quint8 b : kIntestazioneOrbex)
        r.append(static_cast<char>(b));
    r.append(static_cast<char>(sequenza));
    // The count is one byte: 256 items would go out as 0, so callers must keep to 255.
    r.append(static_cast<char>(static_cast<quint8>(numeroVoci)));
    r.append(voci);
    return r;
}

QByteArray PollSempliceOrbex(quint8 sequenza)
{
    return RichiestaOrbex(sequenza, 1, QByteArray(3, '\xFF'));
}

bool IsPollSemplice(const QByteArray& richiesta)
{
    // The length is tested first because sliced(5) needs that many bytes. The sequence at index 4
    // is not compared, so polls match whatever their sequence.
    return richiesta.size() == 9 && richiesta.sliced(5) == QByteArray("\x01\xFF\xFF\xFF", 4);
}

QString HexOrbex(quint8 b)
{
    return QString::number(b, 16).toUpper();
}

} // namespace velkor
