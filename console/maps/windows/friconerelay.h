// The relay icons FrIconeRelay (icon kind 6): the pictures of a relay on (0)
// and off (1), each chosen in the file chooser or left at its default.
#pragma once

#include "console/maps/windows/finestra_icone.h"

namespace velkor {

class FrIconeRelay : public FinestraIcone {
    Q_OBJECT
public:
    // The main window's icon menu entry.
    static FrIconeRelay* Mostra();
    static FrIconeRelay* Aperta();

private:
    template <typename Finestra>
    friend Finestra* MostraSopraPrincipale(QPointer<Finestra>& istanza);
    FrIconeRelay();
};

} // namespace velkor
