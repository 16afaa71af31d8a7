// FrmIDTCP ("Control ID TCP"), the editor of a panel reached over TCP/IP
// under a TCP, TTV or TOB link: its number, address, description and the
// minutes between connection tests. Opened by AddCentr (adding) or by
// Property on a panel.
#pragma once

#include "links/windows/editore_links.h"

namespace velkor::links {

class FrmIDTCP : public EditoreLinks {
    Q_OBJECT
public:
    FrmIDTCP();

    QLineEdit* IdN = nullptr;
    std::array<QLineEdit*, 4> RA{};
    QLineEdit* Descrizione = nullptr;
    QLineEdit* TimeOut = nullptr;

protected:
    void Continua() override;
};

} // namespace velkor::links
