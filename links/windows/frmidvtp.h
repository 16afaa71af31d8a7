// FrmIDVTP ("VIDEO CAMERA ID"), the editor of a video tape controller under
// the CMD link: its id, its COM port and serial settings.
#pragma once

#include "links/windows/editore_links.h"

namespace velkor::links {

class FrmIDVTP : public EditoreLinks {
    Q_OBJECT
public:
    FrmIDVTP();

    QLineEdit* IdN = nullptr;
    QLineEdit* NumPorta = nullptr;
    CampiSeriali Seriali;

protected:
    void Continua() override;
};

} // namespace velkor::links
