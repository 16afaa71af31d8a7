// The remote-control window: the panel PanelTeleComandi whose caption is the
// title, the list ListaTelecomandi of the unit's five remote-control outputs,
// the buttons ComandoButton(0..2) (activate, deactivate, activate with the
// count), the count box NumIstanti with its label LabelIst, and
// ChiudiTelecomandiButton. A fixed window without control box, kept out of the
// task bar. One instance, created when shown and forgotten when it closes;
// it closes after one command. The logic is console/devices/telecomandi.h.
#pragma once

#include <QWidget>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmTelecomandi : public QWidget {
    Q_OBJECT
public:
    // Opens the window for the current unit, or brings up the open one; null
    // when the window stack has no unit to give it.
    static FrmTelecomandi* Mostra();
    // The open window, or null.
    static FrmTelecomandi* Aperta();

    // ComandoButton(i) clicked.
    void Comando(int i);

    QGroupBox* PanelTeleComandi = nullptr;
    QListWidget* ListaTelecomandi = nullptr;
    std::vector<QPushButton*> ComandoButton;
    QLineEdit* NumIstanti = nullptr;
    QLabel* LabelIst = nullptr;
    QPushButton* ChiudiTelecomandiButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmTelecomandi();
};

} // namespace velkor
