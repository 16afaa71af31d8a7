// The item placing window of a drawing map, frmMappaDwgEditItem: the part of
// the SVG drawing that the edited map's layout names, maximised, with one icon
// per item of the editor's working copy; dragging an icon moves the item
// there, in twips from the top-left corner of the part shown (as the drawing
// map window places them). Nothing is stored before the editor saves.
#pragma once

#include "console/maps/windows/disegno_mappa.h"
#include "console/maps/windows/piazza_icone.h"

class QSvgRenderer;

namespace velkor {

class frmMappaDwgEditItem : public PiazzaItemMappa {
    Q_OBJECT
public:
    // Opens the window on the working copy (loaded anew each time).
    static frmMappaDwgEditItem* Mostra();
    static frmMappaDwgEditItem* Aperta();

    QSvgRenderer* Disegno() const { return m_disegno; }
    const ParteDisegno& Parte() const { return m_parte; }

protected:
    qint16 TipoEtichetta() const override { return 11; }
    void closeEvent(QCloseEvent* evento) override;

    void CaricaImmagine() override;

private:
    friend class PiazzaItemMappa;
    frmMappaDwgEditItem();

    QSvgRenderer* m_disegno = nullptr;
    ParteDisegno m_parte;
};

} // namespace velkor
