// The bitmap map window frmMappaBmp (window id 24): a maximised, borderless
// window with the picture of a bitmap map and its item icons, the reception
// lines of the units on the map, the legend and the tour controls. One
// instance; the map logic shows, refreshes and closes it.
#pragma once

#include "console/maps/windows/finestra_mappa.h"

namespace velkor {

class frmMappaBmp : public FinestraMappa {
    Q_OBJECT
public:
    // The window while it is on the screen, or null.
    static frmMappaBmp* Aperta();
    // The window, created on first use.
    static frmMappaBmp* Istanza();

    QLabel* Immagine() const { return m_immagine; }

protected:
    void CaricaImmagine() override;
    bool ApertaPerLaLogica() const override;
    qint16 TipoEtichetta() const override { return 12; }

private:
    frmMappaBmp();
    QLabel* m_immagine = nullptr;
};

} // namespace velkor
