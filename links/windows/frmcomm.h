// frmcomm ("Serial Settings"), the editor of the description, COM port and
// serial settings of a LIR, DIR, PAD or SCH link. A DIR link shows only its
// description and port. Closing the window by its frame is a Cancel.
#pragma once

#include "links/windows/editore_links.h"

namespace velkor::links {

class frmcomm : public EditoreLinks {
    Q_OBJECT
public:
    frmcomm();

    QGroupBox* frmCfgSeriale = nullptr;
    QLineEdit* Descrizione = nullptr;
    QLineEdit* NumPorta = nullptr;
    CampiSeriali Seriali;
    QPushButton* ImpCommButton = nullptr;
    QPushButton* AnnullaImpCommButton = nullptr;

protected:
    void Continua() override;
};

} // namespace velkor::links
