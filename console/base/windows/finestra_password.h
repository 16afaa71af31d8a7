// The base of the login windows: the operator's login and a terminal's server login.
#pragma once

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QVBoxLayout;

namespace velkor {

// What the login windows share: frame FrmImpPassword ("311"), filling the
// window, holds in a column FrmCodice ("312") with the code box Codice (at
// most 4 characters) and FrmPassword ("313") with the password box Password
// (at most 10, hidden as typed). Enter in Codice moves to Password.
class FinestraPassword : public QWidget {
public:
    QGroupBox* FrmImpPassword = nullptr;
    QGroupBox* FrmCodice = nullptr;
    QGroupBox* FrmPassword = nullptr;
    QLineEdit* Codice = nullptr;
    QLineEdit* Password = nullptr;

protected:
    explicit FinestraPassword(Qt::WindowFlags flags);
    // Shows the window in front, active, with the focus in the code box.
    void MostraSulCodice();
    // The column of FrmImpPassword, for a window's own controls below the boxes.
    QVBoxLayout* m_colonna = nullptr;
};

} // namespace velkor
