// The unit-state icons of the panel of peripherals IconePannello (icon kind
// 1): the pictures of states 0..8, 12 and 13 (9..11 exist and are written, but
// not shown), each chosen in the file chooser or left at its default.
#pragma once

#include "console/maps/windows/finestra_icone.h"

namespace velkor {

class IconePannello : public FinestraIcone {
    Q_OBJECT
public:
    // The main window's icon menu entry.
    static IconePannello* Mostra();
    static IconePannello* Aperta();

private:
    template <typename Finestra>
    friend Finestra* MostraSopraPrincipale(QPointer<Finestra>& istanza);
    IconePannello();
};

} // namespace velkor
