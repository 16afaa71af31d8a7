/*
 * Turns a link's picture number into a resource path, falling back to link00.svg, and renders that
 * SVG into a transparent square pixmap.
 */
#include "console/base/windows/figure_link.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace velkor {

QString PercorsoFiguraLink(int numero)
{
    // Padded to two digits: 7 gives link07.svg, 12 gives link12.svg. Any negative number takes
    // link_aperto.svg, not only -1.
    const QString percorso = numero < 0 ? QStringLiteral(":/collegamenti/link_aperto.svg")
                                        : QStringLiteral(":/collegamenti/link%1.svg").arg(numero, 2, 10, QLatin1Char('0'));
    return QFile::exists(percorso) ? percorso : QStringLiteral(":/collegamenti/link00.svg");
}

QPixmap FiguraLink(int numero, int lato)
{
    QPixmap figura(lato, lato);
    figura.fill(Qt::transparent);
    QSvgRenderer disegno(PercorsoFiguraLink(numero));
    QPainter pittore(&figura);
    disegno.render(&pittore, QRectF(0, 0, lato, lato));
    return figura;
}

} // namespace velkor
