// The diagnostic window of the panel-bus driver: the two keypad display lines
// of the last DISPREP and the driver's lines, newest first, at most 300.
// "Pausa" switches the pause on and off (lines written while paused are lost);
// "Close" hides the window and keeps its lines. One window for every port and
// object of the driver.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace velkor {

class ListaDiagnostica;

class FRMDEBUGOBX : public QWidget {
    Q_OBJECT
public:
    FRMDEBUGOBX();

    QLabel* Display1 = nullptr;
    QLabel* Display2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* CloseDebug = nullptr;
    ListaDiagnostica* ListaDebug = nullptr;

private:
    void AggiornaDisplay();
};

// Shows the window, creating it on first use, and gives it the focus.
void MostraFrmDebugObx();
// The window when loaded, else null.
FRMDEBUGOBX* FrmDebugObxCaricata();
// Unloads the window: its lines and the pause are forgotten.
void ScaricaFrmDebugObx();

} // namespace velkor
