// The slot editor: one slot card of the peripheral edited (gSlotEdit) with
// its description, firmware code, kind and channels, and the way into the
// editor of one of its inputs (kind 0) or lines (kind 1). A firmware code
// other than two characters "a".."z"/"0".."9" or an empty description
// disables the buttons. Continue stores the card and refreshes the
// peripheral editor's slot list.
#pragma once

#include "console/installation/windows/finestra_editore.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velkor {

class FormSlot : public FinestraEditore {
    Q_OBJECT
public:
    static FormSlot* Mostra(QWidget* chiamante);
    static FormSlot* Esistente();

    // Refills the list of inputs or lines by the kind chosen.
    void UpdateListaLinee();
    // The controls into slot gSlotEdit.
    void MemorizzaSlot();
    // The kind chosen (0..3); -1 when none.
    int TipoScelto() const;

    QGroupBox* FrmSlot = nullptr;
    std::vector<QLabel*> lblSlot; // 1 description, 2 firmware code (0 unused)
    QLineEdit* Descrizione = nullptr;
    QLineEdit* CodEpromSlot = nullptr;
    QCheckBox* Attivo = nullptr;
    QGroupBox* FrmTipoSlot = nullptr;
    std::vector<QRadioButton*> TipoSlot; // 0..3
    QGroupBox* FrmCanali = nullptr;
    std::vector<QLineEdit*> Canale; // 1..2 (0 unused)
    QGroupBox* FrmLinee = nullptr;
    QListWidget* ListaLinee = nullptr;
    QPushButton* ApriLinea = nullptr;
    QPushButton* ContinuaButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

    FormSlot();

private:
    void AbilitaBottoni(bool abilita);
    void ApriLineaScelta();
    void Continua();
};

} // namespace velkor
