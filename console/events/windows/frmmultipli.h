// The multiple-commands window FrmMultipli: one arming-type command sent to
// many units at once. The command buttons ComandoButton(0, 1, 2, 3, 6) list in
// ListaSchede the units on which the command makes sense and that the
// operator may command; InviaComandoButton asks the passwords the units'
// operators need (the local operator first, then each server operator) and
// queues the command for the selected units; AnnullaButton drops the pending
// command, ChiudiButton closes. Loaded once, shown by Carica, hidden by Termina.
#pragma once

#include <QWidget>
#include <map>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmMultipli : public QWidget {
    Q_OBJECT
public:
    static FrmMultipli* Istanza();
    // The window while open, or null.
    static FrmMultipli* Aperta();

    bool Carica();
    void Termina();
    // The next password of the sending, or the commands.
    void AttivaComandiMultipli();
    // A click on command button n (0, 1, 2, 3, 6).
    void ClickComando(int n);
    void Invia();
    void Reset();

    std::map<int, QPushButton*> ComandoButton;
    QGroupBox* frmschede = nullptr;
    QListWidget* ListaSchede = nullptr;
    QPushButton* InviaComandoButton = nullptr;
    QPushButton* AnnullaButton = nullptr;
    QPushButton* ChiudiButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmMultipli();
    QList<qint16> Selezionate() const;
    qint16 m_inAttesa = -1;
};

} // namespace velkor
