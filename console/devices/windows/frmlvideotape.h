// The tape list, opened from the main window's VideoTapeMnu (the main
// window is disabled while it is open): one row per tape of every tape
// controller, "cc-nn Description" with the controller's identifier, each
// carrying its controller's position and its tape. Open edits the selected
// tape in FrmImpVideoTape; Close gives the main window back.
#pragma once

#include "console/devices/windows/finestra_dispositivo.h"

namespace velkor {

class FrmLVideoTape : public ListaDispositivi {
    Q_OBJECT
public:
    static FrmLVideoTape* Mostra(QWidget* chiamante);
    static FrmLVideoTape* Esistente();

    // Refills the list from the controllers.
    void LoadLR();
    // Captions and fonts.
    void RefreshLingua();

    QGroupBox* frmlistaVideoTapes = nullptr;
    QListWidget* ListaVideoTapes = nullptr;
    QPushButton* ApriVideoTapeButton = nullptr;

private:
    friend class IstanzaDispositivo<FrmLVideoTape>;
    FrmLVideoTape();
    void ApriVoce(const QListWidgetItem& voce) override;
};

} // namespace velkor
