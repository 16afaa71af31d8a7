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
// logged (at most once a minute per link and slot).
#pragma once

#include <QDateTime>
#include <QString>

namespace velkor {

constexpr int kMaxTestoMsgTerminali = 4096;

// -1 while frmMsgTerminali is open.
extern qint16 gMsgTerminaliAperto;

// ---- receiving ------------------------------------------------------------------------

// One message 131 received on link `link`: queued when its sender may send
// one (see above), then the window's indicator updated.
void AccodaMsgTerminali(qint16 link, const QString& testo);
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

// Positions 1-28 of a message written at `quando` by this workstation.
QString IntestazioneMsgTerminali(const QDateTime& quando);
// Sends header and text to the terminal of slot `slot` of a "TER" link, or to
// the server of a "MON" link (slot 0); a connection whose session is down is
// bound to no panel first, so that it keeps the text for its next session.
// An empty text, another link type or a missing connection sends nothing;
// true when the text was handed to a connection.
bool InviaMsgTerminali(qint16 link, qint16 slot, const QString& intestazione, const QString& testo);

// The open flag back to 0 (tests).
void ResetMsgTerminali();

} // namespace velkor
