// The button grids of the console's small pop-ups (the point pop-up of the
// reception window, the click windows of the maps and of the panel): each
// button named and captioned as its window declares it, created in the order
// given (the order the Tab key follows) and placed in its cell of the grid.
#pragma once

#include <QString>

#include <initializer_list>

class QGridLayout;
class QPushButton;

namespace velkor {

// One button of a grid: the window's member that holds it, its object name,
// its caption (empty when the window captions it later), its cell and how
// many rows and columns it spans.
struct PulsanteGriglia {
    QPushButton** pulsante;
    const char* nome;
    QString testo;
    int riga;
    int colonna;
    int righe = 1;
    int colonne = 1;
};

// Creates the buttons, children of the grid's widget, and places them.
void PulsantiInGriglia(QGridLayout* griglia, std::initializer_list<PulsanteGriglia> pulsanti);

} // namespace velkor
