// The diagnostic window of the keypad-bus driver: its lines, newest first,
// at most 30. "Close" turns the lines off and hides the window; "?" writes the
// statistics of port 1 and resets them; "Cambia Min Tick" sets MinTick from
// the box beside it; "Disinserisci" types the disarm command (the
// installation's four-digit user code, then key 1) for the partition in
// NumSettore on port 1; without that code in the settings it does nothing
// and says so.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class ListaDiagnostica;

class FRMDEBUGDIR : public QWidget {
    Q_OBJECT
public:
    FRMDEBUGDIR();

    ListaDiagnostica* ListaDebug = nullptr;
    QPushButton* CloseDebug = nullptr;
    QPushButton* Command2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Disinserisci = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* NumSettore = nullptr;

    void CambiaMinTick();
    void Disinserimento();
};

void MostraFrmDebugDir();
FRMDEBUGDIR* FrmDebugDirCaricata();
void ScaricaFrmDebugDir();

} // namespace velkor
