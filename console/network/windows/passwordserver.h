// The server-login window of a terminal: the operator types the code and
// password with which this console logs in on the server of one "MON" link.
// Frame FrmImpPassword (caption: the server's ServId and name) holds the code
// box Codice (at most 4 characters) and the password box Password (at most
// 10, hidden as typed); CmdAnnulla gives the server up, on a click only
// (Escape does nothing here, nor does the window manager's close). Enter in Codice moves
// to Password; Enter in Password confirms (ConfermaPasswordServer): accepted,
// the window closes; refused, a beep and the window stays with the typed
// text. While open the main window is disabled. On a console whose operators
// are its server's it is the console's login, at the login's level. One
// instance, for the link it took from the queue when it opened.
#pragma once

#include "console/base/windows/finestra_password.h"

class QPushButton;

namespace velkor {

class PasswordServer : public FinestraPassword {
    Q_OBJECT
public:
    // Opens the window for the next queued link; null when none waits.
    static PasswordServer* Mostra();
    static PasswordServer* Aperta();

    // Enter in the password box, and the cancel button.
    void Conferma();
    void Annulla();
    qint16 Link() const { return m_link; }

    QPushButton* CmdAnnulla = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    PasswordServer();
    void SetCurrentPasswordServer();
    void Chiudi();
    qint16 m_link = 0;
    bool m_chiudibile = false;
};

} // namespace velkor
