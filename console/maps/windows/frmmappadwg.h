// The drawing map window frmMappaDwg (window id 25): the same window as the
// bitmap map window, on an SVG drawing. The map's layout names the top-level
// group of the drawing that is shown ("Model": the whole drawing); item
// positions are twips from the top-left corner of the part shown.
#pragma once

#include "console/maps/windows/disegno_mappa.h"
#include "console/maps/windows/finestra_mappa.h"

class QSvgRenderer;

namespace velkor {

class frmMappaDwg : public FinestraMappa {
    Q_OBJECT
public:
    static frmMappaDwg* Aperta();
    static frmMappaDwg* Istanza();

    // The drawing shown and the part of it (the group named by the layout;
    // empty for the whole drawing).
    QSvgRenderer* Disegno() const { return m_disegno; }
    QString GruppoMostrato() const { return m_parte.Gruppo; }
    QRectF LimitiMostrati() const { return m_parte.Limiti; }

protected:
    void CaricaImmagine() override;
    bool ApertaPerLaLogica() const override;
    qint16 TipoEtichetta() const override { return 13; }

private:
    frmMappaDwg();
    QSvgRenderer* m_disegno = nullptr;
    ParteDisegno m_parte;
};

} // namespace velkor
