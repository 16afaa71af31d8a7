// The number prompt of a new sensor: an own sensor of the peripheral edited,
// or a sensor of module gModuloEdit of an analogue line on a slot panel. The
// proposal is gNumSensoreEdit; a number out of range or in use is answered
// with a beep; an accepted one opens frmSens (frmSensAna on a module).
#pragma once

#include "console/installation/windows/finestra_editore.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velkor {

class FrmNmSensore : public FinestraEditore {
    Q_OBJECT
public:
    // Opened for `chiamante` (the peripheral editor or the line editor).
    static FrmNmSensore* Mostra(QWidget* chiamante);
    static FrmNmSensore* Esistente();

    QGroupBox* Frame = nullptr;
    QLineEdit* NmSensore = nullptr;
    QPushButton* ContinuaButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

    FrmNmSensore();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QString Proposta() const;
    void Cambiato();
    void Continua();

    bool m_continuato = false;
};

} // namespace velkor
