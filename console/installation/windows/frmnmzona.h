// The prompts of a type-11 peripheral: FrmNmZona creates a zone (or renames
// the zone opened: its code stays), FrmNmElemento creates an element of a
// zone by its code and opens it in frmSens, FrmNmAttuazione creates an
// element of an activation group and opens it in the relay editor.
#pragma once

#include "console/installation/windows/finestra_editore.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class FrmNmZona : public FinestraEditore {
    Q_OBJECT
public:
    static FrmNmZona* Mostra(QWidget* chiamante);
    static FrmNmZona* Esistente();

    QGroupBox* Frame = nullptr;
    QLineEdit* NmZona = nullptr;
    QLineEdit* DescrZona = nullptr;
    QPushButton* ContinuaButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

    FrmNmZona();

private:
    void Continua();

    bool m_nuova = true;
};

} // namespace velkor
