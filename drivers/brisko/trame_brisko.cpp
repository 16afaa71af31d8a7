/*
 * Turns messages into wire frames and received bytes back into messages, and packs event and
 * command records into the data they carry. On receiving, Aggiungi stores bytes in whatever pieces
 * they arrive and Prossimo takes out one checked message per call. Both directions share
 * Crc16Brisko, so a change to it alters sending and reading together. The record readers check
 * only the size and leave the field values to the caller.
 */
#include "drivers/brisko/trame_brisko.h"

namespace velkor {

namespace {

void Aggiungi16(QByteArray& b, quint16 v)
{
    b.append(static_cast<char>(v >> 8));
    b.append(static_cast<char>(v & 0xFF));
}

quint16 Leggi16(const QByteArray& b, int i)
{
    // The casts to quint8 come first because char may be signed: a low byte of 0xFF would
    // otherwise spread its sign over the high byte. Bytes 0x01 0x2C give 300.
    return static_cast<quint16>((static_cast<quint8>(b[i]) << 8) | static_cast<quint8>(b[i + 1]));
}

quint8 Byte(const QByteArray& b, int i) { return static_cast<quint8>(b[i]); }

} // namespace

const std::array<quint16, 256>& TabellaCrcBrisko()
{
    static const std::array<quint16, 256> tabella = [] {
        std::array<quint16, 256> t {};
        for (int i = 0; i < 256; ++i) {
            // The index enters as the high byte, since the CRC takes the most significant bit
            // first. For i = 1 the value 0x0100 reaches 0x8000 after seven shifts, and the eighth
            // drops that bit and leaves 0x1021.
            quint16 crc = static_cast<quint16>(i << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
            t[i] = crc;
        }
        return t;
    }();
    return tabella;
}

quint16 Crc16Brisko(const QByteArray& dati)
{
    const auto& t = TabellaCrcBrisko();
    quint16 crc = 0xFFFF;
    for (const char c : dati)
        crc = static_cast<quint16>((crc << 8) ^ t[((crc >> 8) ^ static_cast<quint8>(c)) & 0xFF]);
    return crc;
}

QByteArray CostruisciTramaBrisko(quint8 codice, const QByteArray& dati)
{
    QByteArray corpo;
    // One byte of the body is the code, so 254 data bytes bring the length to 255, the most its
    // byte can hold. An ENQ without data has length 1 and makes a frame of 5 bytes.
    const QByteArray parte = dati.left(kMaxCorpoBrisko - 1);
    corpo.append(static_cast<char>(parte.size() + 1));
    corpo.append(static_cast<char>(codice));
    corpo.append(parte);
    QByteArray trama(1, static_cast<char>(kStxBrisko));
    trama.append(corpo);
    Aggiungi16(trama, Crc16Brisko(corpo));
    return trama;
}

void LettoreTramaBrisko::Aggiungi(const QByteArray& byte)
{
    m_buffer.append(byte);
    // Longer than any frame: the oldest bytes cannot start one any more.
    constexpr int kMax = 1 + 1 + kMaxCorpoBrisko + 2;
    // Cutting starts above 1036 bytes and keeps the newest 259: with 1037 waiting, 778 go.
    if (m_buffer.size() > 4 * kMax) {
        const qsizetype via = m_buffer.size() - kMax;
        m_byteScartati += static_cast<int>(via);
        m_buffer.remove(0, via);
    }
}

void LettoreTramaBrisko::Svuota()
{
    m_byteScartati += static_cast<int>(m_buffer.size());
    m_buffer.clear();
}

std::optional<MessaggioBrisko> LettoreTramaBrisko::Prossimo()
{
    for (;;) {
        const qsizetype stx = m_buffer.indexOf(static_cast<char>(kStxBrisko));
        if (stx < 0) {
            m_byteScartati += static_cast<int>(m_buffer.size());
            m_buffer.clear();
            return std::nullopt;
        }
        if (stx > 0) {
            m_byteScartati += static_cast<int>(stx);
            m_buffer.remove(0, stx);
        }
        if (m_buffer.size() < 2)
            return std::nullopt;
        const int lunghezza = Byte(m_buffer, 1);
        // A body has at least its code, so 0 is refused too; this also keeps the reads of corpo
        // below in range. Only the STX goes, because a real one may be among the next bytes.
        if (lunghezza == 0 || lunghezza > m_maxCorpo) {
            ++m_scartate;
            m_buffer.remove(0, 1);
            continue;
        }
        const int totale = 1 + 1 + lunghezza + 2;
        if (m_buffer.size() < totale)
            return std::nullopt;
        const QByteArray corpo = m_buffer.sliced(1, 1 + lunghezza);
        if (Crc16Brisko(corpo) != Leggi16(m_buffer, 2 + lunghezza)) {
            // Not a frame: the search goes on after this STX, so that a
            // frame that began inside the bad one is still found.
            ++m_scartate;
            m_buffer.remove(0, 1);
            continue;
        }
        m_buffer.remove(0, totale);
        return MessaggioBrisko {Byte(corpo, 1), corpo.sliced(2)};
    }
}

QByteArray DatiEventoBrisko(const EventoBrisko& e)
{
    QByteArray b;
    b.append(static_cast<char>(e.rt));
    Aggiungi16(b, e.membro);
    b.append(e.tipo);
    b.append(static_cast<char>(e.codice));
    Aggiungi16(b, e.zona);
    b.append(static_cast<char>(e.elemento));
    b.append(static_cast<char>(e.errore));
    return b;
}

std::optional<EventoBrisko> LeggiEventoBrisko(const QByteArray& dati)
{
    // The exact size makes the fixed offsets below valid: a record of 8 or 10 bytes is refused
    // whole.
    if (dati.size() != kLunghezzaEventoBrisko)
        return std::nullopt;
    EventoBrisko e;
    e.rt = Byte(dati, 0);
    e.membro = Leggi16(dati, 1);
    e.tipo = dati[3];
    e.codice = Byte(dati, 4);
    e.zona = Leggi16(dati, 5);
    e.elemento = Byte(dati, 7);
    e.errore = Byte(dati, 8);
    return e;
}

QByteArray DatiComandoBrisko(const ComandoBrisko& c)
{
    QByteArray b;
    Aggiungi16(b, c.membro);
    b.append(static_cast<char>(c.comando));
    Aggiungi16(b, c.parametro1);
    Aggiungi16(b, c.parametro2);
    return b;
}

std::optional<ComandoBrisko> LeggiComandoBrisko(const QByteArray& dati)
{
    // The driver also uses this to recover a command from the data of its own unanswered request.
    if (dati.size() != kLunghezzaComandoBrisko)
        return std::nullopt;
    return ComandoBrisko {Leggi16(dati, 0), Byte(dati, 2), Leggi16(dati, 3), Leggi16(dati, 5)};
}

QString NomeInviatoBrisko(quint8 codice)
{
    switch (codice) {
    case InviatoBrisko::INIT: return QStringLiteral("I: INIT");
    case InviatoBrisko::STATUS: return QStringLiteral("I: STATUS");
    case InviatoBrisko::ACK: return QStringLiteral("I: ACK");
    case InviatoBrisko::ENQ: return QStringLiteral("I: ENQ");
    case InviatoBrisko::EVAL: return QStringLiteral("I: EVAL");
    case InviatoBrisko::CMD: return QStringLiteral("I: CMD");
    case InviatoBrisko::TIME: return QStringLiteral("I: TIME");
    default: return QStringLiteral("I: ALTRO ");
    }
}

QString NomeRicevutoBrisko(quint8 codice)
{
    // Separate from the sent names because the same number differs by direction: 162 is ENQ when
    // sent, NODATA when received.
    switch (codice) {
    case RicevutoBrisko::INIT: return QStringLiteral("R: INIT");
    case RicevutoBrisko::ACK: return QStringLiteral("R: ACK");
    case RicevutoBrisko::NODATA: return QStringLiteral("R: NODATA");
    case RicevutoBrisko::DATA: return QStringLiteral("R: DATA");
    case RicevutoBrisko::NEWDATA: return QStringLiteral("R: NEWDATA");
    case RicevutoBrisko::EVAL: return QStringLiteral("R: EVAL");
    case RicevutoBrisko::NOCMD: return QStringLiteral("R: NOCMD");
    default: return QStringLiteral("R: ALTRO ");
    }
}

} // namespace velkor
