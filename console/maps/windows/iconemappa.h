// The general-state icons of the maps IconeMappa (icon kind 3): the pictures
// of states 0..8, 12 and 13 (9..11 exist and are written, but not shown), each
// chosen in the file chooser or left at its default.
#pragma once

#include "console/maps/windows/finestra_icone.h"

namespace velkor {

class IconeMappa : public FinestraIcone {
    Q_OBJECT
public:
    // The main window's icon menu entry.
    static IconeMappa* Mostra();
    static IconeMappa* Aperta();

private:
    template <typename Finestra>
    friend Finestra* MostraSopraPrincipale(QPointer<Finestra>& istanza);
    IconeMappa();
};

} // namespace velkor
