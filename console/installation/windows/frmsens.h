// The sensor editor: an own sensor of the peripheral edited, or, on a type-11
// peripheral, an element of a zone (gZonaEdit not 0). A new entry
// (gNuovoSensore) is preset and made free again when the editor closes
// without saving. Save writes the working copy and refreshes the peripheral
// editor's lists.
#pragma once

#include "console/installation/windows/finestra_editore.h"

class QGroupBox;
class QPushButton;

namespace velkor {

class PannelloSensore;
struct TSensore;

class frmSens : public FinestraEditore {
    Q_OBJECT
public:
    static frmSens* Mostra(QWidget* chiamante);
    static frmSens* Esistente();

    // Own sensor n, element n of zone entry z, into the controls.
    void LoadSensore(qint16 n);
    void LoadElemento(qint16 z, qint16 n);

    QGroupBox* Frame = nullptr;
    PannelloSensore* Sensore = nullptr;
    QPushButton* RegSensoreButton = nullptr;
    QPushButton* ChiudiSensButton = nullptr;

    frmSens();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    // The entry edited (own sensor or element); null when out of range.
    TSensore* Voce() const;
    // The map tab of the entry, offered for own sensors only.
    void MostraMappe();
    void addsensore();
    void Registra();

    bool m_registrato = false;
    qint16 m_zona = 0;
    qint16 m_numero = 0;
    bool m_nuovo = false;
};

} // namespace velkor
