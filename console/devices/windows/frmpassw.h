// The login window: frame FrmImpPassword with the code box Codice (frame
// FrmCodice, at most 4 characters) and the password box Password (frame
// FrmPassword, at most 10 characters, hidden as typed). It has no cancel: the
// operator must log in. While it is open the main window is disabled (also
// when a window that held it closes meanwhile) and no
// other dialog counts as open; a close from the window manager leaves it open.
// Enter in Codice moves to Password; Enter in Password tries the login
// (AccettaLogin): accepted, the main window is enabled and the window closes;
// refused, a beep and the window stays. One instance, created on first use
// and forgotten when it closes.
#pragma once

#include "console/base/windows/finestra_password.h"

namespace velkor {

class frmpassw : public FinestraPassword {
    Q_OBJECT
public:
    // Shows the window (loading it first when it is not open) and gives it the focus.
    static frmpassw* Mostra();
    // The open window, or null.
    static frmpassw* Aperta();

    // Enter in the password box.
    void Conferma();

protected:
    void closeEvent(QCloseEvent* evento) override;
    // The main window given back by a window that held it (the connected-links
    // window closed meanwhile) is disabled again until the login.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    frmpassw();
    bool m_accettato = false;
};

} // namespace velkor
