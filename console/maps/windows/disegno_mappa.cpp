/*
 * Loads an SVG drawing, measures the whole of it or one named group in pixels, and paints that
 * part stretched over a widget. The loader fills the renderer and the part; the area only keeps
 * pointers to both and reads them at every paint. A window therefore loads first, sizes the area
 * from the measured limits, and repaints after a change.
 */
#include "console/maps/windows/disegno_mappa.h"

#include "common/errore.h"
#include "common/registro_errori.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace velkor {

namespace {

const QString kTuttoIlDisegno = QStringLiteral("Model");

} // namespace

bool CaricaDisegnoMappa(QSvgRenderer* disegno, const QString& percorso, const QString& layout, ParteDisegno& parte,
                        const QString& chi)
{
    parte = ParteDisegno();
    if (percorso.isEmpty() || !QFile::exists(percorso) || !disegno->load(percorso)) {
        if (!percorso.isEmpty())
            LogErrore(0, 0, NumErrore::FileNonTrovato, chi + QStringLiteral(": drawing not readable: ") + percorso);
        // Loading empty data drops any earlier drawing, so the renderer is no longer valid and the
        // area paints nothing. An empty path ends here too, but without a log entry.
        disegno->load(QByteArray());
        return false;
    }
    // The drawing's own units become pixels as its default size says.
    const QRectF vista = disegno->viewBoxF();
    const QSizeF pixel = disegno->defaultSize();
    const double sx = vista.width() > 0 ? pixel.width() / vista.width() : 1.0;
    const double sy = vista.height() > 0 ? pixel.height() / vista.height() : 1.0;
    parte.Limiti = QRectF(QPointF(0, 0), pixel);
    const QString gruppo = layout.trimmed();
    if (gruppo.isEmpty() || gruppo.compare(kTuttoIlDisegno, Qt::CaseInsensitive) == 0)
        return true;
    if (!disegno->elementExists(gruppo)) {
        LogErrore(0, 0, NumErrore::Generico,
                  chi + QStringLiteral(": layout %1 not in drawing %2, whole drawing shown").arg(gruppo, percorso));
        parte.LayoutMancante = true;
        return true;
    }
    // The bounds of an element leave out its parents' transforms, so these are applied first. Then
    // the view box origin is removed and the scale applied: x 50 in a view box starting at 10,
    // scaled by 2, gives pixel 80.
    const QRectF limiti = disegno->transformForElement(gruppo).mapRect(disegno->boundsOnElement(gruppo));
    parte.Gruppo = gruppo;
    parte.Limiti = QRectF((limiti.x() - vista.x()) * sx, (limiti.y() - vista.y()) * sy, limiti.width() * sx,
                          limiti.height() * sy);
    return true;
}

void AreaDisegno::Collega(QSvgRenderer* disegno, const ParteDisegno* parte)
{
    // Neither pointer is owned: both objects must outlive the area or be replaced by another call.
    m_disegno = disegno;
    m_parte = parte;
    update();
}

void AreaDisegno::paintEvent(QPaintEvent*)
{
    if (!m_disegno || !m_parte || !m_disegno->isValid())
        return;
    QPainter pittore(this);
    // Both branches fill the widget exactly, so proportions hold only when its size has those of
    // the part.
    if (m_parte->Gruppo.isEmpty())
        m_disegno->render(&pittore, QRectF(QPointF(0, 0), size()));
    else
        m_disegno->render(&pittore, m_parte->Gruppo, QRectF(QPointF(0, 0), size()));
}

} // namespace velkor
