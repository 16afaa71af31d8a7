// The name of one of the 99 zones of an analogue line, opened from
// frmSensAna on its selected zone. An empty name changes nothing: a name
// cannot be removed here.
#pragma once

#include "console/installation/windows/finestra_editore.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velkor {

class FrmZona : public FinestraEditore {
    Q_OBJECT
public:
    static FrmZona* Mostra(QWidget* chiamante);
    static FrmZona* Esistente();

    QGroupBox* Frame = nullptr;
    QLineEdit* NomeZona = nullptr;
    QPushButton* ContinuaButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

    FrmZona();

private:
    void Continua();

    int m_zona = 0;
    QString m_voce;
};

} // namespace velkor
