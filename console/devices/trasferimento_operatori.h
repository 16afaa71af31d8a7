// Operators travelling between consoles and to the video component.
//
// - A server that has accepted the login of a remote terminal sends it the
//   operator's whole record, rights included, as service messages 302..319
//   (DownLoadOperatore); the terminal keeps it as the server-login operator
//   of its "MON" link (RiceviDatoOperatore), which answers the rights tests on
//   that link's panels.
// - A terminal that shares its operator with its server logs the same code
//   and password in there after every local login (message 141,
//   InviaOperatoreMON).
// - A server whose operator record is saved asks the remote terminals logged
//   in with that operator to log in again (message 145).
// - The local operator's camera rights go to the video component as short
//   texts (InviaOperatoreVideo).
//
// Every index read from a received message is checked before use: a message
// naming a category outside 0..8, an entry outside 0..NumAlcune or an access
// flag outside 0..25 is ignored, and logged once per transfer. The clear
// password never reaches the error log.
#pragma once

#include "console/devices/operatori.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace velkor {

// Service-message codes of the operator transfer and the server login.
namespace CodiceOperatoreRete {
constexpr qint16 LoginTerminale = 141;
constexpr qint16 RichiestaRilogin = 145;
constexpr qint16 Inizio = 302;
constexpr qint16 Fine = 303;
constexpr qint16 Nome = 304;
constexpr qint16 Livello = 305;
constexpr qint16 SoloConPassword = 306;
constexpr qint16 NumAlcune = 307;
constexpr qint16 CodPeriferica = 308;
constexpr qint16 ServId = 309;
constexpr qint16 PrimoFlagAlcune = 310; // 310 + category, 310..318
constexpr qint16 Accesso = 319;
} // namespace CodiceOperatoreRete

// One transfer message: its code and its payload (the header is the sender's).
struct MessaggioOperatore {
    qint16 Codice = 0;
    QString Dati;
};

// The messages that carry an operator record, in the order they are sent:
// 48 without rights entries, 48 + 11 x (NumAlcune + 1) with.
QList<MessaggioOperatore> MessaggiOperatore(const TOperatore& rec);

// The header of this workstation's transfer messages: "Q", ServId, terminal
// number, "000" (the code goes there) and "00000".
QString IntestazioneOperatore();

// Sends one transfer message through the network object of slot `slot` of
// link `link`: the code into characters 6-8 of the header, then header and
// payload. The network's sender by default; tests put their own in place.
using InviaDatoOperatore = std::function<void(qint16 link, qint16 slot, qint16 codice, QString& intestazione,
                                               const QString& dati)>;
InviaDatoOperatore& SpeditoreOperatore();
void ResetSpeditoreOperatore();

// On a server: sends the operator of that code (with his rights) to the
// terminal of that slot of a terminals link. Errors are logged once,
// "errore DownLoadOperatore", and the next message is still sent.
void DownLoadOperatore(qint16 link, qint16 slot, const QString& codice);

// On a terminal: one transfer message received on link `link` stored into the
// link's server-login operator; nothing unless the link is a "MON" link with
// Remoto set. The progress window follows the transfer.
void RiceviDatoOperatore(qint16 link, const QString& testo);

// After a local login: message 141 with the code and the password to the
// server of every open, accepted "MON" link without Remoto; each such link's
// server-login record takes the code and password, connected or not.
void InviaOperatoreMON();

// The texts that give the video component the local operator's camera rights.
QStringList TestiOperatoreVideo(const TOperatore& rec);
// Hands those texts of gOperatoreCorrente to the video component, one by one
// (DatiOperatoreVideo by default; tests put a stand-in in place). None of
// them is logged: one carries the clear password.
void InviaOperatoreVideo();
std::function<void(const QString&)>& DestinatarioVideoOperatore();

// After an operator was saved: message 145 to every remote terminal slot of a
// "TER" link logged in with that code; with `nuovaPassword` the slot's stored
// password is forgotten first, so that the terminal's operator logs in again.
void RichiestaRiloginTerminali(const QString& codice, bool nuovaPassword);

// The per-transfer state back to its start (tests).
void ResetTrasferimentoOperatori();

} // namespace velkor
