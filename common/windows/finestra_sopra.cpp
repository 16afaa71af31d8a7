#include "common/windows/finestra_sopra.h"

#include <QWidget>
#include <QWindow>

namespace velkor {

namespace {

// The chains of ties are short; a longer one is taken for a loop.
constexpr int kMaxLegami = 64;

// `base`, or a window it is kept above, directly or through others, is
// `finestra`; or the chain of its ties does not end. Followed step by step
// and never further than kMaxLegami: Qt itself follows such a chain to its
// end, and a chain that never ends hangs the program.
bool Raggiunge(const QWindow* base, const QWindow* finestra)
{
    int passi = 0;
    for (const QWindow* w = base; w; w = w->parent(QWindow::IncludeTransients), ++passi)
        if (w == finestra || passi >= kMaxLegami)
            return true;
    return false;
}

} // namespace

void TieniSopra(QWidget* finestra, QWidget* sotto)
{
    if (!finestra || !finestra->isWindow())
        return;
    // Above no window: a tie it had is dropped.
    if (!sotto) {
        if (QWindow* handle = finestra->windowHandle())
            handle->setTransientParent(nullptr);
        return;
    }
    QWidget* sopra = sotto->window();
    if (sopra == finestra)
        return;
    // The native windows exist from here on; Qt keeps the link while both live.
    finestra->winId();
    sopra->winId();
    QWindow* handle = finestra->windowHandle();
    if (!handle)
        return;
    QWindow* base = sopra->windowHandle();
    // Above a window that has gone, or one kept above this one: tied to
    // none. Such a tie would be a loop, each window above the other.
    if (base && (!sopra->isVisible() || Raggiunge(base, handle)))
        base = nullptr;
    handle->setTransientParent(base);
}

} // namespace velkor
