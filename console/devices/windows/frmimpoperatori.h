// The operator editor: panel PanelOperatori (Save, Close, the operator's
// code) over the tab control SSTab1 with four tabs: personal data and
// password, access flags, command categories 0..5, camera categories 6..8.
//
// The password box is always empty on opening: the record holds only the
// stored hash. For an existing operator an empty box keeps his password; a
// new operator cannot be saved until one is typed. The access boxes of flags
// 3, 7, 10, 20, 21 and 25 are never shown, so their values pass through.
// Each category has None, All, Some (the per-peripheral rights window) and
// "only with password" (not for categories 7 and 8); a category with neither
// None nor All is saved as level 2 (some). No title bar; centred on the screen.
#pragma once

#include <QWidget>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace velkor {

class FrmImpOperatori : public QWidget {
    Q_OBJECT
public:
    // Loads the editor for gCodOperatoreSelezionato (new when gNuovoOperatore).
    static FrmImpOperatori* Mostra();
    static FrmImpOperatori* Aperta();

    QGroupBox* PanelOperatori = nullptr;
    QPushButton* RegistraOperatoreButton = nullptr;
    QPushButton* ChiudiOperatoreButton = nullptr;
    QLabel* StatoRegistrazione = nullptr; // tells a save that the database refused
    QTabWidget* SSTab1 = nullptr;
    std::vector<QGroupBox*> FrmDatiOperatore;  // 0 personal, 1 password, 3..6 access groups
    std::vector<QLineEdit*> Descrizione;       // 0..7
    std::vector<QLabel*> LblDatiOperatore;     // 0..5
    std::vector<QCheckBox*> Accesso;           // 0..25
    std::vector<QGroupBox*> LivelloComandi;    // 0..8
    std::vector<QCheckBox*> Nessuna;
    std::vector<QCheckBox*> Tutte;
    std::vector<QPushButton*> Alcune;
    std::vector<QCheckBox*> SoloConPassword;

    // The record from the boxes, saved; the list window comes back. A save
    // the database refuses is told on the panel, and the editor stays.
    void Registra();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmImpOperatori();
    void Carica();
    void AggiornaAlcune(int k);
    void ApriAlcune(int k);
};

} // namespace velkor
