// The icon size window IconeDimensione: the size of the icons of every map and
// panel window, 48, 32, 24 or 16 pixels, with a preview; confirming stores it
// in its own column of the configuration (the print layout beside it stays as
// it is). Windows already open keep their size until they size their icons
// again.
#pragma once

#include "console/maps/windows/finestra_icone.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velkor {

class IconeDimensione : public QWidget {
    Q_OBJECT
public:
    static IconeDimensione* Mostra();
    static IconeDimensione* Aperta();

    QGroupBox* frmDimIcone = nullptr;
    std::array<QRadioButton*, 4> DimensioneIco{};
    QLabel* Img = nullptr;
    QPushButton* ImpIconeButton = nullptr;
    QPushButton* AnnullaIconeButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    template <typename Finestra>
    friend Finestra* MostraSopraPrincipale(QPointer<Finestra>& istanza);
    IconeDimensione();
    void Scelta(int i);
    void Conferma();
};

} // namespace velkor
