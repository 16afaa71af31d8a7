// The diagnostic window of the Brisko receiver driver: the messages sent and
// received on every port and the texts handed to the console, newest first,
// at most 30. "Pausa" switches the pause on and off; "Close" hides the window
// and keeps its lines. One window for every port and object of the driver.
#pragma once

#include <QWidget>

class QPushButton;

namespace velkor {

class ListaDiagnostica;

class FRMDEBUGBRISKO : public QWidget {
    Q_OBJECT
public:
    FRMDEBUGBRISKO();

    QPushButton* Command1 = nullptr;
    QPushButton* CloseDebug = nullptr;
    ListaDiagnostica* ListaDebug = nullptr;
};

void MostraFrmDebugBrisko();
FRMDEBUGBRISKO* FrmDebugBriskoCaricata();
// Unloads the window: its lines and the pause are forgotten.
void ScaricaFrmDebugBrisko();

} // namespace velkor
