// The protocol of the field cards of SCH links. The console serves the cards
// of one line in turn: it polls a card for its status or, when commands wait
// for that card, opens a command exchange, sends the commands one by one and
// closes the exchange. The cards of a link are its polled devices (one per
// slot with a key); each card keeps its own ring of command frames
// (CodaDispositivo), filled by InstradaFrame with "00" after each frame.
//
// Frames (S and E the console's start and end codes, A the card's address,
// the slot's IdScheda as one raw byte, X the checksum):
//   control frame   S A c X E         c: "?" poll, "#" status request,
//                                     "!" open an exchange, "." close it
//   command frame   the receiver-protocol frame of the command without its
//                   end code, then the sequence digit (the position of the
//                   oldest item of the card's ring after the frame was
//                   taken, mod 10, as a raw byte), X, E
// A card answers with control frames "=", "#" (busy), ">" (accepted) or "<"
// (refused), or with a status answer of more than 9 bytes in the form of a
// receiver answer, which is split into records and decoded like one.
//
// The checksum is S XOR every byte from the address up to the one before the
// checksum; a result equal to S, E, 16 or 13 is sent as 1, so that it can
// never be read as a framing or line code.
//
// States of a link (StatoCollegamento::Stato), one step a tick:
//   1       next card; commands waiting for the command timer are queued
//   11-16   poll ("?"), status request ("#") on any answer that is not a
//           status, status answer dispatched
//   21-23   open an exchange ("!")
//   31-33   send the command frames; a card accepts each with ">"
//   41      put the command frame back at the front of the card's ring
//   42-44   close the exchange (".") until the card answers "="
//   51      the exchange failed: a card that counts no poll turns gets the
//           local record of a missing answer (code 124)
// Waiting states (13, 15, 23, 33, 44) take the answer the frame reader
// completed; more than 10 ticks without one end the exchange (51), and so do
// five bad or busy answers in one exchange.
#pragma once

#include <QString>
#include <QtGlobal>

namespace velkor {

// Control characters of the console and of the cards.
namespace ComandoScheda {
constexpr char Poll = '?';
constexpr char Occupata = '#'; // also the console's status request
constexpr char Apri = '!';
constexpr char Chiudi = '.';
constexpr char Fine = '=';
constexpr char Accettato = '>';
constexpr char Rifiutato = '<';
} // namespace ComandoScheda

// Failed or busy answers in one exchange that end it.
constexpr qint16 kTentativiMaxSCH = 5;
// Poll turns of a card after it accepted a command exchange.
constexpr qint16 kTurniDopoComandi = 4;
// Poll turns given to a card whose exchange failed or closed.
constexpr qint16 kTurniDopoErrore = 3;

// The checksum of the bytes of `frame` from the second to `fine` (1-based,
// inclusive), with start code `inizio` and end code `codFine`.
int ChecksumSCH(const QString& frame, int fine, int inizio, int codFine);
// Whether the second-last byte of a received frame is the checksum of the
// bytes before it; false for a frame shorter than 2 bytes.
bool VerificaChecksumSCH(const QString& frame);
// The control frame S A c X E to the card at `indirizzo`.
QString TramaControlloSCH(qint16 indirizzo, char comando);
// The command frame sent for an item of a card's ring (a frame with its end
// code and "00"): the item without its last three characters, the sequence
// digit, the checksum and the end code.
QString TramaComandoSCH(const QString& voce, int sequenza);

// One tick of SCH link `link`: read the line, then run one step of the
// exchange. Does nothing while a tick of the link runs or the link is not
// active. Never throws: errors are logged as "error TickSchede".
void TickSchede(qint16 link);
// One step of the exchange of the link (without reading the line).
void PassoSchede(qint16 link);

} // namespace velkor
