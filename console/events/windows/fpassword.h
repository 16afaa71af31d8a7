// The password confirmation FPassword: frame FrmImpPassword, titled by the
// pending command, with the password box Password (frame FrmPassword, at most
// 10 characters, hidden as typed) and the cancel button CmdAnnulla. Enter
// with the expected password (letter case ignored) carries the pending
// command gComandoInAttesa out; a wrong one beeps and the window stays.
// Cancel, or the window manager's close, drops the command (and ends a
// multiple-command sending). One instance, created when shown and forgotten
// when it closes.
#pragma once

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velkor {

class FPassword : public QWidget {
    Q_OBJECT
public:
    // Shows the window for gComandoInAttesa (choosing the expected password
    // again when it is already open). True when shown.
    static bool Mostra();
    static FPassword* Aperta();
    // Unloads the window, when loaded, leaving the dialog flag to the caller.
    static void Scarica();

    // The expected password, from gLinkRichiestaPassword.
    void SetPassword();
    // Enter in the password box.
    void Conferma();
    // The cancel button.
    void Annulla();

    QGroupBox* FrmImpPassword = nullptr;
    QGroupBox* FrmPassword = nullptr;
    QLineEdit* Password = nullptr;
    QPushButton* CmdAnnulla = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FPassword();
    void Chiudi(bool ripristinaDialoghi);
    QString m_attesa;
    bool m_chiusa = false;
};

} // namespace velkor
