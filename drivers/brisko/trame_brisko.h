// Frames of the Brisko receiver line (doc/protocollo_brisko.md): STX, the
// length of code and data, the message code, the data, and the CRC-16
// (polynomial 0x1021, most significant bit first, initial value 0xFFFF) of
// length, code and data, high byte first. The driver and the simulated
// receiver build and read frames only here.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace velkor {

constexpr quint8 kStxBrisko = 0x02;
// Code and data of one frame at most (the length byte).
constexpr int kMaxCorpoBrisko = 255;

// Message codes sent by the PC.
namespace InviatoBrisko {
constexpr quint8 INIT = 0;
constexpr quint8 ACK = 3;
constexpr quint8 TIME = 8;
constexpr quint8 ENQ = 162;
constexpr quint8 STATUS = 208;
constexpr quint8 CMD = 240;
constexpr quint8 EVAL = 246;
} // namespace InviatoBrisko

// Message codes sent by the receiver.
namespace RicevutoBrisko {
constexpr quint8 INIT = 1;
constexpr quint8 ACK = 3;
constexpr quint8 NODATA = 162;
constexpr quint8 DATA = 224;
constexpr quint8 NEWDATA = 225;
constexpr quint8 EVAL = 247;
constexpr quint8 NOCMD = 241;
} // namespace RicevutoBrisko

// The 256 entries of the CRC-16 table (entry 1 is 0x1021).
const std::array<quint16, 256>& TabellaCrcBrisko();
// CRC-16 of the bytes, starting from 0xFFFF.
quint16 Crc16Brisko(const QByteArray& dati);

// One message: its code and data.
struct MessaggioBrisko {
    quint8 codice = 0;
    QByteArray dati;
    bool operator==(const MessaggioBrisko&) const = default;
};

// The wire frame of a message; data beyond 254 bytes is cut.
QByteArray CostruisciTramaBrisko(quint8 codice, const QByteArray& dati = QByteArray());

// Gathers bytes into frames. Bytes before an STX, and frames whose CRC fails,
// are dropped and counted; the buffer never holds more than one longest frame.
// A reader given a shorter longest frame refuses at once an STX whose length
// is above it (a noise byte read as STX then costs no wait for bytes that
// never belonged to it).
class LettoreTramaBrisko {
public:
    explicit LettoreTramaBrisko(int maxCorpo = kMaxCorpoBrisko) : m_maxCorpo(maxCorpo) {}
    void Aggiungi(const QByteArray& byte);
    // The next complete frame that checks, if any.
    std::optional<MessaggioBrisko> Prossimo();
    // Frames refused for their CRC or their length since the start.
    int Scartate() const { return m_scartate; }
    // Bytes dropped outside any frame since the start (those of Svuota too).
    int ByteScartati() const { return m_byteScartati; }
    // Drops what waits, a partial frame included: nothing received before a
    // new request can be its answer.
    void Svuota();

private:
    int m_maxCorpo;
    QByteArray m_buffer;
    int m_scartate = 0;
    int m_byteScartati = 0;
};

// The event record of DATA and NEWDATA: record tag RT, member (the panel's
// CodPer), kind, console event code, zone, element and the receiver's error.
struct EventoBrisko {
    quint8 rt = 0;
    quint16 membro = 0;
    char tipo = 'E';
    quint8 codice = 0;
    quint16 zona = 0;
    quint8 elemento = 0;
    quint8 errore = 0;
    bool operator==(const EventoBrisko&) const = default;
};
constexpr int kLunghezzaEventoBrisko = 9;
// The longest message the receiver sends: DATA and NEWDATA, code and record.
constexpr int kMaxCorpoRicevitoreBrisko = 1 + kLunghezzaEventoBrisko;
QByteArray DatiEventoBrisko(const EventoBrisko& e);
// Null when the data is not one event record.
std::optional<EventoBrisko> LeggiEventoBrisko(const QByteArray& dati);

// The data of CMD: member, driver command code and both parameters.
struct ComandoBrisko {
    quint16 membro = 0;
    quint8 comando = 0;
    quint16 parametro1 = 0;
    quint16 parametro2 = 0;
    bool operator==(const ComandoBrisko&) const = default;
};
constexpr int kLunghezzaComandoBrisko = 7;
QByteArray DatiComandoBrisko(const ComandoBrisko& c);
std::optional<ComandoBrisko> LeggiComandoBrisko(const QByteArray& dati);

// The diagnostic names of the codes: "I: INIT", "R: NODATA", ...
QString NomeInviatoBrisko(quint8 codice);
QString NomeRicevutoBrisko(quint8 codice);

} // namespace velkor
