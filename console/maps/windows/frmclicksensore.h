// The sensor click window: the states of a sensor item of the map shown
// (items 7..9), exclude, include and analogue values as its panel family
// allows and the operator's rights permit, and the way to the neighbour maps
// of the point. The map window is disabled while it is open. On the window
// stack as window 13 with the unit of the window below; every button closes it.
#pragma once

#include "console/maps/windows/finestra_click.h"

#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace velkor {

class FrmClickSensore : public FinestraClick {
    Q_OBJECT
public:
    static FrmClickSensore* Mostra();
    static FrmClickSensore* Aperta();

    // Unloads the window.
    void ChiudiSensoreClickAttiva();

    QGroupBox* Frame = nullptr;
    std::vector<QLabel*> StatoSensore; // 0..5
    QPushButton* EscludiSensoreButton = nullptr;
    QPushButton* IncludiButton = nullptr;
    QPushButton* ValoriButton = nullptr;
    QPushButton* ZoomButton = nullptr;
    QPushButton* RiduciButton = nullptr;
    QPushButton* ChiudiSensoreButton = nullptr;

protected:
    void Dimentica() override;

private:
    FrmClickSensore();
    void ImpostaStatoSensore();
    void Comando(int pulsante);
    void MappaVicina(qint16 mappa);

    qint16 m_inferiore = 0;
    qint16 m_superiore = -1;
};

} // namespace velkor
