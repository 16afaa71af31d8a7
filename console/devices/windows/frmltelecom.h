// The remote-control list of the peripheral being edited: its five outputs
// as the work copy gPerifericaEdit holds them, so a description registered
// in the editor shows at once. Open edits the selected row in FrmImpTelecom;
// Close gives the peripheral editor back.
#pragma once

#include "console/devices/windows/finestra_dispositivo.h"

namespace velkor {

class FrmLTelecom : public ListaDispositivi {
    Q_OBJECT
public:
    static FrmLTelecom* Mostra(QWidget* chiamante);
    static FrmLTelecom* Esistente();

    // Refills the list from gPerifericaEdit.
    void LoadLT();
    // Captions and fonts.
    void RefreshLingua();

    QGroupBox* frmlistaTelecoms = nullptr;
    QListWidget* ListaTelecoms = nullptr;
    QPushButton* ApriTelecomButton = nullptr;

private:
    friend class IstanzaDispositivo<FrmLTelecom>;
    FrmLTelecom();
    void ApriVoce(const QListWidgetItem& voce) override;
};

} // namespace velkor
