// The message exchange with the networked video recorders on port 8234: the
// 28-byte header (seven 32-bit words, most significant byte first), the
// length of each message type, the messages the console builds and the
// framing of what the recorder sends.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <limits>

namespace velkor::vrx {

inline constexpr quint16 kPortaVRX = 8234;
inline constexpr int kLunghezzaIntestazione = 28;
inline constexpr quint32 kConnessioneIniziale = 0xFFFFFFFEu;
// A length word above this is taken for a broken stream: the buffer is
// dropped. The largest known message is 620 bytes; a picture of the highest
// resolution stays far below.
inline constexpr quint32 kLunghezzaMassima = 4u * 1024u * 1024u;
// Bytes written to a recorder and not yet taken by it: above this the
// recorder is not reading, and its connection is cut and made again at the
// reconnect pace. The console sends it only short control messages.
inline constexpr qint64 kMaxDaInviare = 256 * 1024;
// A recorder that has answered neither reply nor reject within this time of a
// connect is connected again.
inline constexpr int kMsAttesaRisposta = 10 * 1000;
// The pace of the connects made again.
inline constexpr int kMsRiconnessione = 2000;
// The work done for one recorder in one pass of the event loop, so that a
// recorder sending without pause cannot hold up the console's other links:
// the messages handled (or dropped) and the bytes read from its sockets. The
// bytes the TCP socket holds unread are capped at the same figure; what is
// left waits in the socket, and in the recorder itself, for the next pass.
inline constexpr int kMaxMessaggiPassata = 16;
inline constexpr qint64 kMaxByteLettura = 64 * 1024;
// A recorder whose messages still wait after every pass for this long sends
// more than the console can take: its connection is cut and made again at
// the reconnect pace.
inline constexpr int kMsInondazione = 5000;

// The sync word that opens every message.
QByteArray ParolaSync();

// The length word of a message type (0 for types outside the table).
quint32 LunghezzaTipo(quint32 tipo);

// One 32-bit word, most significant byte first.
void AggiungiParola(QByteArray& dati, quint32 parola);
// Reads the word at 0-based offset; 0 when it lies beyond the bytes held.
quint32 LeggiParola(const QByteArray& dati, int offset);
// A zero-terminated text of at most n bytes at 0-based offset, cut at the
// bytes held.
QString LeggiTesto(const QByteArray& dati, int offset, int n);

// A message: header with the type's length, connection number, word 4 and
// the type, then the payload words.
QByteArray Messaggio(quint32 tipo, quint32 connessione, quint32 parola4, const QByteArray& payload);

// A text field of n bytes: the text, a zero byte, then blanks (cut to n).
QByteArray CampoTesto(const QByteArray& testo, int n);

// The connect message (type 1).
QByteArray MessaggioConnessione(quint32 connessione, bool playback, const QByteArray& utente,
                                const QByteArray& credenziale);

struct Intestazione {
    quint32 lunghezza = 0;
    quint32 connessione = 0;
    quint32 parola3 = 0;
    quint32 parola4 = 0;
    quint32 parola5 = 0;
    quint32 tipo = 0;
};
Intestazione LeggiIntestazione(const QByteArray& messaggio);

// The framing of one recorder's receive buffer. Run after every append: it
// hands each complete message to the handler, in order, and removes it.
// Bytes before a sync word are dropped; a buffer with no sync word is
// discarded but for its last bytes when they may begin one; every message,
// from the first byte of its sync word on, waits for its whole length, so
// that wherever a read cuts the stream (TCP, or the reader's own share per
// pass) no message is lost and no field is read from a message cut short.
// Every message handled removes at least its sync word, so a length word of 4
// or less cannot stall the buffer; a length word below 4 or above the cap is
// reported through the error handler (the first is dropped, the second drops
// the whole buffer).
// One call handles at most `massimo` messages, those dropped for their length
// word included; the rest stays in the buffer for the next call.
class Framing {
public:
    using Gestore = std::function<void(const QByteArray& messaggio)>;
    using Errore = std::function<void(const QString& testo)>;
    struct Esito {
        // The messages handed on or dropped.
        int gestiti = 0;
        // Stopped at `massimo` with one more message ready.
        bool limite = false;
    };

    void Aggiungi(const QByteArray& dati) { m_buffer.append(dati); }
    // A datagram of the recorder. A message longer than one datagram goes on
    // in the next ones, and every other message begins a datagram: one that
    // begins with a sync word while the start of a message is held means that
    // the held message's rest was lost on the way. The held bytes are then
    // dropped and reported through the error handler, and the datagram is
    // framed from its own start; otherwise it is the held message's rest.
    // What is held is one message cut short, so it never passes the length
    // cap; a length word above it drops the buffer, as on TCP.
    void AggiungiDatagramma(const QByteArray& dati, const Errore& errore);
    Esito Elabora(const Gestore& gestore, const Errore& errore, int massimo = std::numeric_limits<int>::max());
    const QByteArray& Buffer() const { return m_buffer; }
    void Svuota() { m_buffer.clear(); }

private:
    QByteArray m_buffer;
};

// The picture block of a type 6 message (length - 32 bytes from byte 29); empty
// when the message has none.
QByteArray BloccoImmagine(const QByteArray& messaggio);
// The camera number of a picture block (its byte 53), 0 when too short.
int CameraImmagine(const QByteArray& blocco);
// The JPEG data of a block: from its start-of-image marker after the block's
// own fields (the whole block when there is none).
QByteArray JpegImmagine(const QByteArray& blocco);
// The time text of a picture: "hh:mm:ss", a blank and the short date of the
// language in use, from the seconds since 1970 (low word), one hour more when
// the high word's lowest 12 bits are not zero.
QString TestoOraImmagine(const QByteArray& blocco);
QString TestoOra(quint32 alta, quint32 bassa);

// The name logged for a received message type ("unknown" when none).
QString NomeTipo(quint32 tipo);
// The name of a connect reject reason.
QString NomeRifiuto(quint32 motivo);
// The speed text of a playback speed code ("" for 5 and unknown codes).
QString TestoVelocita(int codice);

} // namespace velkor::vrx
