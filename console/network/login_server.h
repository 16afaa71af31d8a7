// The server login of terminal operators, on both ends of a console
// connection.
//
// On a terminal, every "MON" link keeps the operator logged in on its server
// (OperatoreServer of console/devices/operatori.h). A local terminal logs in
// with its local operator; a remote terminal asks its operator for a server
// code and password in the window PasswordServer: the links that wait for it
// queue in gCodaPasswordServer (ring of 100, each link once, guarded by the
// link's PasswordRichiesta), and the main tick opens the window for one link
// at a time.
//
// On a server, the terminal's 141 is checked against operator.mdb (a bound
// value, the hashed passwords of the operators, case ignored); the answer is
// 142 with the lists, or 143 / 144 with empty lists. Repeated failures on one
// slot reach the error log at most once a minute. A password received or
// stored lives in memory only: it is never logged or shown.
#pragma once

#include "common/errore_pendente.h"
#include "console/base/buffer_circolare.h"

#include <QString>
#include <functional>

namespace velkor {

extern BufferCircolare gCodaPasswordServer;
// -1 while the window PasswordServer is open.
extern qint16 gPasswordServerAperto;

// An empty ring of 100 (start-up).
void InitPasswordServer();
int ContaCodaPasswordServer();
// The main tick's step: opens the window when a link waits and it is closed.
void MostraPasswordServer();
// Nobody on the server of link `link` any more: its operator's code,
// password, name and rights forgotten, as at the start.
void DimenticaOperatoreServer(qint16 link);
// With `reset` true (-1) a link forgets its server's operator (logged in, or
// his pair typed and not yet accepted), rights and all; then the link is
// queued for the window unless it already waits.
void RichiediPasswordServer(qint16 link, qint16 reset);

// One login message (141..149) of link `link`, from station ss/tt.
void GestioneLoginServer(qint16 codice, qint16 link, qint16 ss, qint16 tt, const QString& payload);
// The server's check of a terminal's 141 (code, then password).
void VerificaLoginTerminale(qint16 link, qint16 ss, qint16 tt, const QString& payload);
// A terminal slot's session opened (a login checked, or a 114 where no
// operator is needed): with `conListe` the lists it receives, the cameras
// when recorders exist and the panel codes, each step trapped in `passo`;
// then the slot is logged in and connected.
void ApriSessioneTerminale(qint16 link, qint16 slot, bool conListe, ErrorePendente& passo);

// ---- the window's logic -------------------------------------------------------------

// The next link of the ring (0 when none), as the window takes it.
qint16 PrelevaCodaPasswordServer();
// The caption of the window for link `link`: ServId as "00", a blank and the
// link's description; "SERVER ", the ServId and a blank for a blank one.
QString DidascaliaPasswordServer(qint16 link);
// Checks the typed code and password and sends or stores them; false (and
// nothing changed) for an empty field, a code not of 4 characters, or "0000".
bool ConfermaPasswordServer(qint16 link, const QString& codice, const QString& password);
// The operator gives up the server of link `link`: 113, base icon, the
// server's panels forgotten by this console.
void AnnullaPasswordServer(qint16 link);
// The window closed for link `link` (confirmed or cancelled).
void ChiusaPasswordServer(qint16 link);

// The window and the diagnostic menu, filled by the shell; empty
// members do nothing.
struct PortePasswordServer {
    std::function<void()> MostraFinestra;        // PasswordServer, modeless
    std::function<void(bool visibile)> MenuDebug; // the main window's mnuDebug
};
PortePasswordServer& PortePwdServer();
void CablaPortePasswordServer(const PortePasswordServer& porte);

// The ring, the open flag, the failure log times and the ports reset (tests).
void ResetLoginServer();

} // namespace velkor
