// The bytes of the keypad bus: the panel's 45-byte status message, the
// keypad address answer, the key frame with its sequence bits and checksum,
// and the keyboard queue that the console's command texts fill.
//
// Status message (panel to keypads), bytes 0..44: 247; the keypad address
// mask in bytes 1..4 (keypad a addressed when bit a mod 8 of byte 1 + a div 8
// is set); the number's low part (5) and high part (low 4 bits of 6); status
// bytes A (7) and B (8); display characters at 18 and 20; a checksum at 44
// that makes the sum of all 45 bytes a multiple of 256.
//
// Key frame (keypad to panel): header (keypad address, + 64 when bit 0 of the
// partition's sequence number is set, + 128 for bit 1), key count + 1, the
// keys, and a checksum that makes the sum of the frame a multiple of 256.
//
// Keyboard queue entry: the key codes in typing order, then one byte with the
// partition 1..8.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <deque>
#include <functional>

namespace velkor {

constexpr int kLunghezzaMsgStato = 45;
constexpr quint8 kInizioMsgStato = 247;
constexpr quint8 kPollTastiera = 246;        // Q1, followed by the polled keypad address
constexpr int kBaseIndirizzoDiretto = 15;    // partition p answers as keypad 15 + p
constexpr int kMaxSettoriDiretto = 8;
// The key and frame buffers hold 31 bytes: an entry (keys and partition
// byte) of more than 28 bytes would not fit a frame with its header, count
// and checksum.
constexpr int kMaxVoceTastiera = 28;
constexpr int kPausaDopoBypass = 7000;       // engine steps
constexpr quint8 kTastoSaluto = 10;          // the key typed once per partition after its first message

// 255 with bit i cleared: the last byte of the address answer of keypad a is
// Maschere[a mod 8].
inline constexpr std::array<quint8, 8> Maschere {254, 253, 251, 247, 239, 223, 191, 127};

// What the messages and frames of one port need to know. The link engine
// owns the other fields of the port.
struct MessaggiDiretto {
    std::array<quint8, 51> MsgStato {};     // the status message being received
    int BaseIndirizzo = kBaseIndirizzoDiretto;
    int AttesoQ2 = 0;
    int Intestazione = 0;
    int StatoComando = 1;                   // 1 idle, 2 preparing, 3 frame ready
    int ComandiDaInviare = 0;
    std::array<int, kMaxSettoriDiretto + 1> Sequenza {0, 2, 2, 2, 2, 2, 2, 2, 2};
    std::array<std::array<quint8, 4>, kMaxSettoriDiretto + 1> UltimoStato {};
    std::array<bool, kMaxSettoriDiretto + 1> TastoInviato {};
    int Pausa = -1;
    int DopoBypass = 0;
    std::deque<QByteArray> CodaTastiera;
    QString ComandoDebug;
    int Settore = 1;
    int Indirizzo = kBaseIndirizzoDiretto + 1;
    QByteArray Tasti;                       // keys of the frame being built
    QByteArray RispostaIndirizzo;           // LunghezzaIndirizzo is its size
    QByteArray Trama;                       // LunghezzaTrama is its size
};

// The interpreter call of one valid status message: partition, number K,
// status bytes B and A, number parts high and low, and two reserved values.
using InterpretaMessaggioFn = std::function<void(int settore, int k, int b, int a, int alto, int basso, int r1, int r2)>;
// Lines of the diagnostic window; unset while debug is off.
using RigaDebugFn = std::function<void(const QString&)>;

// Queues the keys of a console command text (positions from 1: position 3 is
// the partition - 1 as a character code, positions 4 to the last but one the
// keys). A text shorter than four characters, a partition above 8 or an entry
// of more than kMaxVoceTastiera bytes is refused: `errore` says why (empty for
// a partition above 8, dropped without a word) and false is returned.
bool AccodaComando(MessaggiDiretto& p, const QString& comando, QString* errore = nullptr);
// True when the 45 bytes of the status message add up to a multiple of 256.
bool VerificaChecksum(const MessaggiDiretto& p);
// One valid status message: the partition it addresses, the interpreter call,
// the greeting entry of a partition's first message and the debug line of a
// changed summary. False when it addresses none of partitions 1..8.
bool InterpretaStato(MessaggiDiretto& p, const InterpretaMessaggioFn& interpreta, const RigaDebugFn& debug = {});
// Builds the next frame from the keyboard queue (or the debug command) with
// its address answer. `codiceUtente` is the four-digit code the debug
// disarm command types; `settoreDebug` the partition it is for.
void PreparaComando(MessaggiDiretto& p, const QString& codiceUtente, int settoreDebug, const RigaDebugFn& debug = {});
void PrelevaComando(MessaggiDiretto& p);
void PreparaIndirizzo(MessaggiDiretto& p, const RigaDebugFn& debug = {});
void CostruisciTrama(MessaggiDiretto& p);

// The address answer of keypad a: (a div 8) bytes of 255, then Maschere[a mod 8].
QByteArray RispostaIndirizzoDi(int indirizzo);
// Bytes as two hexadecimal digits and a blank each.
QString EsaDiretto(const QByteArray& byte);
// The frame bytes for the diagnostic lines, the digit keys 0..9 masked: they
// carry a partition's user code.
QString EsaTramaMascherata(const QByteArray& trama);

} // namespace velkor
