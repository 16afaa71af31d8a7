// The item dialog FrmImpItem of the map editor: step by step, what the new
// items of the edited map stand for (console/maps/scelta_item.h). A single
// choice advances; a confirmed multiple choice adds one item per entry to the
// editor (an item already there is not added twice) and closes the dialog;
// cancel goes back to the item type. The labels above show the choices made.
#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmImpItem : public QWidget {
    Q_OBJECT
public:
    // Opens the dialog from its first step (the path set by the editor).
    static FrmImpItem* Mostra();
    static FrmImpItem* Aperta();

    QPushButton* ChiudiItemButton = nullptr;
    std::array<QLabel*, 4> LblItem{};
    QGroupBox* FrmListaCombo = nullptr;
    QComboBox* ListaCombo = nullptr;
    QPushButton* AnnullaCombo = nullptr;
    QPushButton* OkCombo = nullptr;
    QGroupBox* FrmMulti = nullptr;
    QListWidget* ListaMulti = nullptr;
    QPushButton* OkMultiButton = nullptr;
    QPushButton* AnnullaMultiButton = nullptr;

    // The choices made so far (0..3).
    int Conta() const { return m_conta; }

private:
    FrmImpItem();
    void AvanzaSceltaItem();
    void ConfermaSingola();
    void ConfermaMultipla();
    void Annulla();

    int m_conta = 0;
    bool m_combinati = false;
};

} // namespace velkor
