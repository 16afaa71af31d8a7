// What the terminal dialogs share: a borderless window with two framed lists
// side by side (ListaAlcune(0) on the left, ListaAlcune(1) on the right), the
// add and remove buttons between them and the save and cancel buttons below;
// and the handling of their lines: the selected line, a line taken away
// without leaving another selected, a line added where a sorted list puts it,
// and the number each line carries (its item data).
#pragma once

#include "console/base/windows/finestre_comuni.h"

#include <array>
#include <initializer_list>

class QFrame;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace velkor {

class ElenchiAffiancati : public FinestraSenzaControlli {
public:
    QFrame* Panel = nullptr;
    std::array<QGroupBox*, 2> FrmElenchi{};
    std::array<QListWidget*, 2> ListaAlcune{};
    QPushButton* AggiungiButton = nullptr;
    QPushButton* TogliButton = nullptr;
    QPushButton* RegistraButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

    // The selected line of a list; -1 when none.
    static int RigaSelezionata(const QListWidget* lista);
    // Selects line `riga`; -1 (or a line that is not there) selects none.
    static void SelezionaRiga(QListWidget* lista, int riga);
    // The number line `riga` carries; 0 when there is no such line.
    static int DatoRiga(const QListWidget* lista, int riga);
    // The line carrying `dato`; -1 when none.
    static int RigaDelDato(const QListWidget* lista, int dato);
    // Takes line `riga` away; no line is selected afterwards.
    static void TogliRiga(QListWidget* lista, int riga);
    // Adds a line carrying `dato`; returns the line it became (a sorted list
    // puts it in its place).
    static int AggiungiRiga(QListWidget* lista, const QString& testo, int dato);

protected:
    // The window `nome` of `larghezza` x `altezza` twips with its Panel and
    // the save and cancel buttons.
    ElenchiAffiancati(const char* nome, double larghezza, double altezza);
    // The two frames with their lists and the buttons between them, inside
    // `contenitore`; ListaAlcune(0) is sorted by text, ListaAlcune(1) when
    // `destraOrdinata`.
    void CreaElenchi(QWidget* contenitore, bool destraOrdinata);
    // A control's design position and size, in twips.
    struct Posto {
        QWidget* controllo;
        double x, y, l, a;
    };
    // Places the controls, scaled to the main window (ScalaX, ScalaY) when `scala`.
    static void Disponi(std::initializer_list<Posto> posti, bool scala);
};

} // namespace velkor
