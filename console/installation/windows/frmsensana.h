// The analogue sensor editor: sensor gNumSensoreEdit of module gModuloEdit
// of the line edited, with the zone of the line it belongs to (one of 99,
// named through FrmZona). A new entry is made free again when the editor
// closes without saving.
#pragma once

#include "console/installation/windows/finestra_editore.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velkor {

class PannelloSensore;
struct TSensore;

class frmSensAna : public FinestraEditore {
    Q_OBJECT
public:
    static frmSensAna* Mostra(QWidget* chiamante);
    static frmSensAna* Esistente();

    void LoadSensore(qint16 n);
    // The 99 zones of the line, the sensor's zone selected.
    void LoadListaZone();
    // Zone z (1..99) shows its new name.
    void RinominaZona(int z, const QString& nome);

    QGroupBox* Frame = nullptr;
    PannelloSensore* Sensore = nullptr;
    QLabel* LabelZona = nullptr;
    QComboBox* ListaZone = nullptr;
    QPushButton* ModificaZona = nullptr;
    QPushButton* RegSensoreButton = nullptr;
    QPushButton* ChiudiSensButton = nullptr;

    frmSensAna();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    TSensore* Voce() const;
    void RegSensoreAna();

    qint16 m_modulo = 0;
    qint16 m_numero = 0;
    bool m_nuovo = false;
    bool m_registrato = false;
};

} // namespace velkor
