// Login and logout of the operators, their rights and the operator panel of
// the main window.
//
// A login request logs the current operator out at once and shows the login
// window, which can be left only by a good login (AccettaLogin). Login and
// logout are archived (events 30 and 29 in the live event table) and printed
// on print destination 1. After a login the main window's menus and toolbar
// follow the operator's access flags; a logout leaves them as they are.
//
// Rights: a supervised unit reached through a "MON" link with Remoto set
// follows the operator logged in on that link's console server
// (OperatoreServer); every other unit follows the operator logged in here.
// The camera rights follow the local operator always.
//
// The windows this module shows are reached through ports that the shell
// fills at start-up (PorteOperatori): the logic links no window.
#pragma once

#include "console/devices/operatori.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <functional>

namespace velkor {

// ---- ports -----------------------------------------------------------------------

struct PorteOperatori {
    // The login window frmpassw, over the main window it disables.
    std::function<void()> MostraLogin = [] {};
    // The main window's menus, toolbar buttons and diagnostic menu follow the
    // operator's access flags and Debug flag.
    std::function<void(const TOperatore&)> ApplicaAccessi = [](const TOperatore&) {};
};
PorteOperatori& PorteLogin();
// The ports for good (start-up): a later ResetPorteOperatori comes back to them.
void CablaPorteOperatori(const PorteOperatori& porte);
void ResetPorteOperatori();

// ---- login and logout --------------------------------------------------------------

// The login window (start-up, when operators exist).
void MostraLogin();
// Menu "Password" and toolbar button 5: with operators of its own, the login
// window; with operators, its own or its server's, the logout of the current
// operator (his writing window closed, his drafts dropped); then, for every
// "MON" link with Remoto, a request for a new server login.
void RichiestaLogin();
// -1 when the code's row exists and the typed password matches it (letter
// case ignored): the operator becomes current, with his rights, and the main
// window follows them. 0 changes nothing. A row still holding the old
// scrambled password is rewritten as a hash.
qint16 LoginOperatore(const QString& codice, const QString& password);
// The login window's Enter in the password box: the code of exactly 4
// characters, not "0000", in the operator list, a password, LoginOperatore;
// then ConfermaLogin, AggiornaPanelOra, InviaOperatoreMON and the dialogs'
// and filters' flags. True when accepted; a refusal beeps.
bool AccettaLogin(const QString& codice, const QString& password);
// The access-0 rule on the current operator, then the main window follows
// his access flags.
void ApplicaDirittiCorrente();
// The current operator's record read again from the database (his rights
// changed): his session's password stays, or becomes `nuovaPassword` when one
// was typed; the main window and the operator panel follow.
void RicaricaOperatoreCorrente(const QString& nuovaPassword);
// Archives and prints the login; hands the operator to the video component.
void ConfermaLogin();
// Nobody becomes current; the logout is archived and printed (nothing when
// nobody was logged in). The typed password is forgotten; the message being
// written and the drafts set aside are dropped.
void LogoutOperatore();
void RegistraEventoLogin();
void RegistraEventoLogout();
void StampaLogin();
void StampaLogout();
// The printed line of a login or logout, at most 80 characters, in the print
// layout of the event lines.
QString FormatRigaOperatore(const QTime& ora, const QDate& data, const QString& nome, const QString& testo,
                            const QString& codice);
// The top bar: text 362, the operator's name, date and time.
QString TestoPanelOra();
void AggiornaPanelOra();

// Whether the operators of this console are those of its server: it has
// none of its own and a "MON" link with Remoto (a remote terminal). Its
// operator is then the one logged in on that server through it.
bool OperatoriDelServer();
// True while the console waits for an operator: it has operators, its own or
// its server's, and nobody is logged in (before the first login, from a
// logout to the next login). A console without operators asks for no login
// and never waits.
bool NessunOperatoreInServizio();
// The end of the transfer of the operator logged in on the server of `link`
// (a "MON" link with Remoto): on a console whose operators are its server's
// he becomes the current operator, with his name and rights; his login is
// archived and printed as a local one is, once (the same operator let in
// again after a cut only gets his record refreshed).
void LoginOperatoreServer(qint16 link);
// The server of `link` refused the login of the operator current here (his
// record changed there): he leaves as at his logout.
void LoginServerRifiutato(qint16 link);

// The diagnostic menu's password: entry PasswordDebug of group [Console] of
// "impostazioni.ini" in the application folder, "TUVE" when missing.
QString PasswordDebug();

// ---- rights --------------------------------------------------------------------------

// The link of the unit for which RichiedePassword last answered true; -1 none.
extern qint16 gLinkRichiestaPassword;
// The rights entry AbilitatoComando last read.
extern TDirittiPeriferica gDirittiPerifericaCorrente;

// Whether the link is a "MON" link with Remoto set: its units follow the
// operator logged in on its console server.
bool LinkServerRemoto(qint16 link);
// The operator responsible for the key's unit (see the header comment).
const TOperatore& OperatoreResponsabile(qint16 key);
// The responsible operator's level of the category; 0 for a key or link below 1.
qint16 GetLivelloComando(qint16 key, qint16 categoria);
// The level for the multiple-commands window.
qint16 GetLivelloComandoRete(qint16 categoria);
// Whether commands of that category on the key need the password again (also
// false for a key on no link); on true gLinkRichiestaPassword is the key's link.
bool RichiedePassword(qint16 key, qint16 categoria);
// The nine category flags of an operator's rights entry for the key's
// peripheral (all 0 without one): the responsible operator (nothing for a key
// on no link), a given one, the local one.
void GetDirittiPeriferica(qint16 key, TDirittiPeriferica& diritti);
void GetDirittiPerifericaOperatore(qint16 key, TDirittiPeriferica& diritti, const TOperatore& operatore);
void GetDirittiPerifericaLocale(qint16 key, TDirittiPeriferica& diritti);
// Whether the responsible operator may give a command of the category on the key.
bool AbilitatoComando(qint16 key, qint16 categoria);
// The same for the key of the topmost stacked window that has one; false without.
bool AbilitatoComandoCorrente(qint16 categoria);
// Whether the local operator may use the camera for the category (6..8).
bool GetDirittoVideo(qint16 idRegistratore, qint16 telecamera, qint16 categoria);
// The local operator's password rule of the category, for the cameras.
bool RichiedePasswordVideo(qint16 categoria);
// The responsible operator's access flag 0..25.
bool GetAccessoOperatore(qint16 key, qint16 accesso);

// Flags and ports back to their start (tests).
void ResetAccessoOperatori();

} // namespace velkor
