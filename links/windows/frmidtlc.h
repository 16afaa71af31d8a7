// FrmIDTLC ("VIDEO CAMERA ID"), the editor of a networked video recorder
// under the TLC link: its id, description, address, login, resolution and
// the size of its live window. The password box shows "*" for each
// character; the password is stored enciphered with the device tables.
#pragma once

#include "links/windows/editore_links.h"

namespace velkor::links {

class FrmIDTLC : public EditoreLinks {
    Q_OBJECT
public:
    FrmIDTLC();

    QLineEdit* IdN = nullptr;
    QLineEdit* Descrizione = nullptr;
    QLineEdit* Indirizzo = nullptr;
    QLineEdit* UserId = nullptr;
    QLineEdit* Password = nullptr;
    std::array<QRadioButton*, 3> Resolution{};
    QLineEdit* Twip = nullptr;

protected:
    void Continua() override;
};

} // namespace velkor::links
