// The list box of a driver component's diagnostic window: it shows the lines
// of a DiarioDiagnostica, newest first, and follows it as lines come and go.
#pragma once

#include <QListWidget>

namespace velkor {

class DiarioDiagnostica;

class ListaDiagnostica : public QListWidget {
    Q_OBJECT
public:
    ListaDiagnostica(DiarioDiagnostica& diario, QWidget* parent = nullptr);
};

// The diagnostic windows are laid out in twips: pixels at 96 dpi, a control
// placed by its design position and size, and a window centred on the screen.
int PixelDaTwips(int twips);
void PosaInTwips(QWidget* w, int x, int y, int larghezza, int altezza);
void CentraSulloSchermo(QWidget* finestra);
// A diagnostic window's frame: its name, the caption "Form1", no control box
// and a fixed size in twips.
void PreparaFinestraDiagnostica(QWidget* finestra, const QString& nome, int larghezza, int altezza);
// The window's list of the diary's lines in a fixed-width font, placed in twips.
ListaDiagnostica* NuovaListaDiagnostica(DiarioDiagnostica& diario, QWidget* finestra, int x, int y, int larghezza,
                                        int altezza);

} // namespace velkor
