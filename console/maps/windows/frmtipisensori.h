// The sensor types window FrmTipiSensori: the 21 sensor types 0..20, in three
// columns of seven, each with its picture (a click asks the file chooser for
// another, or the default) and its name of at most 20 characters. Saving
// writes the whole kind to the icon database (icon kind 2); every sensor-type
// list opened afterwards shows the new names, position n being type n.
#pragma once

#include "console/maps/windows/finestra_icone.h"

namespace velkor {

class FrmTipiSensori : public FinestraIcone {
    Q_OBJECT
public:
    // The main window's sensor set-up entry.
    static FrmTipiSensori* Mostra();
    static FrmTipiSensori* Aperta();

    QPushButton* ImpTipiSensButton = nullptr;
    QPushButton* AnnullaTipiButton = nullptr;

    void RefreshLanguage() { RefreshLingua(); }

private:
    template <typename Finestra>
    friend Finestra* MostraSopraPrincipale(QPointer<Finestra>& istanza);
    FrmTipiSensori();
};

} // namespace velkor
