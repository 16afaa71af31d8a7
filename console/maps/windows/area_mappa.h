// What every window with a map picture and item icons shares: the scroll box
// that holds the picture (centred when narrower than the window), the hidden
// template icon, and the label that names an icon under the mouse, placed by
// the icon store's rule (console/maps/icone.h).
#pragma once

#include <QtGlobal>

class QLabel;
class QObject;
class QScrollArea;
class QWidget;

namespace velkor {

// A scroll box in `finestra` holding the picture `area` (named "PictMappa",
// mouse tracked, its events filtered by `filtro`) and the hidden template
// icon "ImgSensMappa(0)", which is returned in `modello`.
QScrollArea* CreaAreaMappa(QWidget* finestra, QWidget* area, QObject* filtro, QLabel*& modello);
// A label for icon captions, hidden, inside `padre`.
QLabel* CreaEtichettaIcone(QWidget* padre, const char* nome);
// Shows the caption of icon `numero` of label kind `tipo` under the icon at
// (top, left) of side `lato` (twips) in `area`.
void MostraEtichettaSuArea(QLabel* etichetta, QWidget* area, qint32 numero, double top, double left, double lato,
                           qint16 tipo);

} // namespace velkor
