// The output click window: the commands of an output item of the map shown
// (items 1..6) and the way to the neighbour maps of the point. Opened by a
// left click after the map window's rights test, or after the password of
// pending code 81; the map window stays enabled. On the window stack as
// window 27 with the clicked key; every button closes it.
#pragma once

#include "console/maps/windows/finestra_click.h"

class QGroupBox;
class QPushButton;

namespace velkor {

class FrmClickRele : public FinestraClick {
    Q_OBJECT
public:
    // Loads and shows the window for the item clicked (an open one closes first).
    static FrmClickRele* Mostra();
    static FrmClickRele* Aperta();

    // Unloads the window.
    void ChiudiReleClickAttiva();
    // The buttons of the item's type.
    void SetButton();

    QGroupBox* Pannello = nullptr;
    QPushButton* ZoomButton = nullptr;
    QPushButton* RiduciButton = nullptr;
    QPushButton* AttivaButton = nullptr;
    QPushButton* DisattivaButton = nullptr;
    QPushButton* EscludiButton = nullptr;
    QPushButton* IncludiButton = nullptr;
    QPushButton* ChiudiReleButton = nullptr;

protected:
    void Dimentica() override;

private:
    FrmClickRele();
    void Comando(int pulsante);
    void MappaVicina(qint16 mappa);

    qint16 m_inferiore = 0;
    qint16 m_superiore = -1;
};

} // namespace velkor
