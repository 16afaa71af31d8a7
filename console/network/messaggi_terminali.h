// Operator text messages between consoles: a server operator writes to one of
// its terminals, a terminal operator to its server, and either answers what
// it received. A message travels as service message 131:
//   1 "Q", 2-3 sender's ServId, 4-5 sender's terminal number, 6-8 "131",
//   9-13 "00000", 14-18 "hh:mm" and 19-28 "dd-mm-yyyy" of the moment the
//   writing window was prepared, 29 on the text as typed (line breaks kept).
// A received message waits in gCodaMsgTerminali as characters 2-5 and 14 on
// of the service message (ServId, terminal, time, date, text) until the main
// tick shows it in frmMsgTerminali. Nothing of a message is stored or printed.
//
// A message is queued only when it came from a terminal slot in session on
// the connection of that slot, or from the server of a "MON" link, with at
// most kMaxTestoMsgTerminali characters of text; any other is dropped and
// logged (at most once a minute per link and slot). When the sender is the
// peer of that connection (the slot's own terminal, the link's server), the
// drop is answered with service message 132, so that the sender's operator
// learns it:
//   2-5 the refusing console's ServId and terminal number, 6-8 "132", 9-10
//   the reason (1 the sender is not in session here, 2 the text is too
//   long), 11-13 "000", 14 on the dropped message's "hh:mm", "dd-mm-yyyy"
//   and text (at most kMaxTestoMsgTerminali characters of it).
// The sender queues the refusal as a message of the refusing console whose
// text is the notice (language text 549 or 550), a line break and its own
// text, under its own time and date: the operator reads it in frmMsgTerminali
// and can answer, that is send it again.
//
// A message is sent only while the session with its addressee is open (a
// terminal slot in session, a "MON" link logged in on its server): written
// during a cut it is held and sent, in the order written, as soon as the
// session opens again, after the login, and never into a connection that is
// not yet in session, where the other console would drop it.
#pragma once

#include <QDateTime>
#include <QString>

namespace velkor {

constexpr int kMaxTestoMsgTerminali = 4096;

// -1 while frmMsgTerminali is open.
extern qint16 gMsgTerminaliAperto;

// ---- receiving ------------------------------------------------------------------------

// Reasons of a refusal 132.
namespace MotivoRifiutoMsg {
constexpr qint16 NonInSessione = 1;
constexpr qint16 TroppoLungo = 2;
} // namespace MotivoRifiutoMsg

// One message 131 received on link `link`: queued when its sender may send
// one (see above), then the window's indicator updated; else dropped, and
// answered with 132 when the sender is the peer of that connection.
void AccodaMsgTerminali(qint16 link, const QString& testo);
// One refusal 132 received on link `link`: the notice queued for this
// console's operator when it came from the peer of that connection (else
// dropped and logged), then the window's indicator updated.
void RifiutoMsgTerminali(qint16 link, const QString& testo);
// While frmMsgTerminali is open: its indicator shown while messages wait,
// hidden when none does.
void UpdateLedMsgTerminali();
// The main tick's step: frmMsgTerminali opened for the oldest message when
// one waits and the window is closed.
void MostraFrmMsgTerminali();

// A queued message, read back, with the link (and slot) that knows its sender.
struct MsgTerminaliRicevuto {
    qint16 ServId = 0;
    qint16 Terminale = 0;
    QString Ora;   // "hh:mm"
    QString Data;  // "dd-mm-yyyy"
    QString Testo;
    // Sender "05-02", then a blank and the terminal slot's description, or
    // directly the "MON" link's description.
    QString Mittente;
    qint16 Link = 0; // 0: no link of this console knows the sender
    qint16 Slot = 0; // the terminal slot on the first "TER" link; 0 on a "MON" link
    // The description of whom an answer goes to.
    QString Destinatario;
};
// The sender is looked for among the slots of the first "TER" link, then
// among the "MON" links by their peer station.
MsgTerminaliRicevuto LeggiMsgTerminali(const QString& voce);

// ---- writing -------------------------------------------------------------------------

// The text of a message travels in Windows-1252, one byte a character, which
// the link carries as the Latin-1 character of that byte: every printable
// Latin-1 character keeps its byte, and "€", the typographic quotes and
// dashes have theirs (0x80-0x9F). The characters of `testo` outside
// Windows-1252, each once in the order met, as the operator is told of them:
// the character and its code ("Ω (U+03A9)"), joined by ", "; "" when every
// character can be sent.
QString CaratteriNonPortati(const QString& testo);

// Positions 1-28 of a message written at `quando` by this workstation.
QString IntestazioneMsgTerminali(const QDateTime& quando);
// Sends header and text to the terminal of slot `slot` of a "TER" link, or to
// the server of a "MON" link (slot 0), when the session with it is open;
// otherwise the message is held for that addressee until its session opens.
// An empty text, a text with characters the link cannot carry (logged),
// another link type, a missing connection or a console with nobody logged in
// (logged) sends nothing; true when the message was sent or held.
bool InviaMsgTerminali(qint16 link, qint16 slot, const QString& intestazione, const QString& testo);
// The session with the addressee of `link` and `slot` (0 on a "MON" link) has
// just opened: the messages held for it are sent, oldest first. Called by the
// login's end on both sides.
void InviaMsgTerminaliTrattenuti(qint16 link, qint16 slot);

// The messages written and held for a session that has not opened again,
// all addressees together: lost if the program ends first.
int ContaMsgTerminaliTrattenuti();
// At the program's end: the count of the messages held and never sent, in
// the error log (nothing when none waits).
void LogMsgTerminaliPersi();

// The station code (ServId * 100 + terminal) of the console that `link` and
// `slot` lead to now: the terminal of a "TER" slot, the server of a "MON"
// link; -1 for none. A message is written to that console, not to the slot.
int StazioneMsgTerminali(qint16 link, qint16 slot);
// A draft the operator wrote for the addressee (link, slot; slot 0 on a
// "MON" link) and set aside when the writing window was turned to another
// addressee: kept for the console it was written to (`stazione`, as
// StazioneMsgTerminali gave it when the window was prepared; an empty text
// keeps none), and taken back, once, when the window is prepared again for
// that link and slot while they still lead to that console ("" when none).
void MettiDaParteBozzaMsg(qint16 link, qint16 slot, int stazione, const QString& testo);
QString RiprendiBozzaMsg(qint16 link, qint16 slot);
// The operator leaves (logout, the exit): the writing window closed without
// sending and every draft dropped, so that nothing one operator wrote goes
// out under another's name.
void ScartaBozzeMsgTerminali();

// The open flag back to 0, no message held and no draft set aside (tests).
void ResetMsgTerminali();

} // namespace velkor
