/*
 * Builds the scrollable picture area that map windows share and puts the caption of an icon over
 * it. The area and the hidden template icon come first, then a hidden caption label made as a
 * child of the same area. For each caption the label's text is measured in pixels, handed over in
 * twips to the placing rule, and the resulting rectangle is turned back into pixels.
 */
#include "console/maps/windows/area_mappa.h"

#include "console/base/routine_comuni.h"
#include "console/maps/icone.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>

namespace velkor {

namespace {

// Adding 0.5 before the cast rounds to the nearest pixel: at 15 twips per pixel, 487 gives 32 and
// 488 gives 33.
int PxArea(double twips)
{
    return static_cast<int>(twips / kTwipsPerPixel + 0.5);
}

} // namespace

QScrollArea* CreaAreaMappa(QWidget* finestra, QWidget* area, QObject* filtro, QLabel*& modello)
{
    auto* scorrimento = new QScrollArea(finestra);
    scorrimento->setObjectName(QStringLiteral("AreaMappa"));
    scorrimento->setWidget(area);
    // The area keeps its own size, so a picture larger than the window scrolls instead of being
    // squeezed into it.
    scorrimento->setWidgetResizable(false);
    // A picture narrower than the window is centred in it.
    scorrimento->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area->setObjectName(QStringLiteral("PictMappa"));
    area->setMouseTracking(true);
    area->installEventFilter(filtro);
    modello = new QLabel(area);
    modello->setObjectName(QStringLiteral("ImgSensMappa(0)"));
    modello->setScaledContents(true);
    modello->setVisible(false);
    return scorrimento;
}

QLabel* CreaEtichettaIcone(QWidget* padre, const char* nome)
{
    auto* etichetta = new QLabel(padre);
    etichetta->setObjectName(QString::fromLatin1(nome));
    etichetta->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid black; padding: 1px;"));
    etichetta->setVisible(false);
    return etichetta;
}

void MostraEtichettaSuArea(QLabel* etichetta, QWidget* area, qint32 numero, double top, double left, double lato,
                           qint16 tipo)
{
    EtichettaIcona e;
    e.Visibile = etichetta->isVisible();
    const QFontMetrics metrica(etichetta->font());
    const QSize dimensione = area->size();
    MostraEtichettaIcona(
        e, numero, top, left, lato, tipo,
        [&metrica](const QString& testo) {
            // Border and padding of the style sheet take 2 pixels on each side, 4 in all; the
            // width gets 2 more to spare.
            const QSize s = metrica.size(0, testo) + QSize(6, 4);
            return QSizeF(s.width() * kTwipsPerPixel, s.height() * kTwipsPerPixel);
        },
        QSizeF(dimensione.width() * kTwipsPerPixel, dimensione.height() * kTwipsPerPixel));
    // With nothing to show the label stays as it was; this function never hides it.
    if (!e.Visibile || e.Testo.isEmpty())
        return;
    etichetta->setText(e.Testo);
    etichetta->setGeometry(PxArea(e.Left), PxArea(e.Top), PxArea(e.Larghezza), PxArea(e.Altezza));
    etichetta->setVisible(true);
    etichetta->raise(); // a label over the map's own pictures, not a window
}

} // namespace velkor
