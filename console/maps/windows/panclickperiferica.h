// The panel click window: opened by the panel of peripherals on a peripheral
// (all its sectors) or, in sector mode, on one sector. It lists the unit's
// reception lines (refreshed by later events), lets the operator pick a
// sector, and leads to its map, site card, the command window and the remote
// controls. It does not go on the window stack: the panel below stays
// disabled until the window it leads to closes, or its own close button
// re-enables it.
#pragma once

#include "console/maps/windows/finestra_click.h"

#include <vector>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velkor {

class PanClickperiferica : public FinestraClick {
    Q_OBJECT
public:
    // The one window, created on first use (not shown).
    static PanClickperiferica* Istanza();
    static PanClickperiferica* Aperta();

    // Captions, title, event list and sector options for gKeyPannello.
    void CaricaPanClick();
    // The event list anew.
    void LoadEventiPannello();
    // Re-enables the window on top of the window stack and unloads.
    void ChiudiPanClickPeriferica();

    QListWidget* ListaEventi = nullptr;
    QGroupBox* FrameSettori = nullptr;
    std::vector<QRadioButton*> Settore; // 1..8 (element 0 unused)
    QPushButton* MappaButton = nullptr;
    // Unit buttons wired as the map's (CollegaPulsantiUnita): a row captioned at each load, for the sector chosen.
    QPushButton* SchedaButton = nullptr;
    QPushButton* ComandiButton = nullptr;
    QPushButton* TelecomandiButton = nullptr;
    QPushButton* ChiudiPerifericaButton = nullptr;

protected:
    // Unloading ends the sector mode.
    void Dimentica() override;

private:
    PanClickperiferica();
};

} // namespace velkor
