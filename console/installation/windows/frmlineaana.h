// The line editor of an analogue slot card: line gLineaEdit of slot
// gSlotEdit, its description and the sensors of its two modules, each module
// listed by number or, with Perzona ticked, by zone.
#pragma once

#include "console/installation/windows/finestra_editore.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmLineaAna : public FinestraEditore {
    Q_OBJECT
public:
    static FrmLineaAna* Mostra(QWidget* chiamante);
    static FrmLineaAna* Esistente();

    void LoadLinea();
    // Refills the list of module m (1..2).
    void LoadListaSensoriSlot(int m);

    QGroupBox* FrmLinea = nullptr;
    QGroupBox* FrmDescrizione = nullptr;
    QLineEdit* DescrLinea = nullptr;
    // Index m - 1 for module m.
    std::vector<QGroupBox*> FrmSensoriSlot;
    std::vector<QListWidget*> ListaSensoriSlot;
    std::vector<QPushButton*> AddSensoreSlot;
    std::vector<QPushButton*> ApriSensoreSlot;
    std::vector<QPushButton*> DelSensoreSlot;
    std::vector<QCheckBox*> Perzona;
    QPushButton* ContinuaButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

    FrmLineaAna();

private:
    void Aggiungi(int m);
    void Apri(int m);
    void Cancella(int m);
    void Continua();
};

} // namespace velkor
