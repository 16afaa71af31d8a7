// The life of the connections between consoles, and their effects on the
// console's event and command roads.
//
// ComunicazioneDiServizio acts on every service message ("Q") that a network
// link delivers: on a server the session of each terminal slot of its "TER"
// link, on a terminal the session of its "MON" link, and the connection
// reports of TCP panel slots. Each change writes a system event, a log line,
// the link's icon and loss or restore records for the panels concerned.
//
// Fields of the link records used for the session (common/record_collegamenti.h):
// - "MON" link: Aperto (a session is wanted), LoginAccettato (the session is
//   up), ChiusoDaServer, LoginInCorso, LoggatoSuServer (the server accepted
//   this console's login), PasswordRichiesta (waiting for the server-login
//   window), OperatoreServer (console/devices/operatori.h).
// - "TER" slot: Abilitato, AttesaLogin, Connesso (in session), OperatoreLoggato
//   (login complete and lists sent), Guasto (connection lost, not back),
//   CodiceOperatore ("0000" or empty = nobody) and PasswordOperatore (memory
//   only).
// - TCP panel slot: Connesso (connection up) and Guasto.
//
// A server acts on a terminal's text only for the slot whose connection
// delivered it (SlotMittenteRete of messaggi_console.h): a text naming another
// terminal is dropped and logged.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace velkor {

struct Schedino;

// Link pictures of the console network (main window's image list).
namespace ImmagineRete {
constexpr qint16 Base = 0;
constexpr qint16 TuttePanelTCP = 12;
constexpr qint16 TuttiTerminali = 13;
constexpr qint16 ServerInSessione = 19;
constexpr qint16 AlcunePanelTCP = 20;
constexpr qint16 AlcuniTerminali = 21;
} // namespace ImmagineRete

// System events of the console network.
namespace EventoRete {
constexpr qint16 Login = 43;
constexpr qint16 Logout = 44;
constexpr qint16 SessioneAccettata = 45;
constexpr qint16 SessionePersa = 46;
constexpr qint16 ConnessioneChiusa = 47;
constexpr qint16 SessioneRifiutata = 48;
constexpr qint16 ConnessioneDisponibile = 49;
} // namespace EventoRete

void ComunicazioneDiServizio(qint16 link, const QString& testo);

// The link's picture (0: the base image), then the connected-links window
// reloaded when it shows the link.
void AggiornaIconaLink(qint16 link, qint16 immagine);
// The picture of a link with slots from its slots: base when none is enabled
// and in session; `tutti` when no other slot with a panel (or, on a "TER"
// link, no other slot) is out; else `alcuni`.
void AggiornaIconaLinkTCP(qint16 link, qint16 tutti, qint16 alcuni);

// Terminal: the loss or restore record of the panel of slot `slot` of a
// "MON" link, decoded at once.
void SegnalaPerditaPeriferica(qint16 link, qint16 slot);
void SegnalaRipristinoPeriferica(qint16 link, qint16 slot);
// The loss or restore record of the panel of a TCP panel slot, dispatched at once.
void SegnalaPerditaScheda(qint16 link, qint16 slot);
void SegnalaRipristinoScheda(qint16 link, qint16 slot);

// Writes one system event row (stato 2 for 48 and 49 on a server, else 1;
// 48 is not stored on a slave server or a local terminal), calls attention
// when its filter says so, and prints it on destination 1 when its filter
// says so.
void RegEventoSistema(qint16 TipoEvento, qint16 ServId, qint16 CodPeriferica, const QString& OperatoreEvento);
// The printed line of a system event (80 characters).
QString FormatRigaStampaEvento(const QTime& ora, const QDate& data, qint16 ServId, qint16 CodPeriferica,
                               qint16 TipoEvento, const QString& operatore);

// Server: executes the terminals' command lines waiting in the received ring
// of "TER" link `link`. A line runs only for a slot in session (enabled, in
// session, lists sent), on a panel of that slot's list, with the slot's
// logged-in operator and station and within that operator's rights; any
// other line is dropped and logged.
void EseguiComandiTerminali(qint16 link);

// Server: a terminal's session refused: the empty camera configuration (on a
// console with recorders), an empty panel list and 105.
void RifiutaSessioneTerminale(Schedino& s);


} // namespace velkor
