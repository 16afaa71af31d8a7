// The new-code prompt: the code box NmOperatore (at most 4 characters),
// Continue and Cancel. Continue accepts a code of exactly 4 characters whose
// leading digits are not 0 and that no operator has: the operator editor
// opens for it and the prompt closes; any other code only beeps. Cancel (or
// any other way out) enables the operator list window again. No title bar.
#pragma once

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velkor {

class FrmNmOperatore : public QWidget {
    Q_OBJECT
public:
    static FrmNmOperatore* Mostra();
    static FrmNmOperatore* Aperta();

    QGroupBox* FrmNumOperatore = nullptr;
    QLineEdit* NmOperatore = nullptr;
    QPushButton* ContinuaNumOperatoreButton = nullptr;
    QPushButton* AnnullaNumOperatoreButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmNmOperatore();
    void Continua();
    bool m_continuato = false;
};

} // namespace velkor
