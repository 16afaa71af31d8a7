// The camera list, opened from the main window's VideoCameramnu (the main
// window is disabled while it is open): one row per camera of every
// recorder, "rr-nn Description" with the recorder's identifier, each
// carrying its recorder's position and its camera. Open edits the selected
// camera in FrmImpVideoCamera; Close gives the main window back.
#pragma once

#include "console/devices/windows/finestra_dispositivo.h"

namespace velkor {

class FrmLVideoCamera : public ListaDispositivi {
    Q_OBJECT
public:
    static FrmLVideoCamera* Mostra(QWidget* chiamante);
    static FrmLVideoCamera* Esistente();

    // Refills the list from the recorders.
    void LoadLR();
    // Captions and fonts.
    void RefreshLingua();

    QGroupBox* frmlistaVideoCameras = nullptr;
    QListWidget* ListaVideoCameras = nullptr;
    QPushButton* ApriVideoCameraButton = nullptr;

private:
    friend class IstanzaDispositivo<FrmLVideoCamera>;
    FrmLVideoCamera();
    void ApriVoce(const QListWidgetItem& voce) override;
};

} // namespace velkor
