// The auxiliary inputs of the peripheral edited: five rows, each answering
// one of the five remote controls or treated as a zone (exactly one of the
// two), with the button that edits the sensor of an input treated as a zone
// (frmImpAux). Save copies the rows back into the working copy.
#pragma once

#include "console/installation/windows/finestra_editore.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velkor {

class Ausiliari : public FinestraEditore {
    Q_OBJECT
public:
    static Ausiliari* Mostra(QWidget* chiamante);
    static Ausiliari* Esistente();

    QGroupBox* Frame = nullptr;
    QLabel* LabelTelecomandi = nullptr;
    QLabel* LabelZone = nullptr;
    // Index 1..5 = input (entry 0 unused, null).
    std::vector<QCheckBox*> Risposta;
    std::vector<QComboBox*> ComboTelec;
    std::vector<QCheckBox*> ComeZona;
    std::vector<QPushButton*> ComeZonaButton;
    QPushButton* RegistraButton = nullptr;
    QPushButton* ChiudiButton = nullptr;

    Ausiliari();

private:
    void ClickRisposta(int i, bool valore);
    void ClickComeZona(int i, bool valore);
    void ApriSensore(int i);
    void Registra();
};

} // namespace velkor
