// The wire form of a network link between two stations of this system.
//
// Every frame is a 4-byte big-endian length followed by that many bytes of
// body; the first byte of the body names the frame. A length of 0 or above
// the cap of the connection's phase cuts the connection at once: a broken or
// hostile stream is never buffered without end.
//
// Handshake (the side that connects is C, the side that listens is L):
//   C -> L  'H' hello: "VLK1", version 1, C's station code, C's local port of
//           the port plan, the port C connected to, a 16-byte nonce of C
//   L -> C  'S' challenge: L's station code, a 16-byte nonce of L, L's
//           16-byte salt
//   C -> L  'A' HMAC-SHA256(K, "VLK1" "C" hello challenge)
//   L -> C  'B' HMAC-SHA256(K, "VLK1" "L" hello challenge)
// K, the handshake key, is PBKDF2-HMAC-SHA256 of the master key with L's salt
// (drawn once when L's program starts) and kIterazioniChiave rounds: each end
// derives it once per master key and salt, and a captured handshake costs
// that much work for every key tried offline.
// L checks the peer's address and ports against its slots before it answers
// the hello, and proves its key only to a C that proved its own; either side
// closes at the first failed check. Both bodies enter the proofs, so a proof
// belongs to one connection and one direction.
//
// After the handshake every frame is sealed with AES-256-GCM: the 4-byte
// sequence number in clear, then the kind and the data encrypted, then the
// 16-byte tag. Each direction has its own key, HKDF-Expand(session key,
// "VLK1 AES-256-GCM " direction, 32), the session key being
// HMAC-SHA256(K, "VLK1" "K" hello challenge); the 12-byte nonce is the
// direction, seven zero bytes and the sequence number. Sequence numbers count
// from 0 in each direction and never wrap within a session; a frame out of
// order, from the other direction or that fails its tag closes the
// connection. Kinds: 'T' one text in Latin-1, 'P' connection test, 'R' its
// answer, 'C' the sender closes on purpose. doc/rete.md describes the whole
// exchange for whoever writes a peer.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

namespace velkor::ProtocolloRete {

constexpr quint32 kMaxCorpo = 65536;          // body of a frame after the handshake
constexpr quint32 kMaxCorpoHandshake = 128;   // body of a handshake frame
constexpr int kLunghezzaNonce = 16;
constexpr int kLunghezzaSale = 16;
// Rounds of PBKDF2 that make the handshake key: some 50 ms on a console.
constexpr int kIterazioniChiave = 40000;
constexpr int kLunghezzaChiaveHandshake = 32;
constexpr int kLunghezzaProva = 32;
constexpr int kLunghezzaMac = 16;          // the GCM tag
constexpr int kLunghezzaChiaveCifra = 32;  // AES-256
constexpr int kLunghezzaNonceCifra = 12;
// Bytes of a sealed frame besides its data: sequence, kind, tag.
constexpr int kSovraccarico = 4 + 1 + kLunghezzaMac;
// The last sequence number a session may use: a nonce is never used twice.
constexpr quint32 kUltimaSequenza = 0xFFFFFFFFu;
// The longest text a frame carries.
constexpr int kMaxTesto = static_cast<int>(kMaxCorpo) - kSovraccarico;

namespace Tipo {
constexpr char Saluto = 'H';
constexpr char Sfida = 'S';
constexpr char ProvaConnettore = 'A';
constexpr char ProvaAscoltatore = 'B';
constexpr char Testo = 'T';
constexpr char Verifica = 'P';
constexpr char Risposta = 'R';
constexpr char Chiusura = 'C';
} // namespace Tipo

// Direction labels of the frame checks.
constexpr char kDaConnettore = 'C';
constexpr char kDaAscoltatore = 'L';

// The frame that carries `corpo`.
QByteArray Inquadra(const QByteArray& corpo);

enum class EsitoTrama { Incompleta, Pronta, Invalida };
// Takes one whole frame off `dev` when it has arrived. Invalida: the length
// is 0 or above `massimo` (nothing is consumed; the caller closes).
EsitoTrama LeggiTrama(QIODevice& dev, quint32 massimo, QByteArray& corpo);

struct Saluto {
    quint16 stazione = 0;     // ServId x 100 + terminal number of the sender
    quint16 portaLocale = 0;  // the sender's local port of the port plan
    quint16 portaRemota = 0;  // the port it connected to
    QByteArray nonce;
};
QByteArray CorpoSaluto(const Saluto& s);
bool LeggiSaluto(const QByteArray& corpo, Saluto& s);

struct Sfida {
    quint16 stazione = 0;
    QByteArray nonce;
    QByteArray sale;  // the listening station's salt of the handshake key
};
QByteArray CorpoSfida(const Sfida& s);
bool LeggiSfida(const QByteArray& corpo, Sfida& s);

QByteArray NuovoNonce();

// The proof of side `chi` (kDaConnettore or kDaAscoltatore) over the hello and
// challenge bodies, as a whole frame body ('A' or 'B' in front).
QByteArray CorpoProva(const QByteArray& chiave, char chi, const QByteArray& saluto,
                      const QByteArray& sfida);
// True when `corpo` is the right proof of `chi` (compared in constant time).
bool VerificaProva(const QByteArray& chiave, char chi, const QByteArray& saluto,
                   const QByteArray& sfida, const QByteArray& corpo);

QByteArray ChiaveSessione(const QByteArray& chiave, const QByteArray& saluto,
                          const QByteArray& sfida);

// The key that seals the frames sent in `direzione` during the session.
QByteArray ChiaveCifra(const QByteArray& chiaveSessione, char direzione);
// The nonce of frame `sequenza` sent in `direzione`.
QByteArray NonceCifra(char direzione, quint32 sequenza);

// The body of a sealed frame (encrypted and authenticated); empty when
// libcrypto fails.
QByteArray CorpoAutenticato(const QByteArray& chiaveSessione, char direzione, char tipo,
                            quint32 sequenza, const QByteArray& dati);
// Checks and decrypts a sealed body sent in `direzione` with the expected
// sequence number; on success gives its kind and data.
bool ApriCorpo(const QByteArray& chiaveSessione, char direzione, quint32 sequenza,
               const QByteArray& corpo, char& tipo, QByteArray& dati);

// The master key as the bytes from which the handshake key is derived.
QByteArray ByteChiave(const QString& mk);
// The handshake key: PBKDF2-HMAC-SHA256(master key bytes, salt,
// kIterazioniChiave, 32 bytes). It keys the proofs and the session key.
QByteArray ChiaveHandshake(const QByteArray& mk, const QByteArray& sale);

} // namespace velkor::ProtocolloRete
