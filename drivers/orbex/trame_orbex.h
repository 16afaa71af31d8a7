// Frames of the Orbex panel bus at "9600,n,8,1". Both ways a frame is: bus
// address, message type, payload scrambled with the bus family's table, and
// a checksum of everything before it; there is no start, end or length byte.
// The fixed values of the family (scramble table, request header) are
// documented, with a worked poll, in doc/bus_orbex.md.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace velkor {

// The payload scramble table of the bus family, entries 1..8 at 0..7.
inline constexpr std::array<quint8, 8> kTabellaCodificaOrbex = {0x5A, 0xC3, 0x1E, 0x87, 0x2D, 0xB4, 0x69, 0xF0};
// The three header bytes that follow the type in every request.
inline constexpr std::array<quint8, 3> kIntestazioneOrbex = {0x10, 0x00, 0x01};

// Message types.
namespace TipoOrbex {
constexpr quint8 REQCOM = 5;
constexpr quint8 DISPREP = 131;
constexpr quint8 RXREP = 133;
constexpr quint8 DATAREP = 144;
} // namespace TipoOrbex

// The acknowledgement item queued for every DATAREP.
inline const QByteArray kAckDatiOrbex("\x11\x01", 2);

// The checksum byte: 170 plus each byte, a sum of 256 or more becoming
// (sum + 1) mod 256. The checksum of nothing is 170.
quint8 CalcolaChecksum(const QByteArray& dati);
// Exclusive-or of byte i with table entry i mod 8; the same call restores.
QByteArray CodificaDati(const QByteArray& dati);
// Address, type, scrambled payload, checksum.
QByteArray CostruisciTrama(quint8 indirizzo, quint8 tipo, const QByteArray& payload);
// True when the buffer's last byte is the checksum of the bytes before it.
bool ChecksumValido(const QByteArray& buffer);

// The name a type has in the diagnostic window; "UNKNOWN" for any other.
QString NomeTipoOrbex(int tipo);

// The request text: type REQCOM, the header, the sequence byte, the number of
// items and the items.
QByteArray RichiestaOrbex(quint8 sequenza, int numeroVoci, const QByteArray& voci);
// The plain poll: one item 255, 255, 255.
QByteArray PollSempliceOrbex(quint8 sequenza);
// True for a request of nine bytes whose bytes 6..9 are 1, 255, 255, 255.
bool IsPollSemplice(const QByteArray& richiesta);

// Capital hexadecimal without leading zeros ("FF", "5").
QString HexOrbex(quint8 b);

} // namespace velkor
