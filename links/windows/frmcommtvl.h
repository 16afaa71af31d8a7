// FrmCommTvl ("Tavelo Comm Settings", "Orbex Comm Settings" for an OBX
// link), the editor of the description and COM port of a TVL, BRK or OBX
// link, whose serial settings are fixed by its type. After a new TVL or OBX
// link it opens the editor of the link's first panel.
#pragma once

#include "links/windows/editore_links.h"

namespace velkor::links {

class FrmCommTvl : public EditoreLinks {
    Q_OBJECT
public:
    FrmCommTvl();

    QGroupBox* frmCfgSeriale = nullptr;
    QLineEdit* Descrizione = nullptr;
    QLineEdit* NumPorta = nullptr;

protected:
    void Continua() override;
};

} // namespace velkor::links
