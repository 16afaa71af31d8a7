// A drawing map on the screen: the SVG drawing loaded, the part of it that a
// layout names (a top-level group; "Model" the whole drawing) measured in the
// drawing's pixels, and the area that paints that part over itself. Item
// positions are twips from the top-left corner of the part shown, in the map
// window and in the placing window alike.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace velkor {

struct ParteDisegno {
    QString Gruppo; // the group shown; "" the whole drawing
    QRectF Limiti;  // in the drawing's pixels; empty when nothing is shown
    bool LayoutMancante = false; // the layout asked for is not in the drawing
};

// Loads the drawing into `disegno` and measures the part of the layout. A
// drawing that cannot be read leaves it empty; a layout it lacks shows the
// whole drawing and sets `LayoutMancante`; each is logged naming `chi`. False
// when nothing was loaded.
bool CaricaDisegnoMappa(QSvgRenderer* disegno, const QString& percorso, const QString& layout, ParteDisegno& parte,
                        const QString& chi);

// The area that paints the part of a drawing over itself.
class AreaDisegno : public QWidget {
public:
    // The drawing and the part painted; nothing is painted before.
    void Collega(QSvgRenderer* disegno, const ParteDisegno* parte);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSvgRenderer* m_disegno = nullptr;
    const ParteDisegno* m_parte = nullptr;
};

} // namespace velkor
