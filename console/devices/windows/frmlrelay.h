// The list of the relay-card points, opened from the main window's relaymnu
// (the main window is disabled while it is open): one line per point of
// every card, "cc-ppp Description" with the card's id, each carrying its
// card's position and its point. Open edits the selected point in
// FrmImpRelay; Close gives the main window back.
#pragma once

#include "console/devices/windows/finestra_dispositivo.h"

namespace velkor {

class FrmLRelay : public ListaDispositivi {
    Q_OBJECT
public:
    static FrmLRelay* Mostra(QWidget* chiamante);
    static FrmLRelay* Esistente();

    // Refills the list from the cards.
    void LoadLR();
    // Captions and fonts.
    void RefreshLingua();

    QGroupBox* frmlistaRelays = nullptr;
    QListWidget* ListaRelays = nullptr;
    QPushButton* ApriRelayButton = nullptr;

private:
    friend class IstanzaDispositivo<FrmLRelay>;
    FrmLRelay();
    void ApriVoce(const QListWidgetItem& voce) override;
};

} // namespace velkor
