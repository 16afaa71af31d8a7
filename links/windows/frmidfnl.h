// FrmIDFNL ("RELAY CARD ID"), the editor of a relay I/O card under the REL
// link: its id, base address (three hexadecimal digits), card index and IRQ.
// The card's model is the kind it was added as.
#pragma once

#include "links/windows/editore_links.h"

namespace velkor::links {

class FrmIDFNL : public EditoreLinks {
    Q_OBJECT
public:
    FrmIDFNL();

    QLineEdit* IdN = nullptr;
    QLineEdit* AddrLed = nullptr;
    QLineEdit* Card_Index = nullptr;
    QLineEdit* Irq = nullptr;

protected:
    void Continua() override;
};

} // namespace velkor::links
