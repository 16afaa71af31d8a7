#include "common/windows/finestra_sopra.h"

#include <QWidget>
#include <QWindow>

namespace velkor {

void TieniSopra(QWidget* finestra, QWidget* sotto)
{
    if (!finestra || !sotto || !finestra->isWindow())
        return;
    QWidget* sopra = sotto->window();
    if (sopra == finestra)
        return;
    // The native windows exist from here on; Qt keeps the link while both live.
    finestra->winId();
    sopra->winId();
    if (QWindow* handle = finestra->windowHandle())
        handle->setTransientParent(sopra->windowHandle());
}

} // namespace velkor
