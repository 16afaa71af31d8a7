// Posa: places a control of a utility's window at its design place and size,
// given in twips (15 to a pixel at 96 dpi).
#pragma once

#include <QWidget>

namespace velkor::utilita {

inline constexpr int kTwipsPerPixel = 15;

template <typename W>
W* Posa(W* controllo, int x, int y, int larghezza, int altezza)
{
    controllo->setGeometry(x / kTwipsPerPixel, y / kTwipsPerPixel, larghezza / kTwipsPerPixel,
                           altezza / kTwipsPerPixel);
    return controllo;
}

} // namespace velkor::utilita
