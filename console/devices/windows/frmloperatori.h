// The operator list window: the entry point of the operator set-up. Its list
// ListaOperatori shows the console's operators (code, surname, name) and the
// hidden ListaCodOperatore their codes, index by index; both follow the
// operator list gListaOperatori. New opens the new-code prompt, Open (or a
// double click while Open is visible) the editor of the selected operator,
// Delete the delete confirmation; each disables this window until it closes.
// Close enables the main window and hides this one. The window stays loaded
// for the life of the console once it has been opened.
#pragma once

#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmLOperatori : public QWidget {
    Q_OBJECT
public:
    // The window, loaded on first use.
    static FrmLOperatori* Istanza();
    // The loaded window, or null.
    static FrmLOperatori* Caricata();
    // Main window's menu and toolbar button 1: centred on the main window,
    // shown, the main window disabled.
    static void Mostra();

    // Captions and fonts in the current language.
    void AggiornaTesti();
    // The lists again from gListaOperatori.
    void AggiornaLista();

    QGroupBox* frmlistaOperatori = nullptr;
    QListWidget* ListaOperatori = nullptr;
    QListWidget* ListaCodOperatore = nullptr;
    QPushButton* NuovoOperatoreButton = nullptr;
    QPushButton* ApriOperatoreButton = nullptr;
    QPushButton* CancellaOperatoreButton = nullptr;
    QPushButton* ChiudiButton = nullptr;

private:
    FrmLOperatori();
    void Nuovo();
    void Apri();
    void Cancella();
    void Chiudi();
};

// Captions of the operator list window in the current language (nothing
// while it is not loaded).
void RefreshLinguaOperatori();

} // namespace velkor
