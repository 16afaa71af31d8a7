// The diagnostic window of the panel event interpreter: "D:" and the first
// fifteen characters of every text produced while it is open, newest first,
// at most 30. "Close" stops the lines and unloads the window.
#pragma once

#include <QWidget>

class QPushButton;

namespace velkor {

class DiarioDiagnostica;
class ListaDiagnostica;

constexpr int kRigheDebugEventi = 30;

class FRMDEBUGEV : public QWidget {
    Q_OBJECT
public:
    FRMDEBUGEV();

    ListaDiagnostica* ListaDebug = nullptr;
    QPushButton* CloseDebug = nullptr;
};

// The lines of the window, kept whether it is shown or not.
DiarioDiagnostica& DiarioEventi();
// Shows the window (loading it on first use), gives it the focus and turns
// the interpreter's lines on.
void MostraFrmDebugEv();
FRMDEBUGEV* FrmDebugEvCaricata();
// Turns the lines off and unloads the window.
void ScaricaFrmDebugEv();

} // namespace velkor
