// The receiver protocol of LIR links. The console is the master of the line:
// on every tick of the link it sends one frame at a time (a poll, a status
// request or a command), waits for the answer of that frame, checks it and
// splits it into one received record per sector, which goes into the link's
// ring `ricevuti` for the record dispatch. A unit that does not answer gets a
// local record with the code of a missing answer (124) instead.
//
// Framing. Binary: start code 254, end code 255, one byte per character.
// Hexadecimal (gModoHex): start "{" and end "}"; frames sent are the same
// bytes, answers carry every byte as two hexadecimal digits. Frames are
// QStrings of Latin-1 characters 0..255, written to the port byte by byte.
//
// Frames the console sends (S and E the start and end codes, A the address
// byte = the slot's IdScheda, s the sector byte = sector - 1, 0 for sector 0,
// C1..C4 the access code as raw values 0..9):
//   poll            S A s C1 C2 C3 C4 "?" E
//   status request  S A s C1 C2 C3 C4 "@" E
//   command c       S A s C1 C2 C3 C4 c E
//   access frame    S A s C1 C2 C3 C4 6 E        (opens the keypad of a unit with sectors)
//   keypad frame    S A s d.. E                  (5 to 7 bytes: one or more raw digits)
//   text command    S A 0 C1 C2 C3 C4 c a b+48 E
//
// Answer of a unit: S, address (BCD), panel byte P, sector count n (0 counts
// as 1, at most 8), four status bytes per sector, checksum, E: 4n + 6 bytes,
// or 8n + 10 characters in hexadecimal framing.
//
// Received record, one per sector (read back by the status decoder):
//   binary       9 bytes:  S, address (BCD as received), P, sector 1..8 (raw),
//                          B1 B2 B3 B4, E
//   hexadecimal 15 chars:  "{", address (2 digits as received), P (2 digits),
//                          the sector as one raw character, B1..B4 (8 digits), "}"
// The local record of a missing answer has the same form with P 0, the code
// 124 in place of the sector and four zero status bytes.
#pragma once

#include "console/protocols/lettore_trama.h"

#include <QString>
#include <QtGlobal>

namespace velkor {

// ---- codes ---------------------------------------------------------------------

// The code of the local record of a unit that did not answer.
constexpr qint16 kCodiceNonRisponde = 124;
// Ticks an answer is waited for; one more makes a missing answer.
constexpr qint16 kTickAttesaRisposta = 10;
// Ticks without a processed answer after which the port is reopened.
constexpr qint16 kTickSenzaRisposte = 720;
// Ticks between two attempts to reopen a port that could not be reopened.
constexpr qint16 kTickRiaperturaPorta = 720;
// Units counting missing answers that make the port be reopened (more than).
constexpr qint16 kMaxUnitaSilenti = 2;
// Ticks from the last command sent to the retry check of unconfirmed commands.
constexpr qint16 kTickRipetiComandi = 250;
// Consecutive turns without a frame after which the remembered addresses are
// cleared one per turn.
constexpr qint16 kGiriSilentiMax = 7;

// Addresses travel in BCD: DaBCD and InBCD are in lettore_trama.h.

// ---- frames sent ------------------------------------------------------------------

// The poll of a device: its address, its first sector and its access code.
QString TramaPoll(qint16 indirizzo, qint16 settore, const QString& codiceAccesso);

// The status request of the key's unit, delivered to its link.
void RichiestaStatoOSP(qint16 key);
// The open-zones request (command 35): on a unit with sectors the access frame
// then S A s 10 E; without sectors S A s C1..C4 6 10 E.
void RichiestaZoneAperteOSP(qint16 key);
// Builds and delivers the frames of one command to the key's unit:
//  6  zone entry of zone `parametro` (access frame for zone 0 on a unit with
//     sectors; digit frames after it otherwise; one frame on a unit without
//     sectors); an entry of a zone above 0 is archived as a command;
//  35 the open-zones request; 71 like 35 with 11 in place of 10;
//  any other code: S A s C1..C4 c E.
// The retry countdown of the link stops. Logs "error ComandoOSP".
void ComandoOSP(qint16 key, qint16 comando, qint16 parametro, const QString& testo, qint16 jolly);
// The text command S A 0 C1..C4 c a b+48 E to the key's unit.
void TramaTestoOSP(qint16 key, qint16 c, qint16 a, qint16 b);

// Frames are delivered to the line with InstradaFrame (instrada_frame.h).

// ---- the exchange ---------------------------------------------------------------

// One tick of LIR link `link`: read the line, watch the time-outs and the
// port, run one step of the exchange, refill the polls, choose the next
// frame and count down to the retry check. Does nothing while a tick of the
// link runs or the link is not active; a link whose port could not be
// reopened is tried again every kTickRiaperturaPorta ticks. Never throws:
// errors are logged as "error TickOSP".
void TickOSP(qint16 link);
// One step of the exchange: 1 send the pending frame, 2 wait for its answer
// (a missing answer after kTickAttesaRisposta ticks), 3 process.
void PassoOSP(qint16 link);
// Chooses the next frame into UltimaTrama, alternating polls and commands and
// holding polls to a unit while its keypad sequence is under way.
void ProssimaTrama(qint16 link);
// The oldest command frame whose address is not held ("" when none); frames
// to held addresses are moved to the tail, a keypad sequence with its access
// frame in order.
QString PrelevaComandoOSP(qint16 link);
// The oldest poll to an address that is not held ("" when none); polls to
// held addresses are dropped (they come again with the next round).
QString PrelevaPollOSP(qint16 link);
// Writes UltimaTrama to the link's port. A write error is logged (0, 25,
// error, " COM n"); the answer then times out.
void InviaTrama(qint16 link);

// ---- answers ---------------------------------------------------------------------

// Checks the answer in tramaRicevuta and splits it into records. A frame of 9
// characters or fewer is ignored; a frame whose checksum fails is dropped and
// counts as a bad answer of the unit that was asked.
void VerificaRicevuto(qint16 link);
bool VerificaChecksum(const QString& frame);
bool VerificaChecksumHex(const QString& frame);

struct RispostaOSP {
    bool valida = false;
    qint16 indirizzo = -1; // decimal address; -1 when the frame is too short
    qint16 settori = 0;    // sector count n (0 counts as 1)
};
// Length and sector count of an answer: valid when length - 6 (hexadecimal:
// length - 10) is 4n (8n) with 1 <= n <= 8.
RispostaOSP ControllaRisposta(const QString& frame);
RispostaOSP ControllaRispostaHex(const QString& frame);

// Splits a checked answer into one record per sector: a sector whose status
// block (P and its four bytes) changed, or that the decoder waits on, is
// forwarded; an unchanged one once in three answers. Sectors missing from the
// answer and answers of a wrong length are counted on the keys, and the
// seventh in a row shows a message (texts 514 and 515).
void DecodificaStato(qint16 link, const QString& frame);
void DecodificaStatoHex(qint16 link, const QString& frame);

// The local record of a unit that did not answer UltimaTrama, with code
// `codice`, put into `ricevuti` when the unit has a key; the key is reset for
// a new status and the received records are dispatched.
void AccodaNonRisponde(qint16 link, qint16 codice);
void AccodaNonRispondeHex(qint16 link, qint16 codice);
// The one of the two for the console's framing; on PAD and network links
// the panel-record form (AccodaNonRispondePAD).
void AccodaNonRispondeLink(qint16 link, qint16 codice);

// The retry check of unconfirmed commands, when the link's command ring is
// empty: for every live key of the link, each retry counter of 2 or more
// queues its command again and counts down, a counter of 1 gives up and is
// logged (0, 282 for command 1, else 0, 281).
void RipetiComandi(qint16 link);

// Forgets the attempts to reopen ports (tests).
void ResetProtocolloOSP();

} // namespace velkor
