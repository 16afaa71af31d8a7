// The sensor of an auxiliary input treated as a zone: own sensor 140 + input
// (gAusiliareEdit) of the peripheral edited, grown and preset when it does
// not exist yet, and the input's "follows the panel" flag.
#pragma once

#include "console/installation/windows/finestra_editore.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace velkor {

class PannelloSensore;
struct TSensore;

class frmImpAux : public FinestraEditore {
    Q_OBJECT
public:
    static frmImpAux* Mostra(QWidget* chiamante);
    static frmImpAux* Esistente();

    // Own sensor n into the controls.
    void LoadSensore(qint16 n);

    QGroupBox* Frame = nullptr;
    PannelloSensore* Sensore = nullptr;
    QCheckBox* SegueCentrale = nullptr;
    QPushButton* RegSensoreButton = nullptr;
    QPushButton* ChiudiSensButton = nullptr;

    frmImpAux();

private:
    // The auxiliary input's sensor; null when out of range.
    TSensore* Voce() const;
    void RegAusiliare();

    qint16 m_ingresso = 0;
    qint16 m_numero = 0;
};

} // namespace velkor
