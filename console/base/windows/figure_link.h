// The pictures of the link icons, by their number in the main window's image
// list (the numbers of ImmagineLink): one drawing per kind of link, shipped as
// resources ":/collegamenti/linkNN.svg" (written by tools/icone/genera_icone.py).
#pragma once

#include <QPixmap>
#include <QString>

namespace velkor {

// The resource of picture `numero`: 0 the base picture, -1 the second base
// picture; a number without a drawing of its own gives the base picture.
QString PercorsoFiguraLink(int numero);
// That picture drawn as a square of `lato` pixels.
QPixmap FiguraLink(int numero, int lato);

} // namespace velkor
