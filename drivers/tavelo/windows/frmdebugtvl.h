// The diagnostic window of the Tavelo receiver driver: the messages sent and
// received on every port and the texts handed to the console, newest first,
// at most 30. "Close" hides the window
// and keeps its lines. One window for every port and object of the driver.
#pragma once

#include <QWidget>

class QPushButton;

namespace velkor {

class ListaDiagnostica;

class FRMDEBUGTVL : public QWidget {
    Q_OBJECT
public:
    FRMDEBUGTVL();

    QPushButton* CloseDebug = nullptr;
    ListaDiagnostica* ListaDebug = nullptr;
};

void MostraFrmDebugTvl();
FRMDEBUGTVL* FrmDebugTvlCaricata();
// Unloads the window: its lines and the pause are forgotten.
void ScaricaFrmDebugTvl();

} // namespace velkor
