// The relay list of the peripheral being edited: its panel relays, the
// relays of a type-11 peripheral or its transmission devices, by the flags
// the peripheral editor set (gListaTrasmDevice, gReleBrisko). The rows show
// the work copy gPerifericaEdit, so a description registered in the editor
// shows at once. Open edits the selected row in FrmImpRele; Close gives the
// peripheral editor back.
#pragma once

#include "console/devices/editori_uscite.h"
#include "console/devices/windows/finestra_dispositivo.h"

namespace velkor {

class FrmLRele : public ListaDispositivi {
    Q_OBJECT
public:
    // Opens the list for `chiamante` in the mode of ModoListaRele.
    static FrmLRele* Mostra(QWidget* chiamante);
    static FrmLRele* Esistente();

    // Refills the list from gPerifericaEdit.
    void LoadLT();
    // Captions and fonts.
    void RefreshLingua();

    QGroupBox* frmlistaReles = nullptr;
    QListWidget* ListaReles = nullptr;
    QPushButton* ApriReleButton = nullptr;

private:
    friend class IstanzaDispositivo<FrmLRele>;
    FrmLRele();
    void ApriVoce(const QListWidgetItem& voce) override;

    ModoRele m_modo = ModoRele::Rele;
};

} // namespace velkor
