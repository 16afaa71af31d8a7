// The list box of a driver component's diagnostic window: it shows the lines
// of a DiarioDiagnostica, newest first, and follows it as lines come and go.
#pragma once

#include "common/diario_diagnostica.h"
#include "common/windows/custode_finestre.h"

#include <QListWidget>
#include <QPointer>
#include <initializer_list>

class QPushButton;

namespace velkor {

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
// (a close asked from outside is refused: its own Close button puts it away)
// and a fixed size in twips.
void PreparaFinestraDiagnostica(QWidget* finestra, const QString& nome, int larghezza, int altezza);
// The window's list of the diary's lines in a fixed-width font, placed in twips.
ListaDiagnostica* NuovaListaDiagnostica(DiarioDiagnostica& diario, QWidget* finestra, int x, int y, int larghezza,
                                        int altezza);
// A diagnostic window with no design positions (the receiver drivers'), laid
// out by Qt rather than in twips: its name and caption, 600 by 460
// pixels, the buttons in a row at the top right above the list of the diary's
// lines in a fixed-width font, centred on the screen. Returns the list.
ListaDiagnostica* PreparaFinestraDiagnosticaConPulsanti(QWidget* finestra, const QString& nome, const QString& titolo,
                                                       DiarioDiagnostica& diario,
                                                       std::initializer_list<QPushButton*> pulsanti);

// The one diagnostic window of a component: created on its first show,
// brought to the front with the focus at every show, unloaded at the exit.
template <class Finestra>
class FinestraDiagnosticaUnica {
public:
    void Mostra()
    {
        if (!m_finestra)
            m_finestra = new Finestra();
        m_finestra->show();
        PortaDavanti(m_finestra, CausaCorrente(CausaFinestra::Operatore));
    }
    // The window when loaded, else null.
    Finestra* Caricata() const { return m_finestra.data(); }
    // The window, forgotten: null from now on; the caller deletes it.
    Finestra* Stacca()
    {
        Finestra* f = m_finestra.data();
        m_finestra = nullptr;
        return f;
    }
    // The window deleted at once, and the diary's lines and pause forgotten.
    void Scarica(DiarioDiagnostica& diario)
    {
        delete Stacca();
        diario.Svuota();
    }

private:
    QPointer<Finestra> m_finestra;
};

} // namespace velkor
