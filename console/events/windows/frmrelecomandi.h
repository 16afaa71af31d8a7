// The relay command window FrmRelecomandi: the outputs of one panel that the
// operator may switch, listed for the code gComandoRichiesto (18 panel relays;
// for the Brisko family 28 transmission devices, 113 elements of the type-11
// zones, 114 elements of the activation groups) in ListaRelecomandi under the
// label LblLista, the command buttons ComandoButton(0..2) and the close
// button ChiudiRelecomandiButton. A button queues its command for every
// selected row and closes the window; without a current row it beeps. One
// instance, loaded at each opening and unloaded at every way out.
#pragma once

#include <QWidget>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmRelecomandi : public QWidget {
    Q_OBJECT
public:
    // Loads and shows the window for gComandoRichiesto (an open one is unloaded first).
    static bool Mostra();
    static FrmRelecomandi* Aperta();
    // Unloads the open window (also for the console network).
    static void Scarica();

    // A click on button n.
    void Click(int n);

    QGroupBox* Frame = nullptr;
    QLabel* LblLista = nullptr;
    QListWidget* ListaRelecomandi = nullptr;
    std::vector<QPushButton*> ComandoButton; // 0..2
    QPushButton* ChiudiRelecomandiButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmRelecomandi();
    bool m_scaricata = false;
};

} // namespace velkor
