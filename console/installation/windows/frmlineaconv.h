// The input editor of a conventional slot card: input gLineaEdit of slot
// gSlotEdit, a sensor record without sector. A free input shows type 1.
#pragma once

#include "console/installation/windows/finestra_editore.h"

class QGroupBox;
class QPushButton;

namespace velkor {

class PannelloSensore;

class frmLineaConv : public FinestraEditore {
    Q_OBJECT
public:
    static frmLineaConv* Mostra(QWidget* chiamante);
    static frmLineaConv* Esistente();

    void LoadLinea();

    QGroupBox* FrmLinea = nullptr;
    PannelloSensore* Sensore = nullptr;
    QPushButton* RegLineaButton = nullptr;
    QPushButton* ChiudiSensButton = nullptr;

    frmLineaConv();

private:
    void Registra();
};

} // namespace velkor
