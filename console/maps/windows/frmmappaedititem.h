// The item placing window of a bitmap map, frmMappaEditItem: the picture of
// the map being edited, maximised, with one icon per item of the editor's
// working copy; dragging an icon moves the item there. Nothing is stored
// before the editor saves.
#pragma once

#include "console/maps/windows/piazza_icone.h"

namespace velkor {

class frmMappaEditItem : public PiazzaItemMappa {
    Q_OBJECT
public:
    // Opens the window on the working copy (loaded anew each time).
    static frmMappaEditItem* Mostra();
    static frmMappaEditItem* Aperta();

    QLabel* Immagine() const { return m_immagine; }

protected:
    qint16 TipoEtichetta() const override { return 10; }

    void CaricaImmagine() override;

private:
    friend class PiazzaItemMappa;
    frmMappaEditItem();

    QLabel* m_immagine = nullptr;
};

} // namespace velkor
