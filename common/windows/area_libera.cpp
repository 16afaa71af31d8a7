#include "common/windows/area_libera.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace velkor {

namespace {

std::function<QRect()>& Area()
{
    static std::function<QRect()> area;
    return area;
}

QRect Schermo()
{
    const QScreen* schermo = QGuiApplication::primaryScreen();
    return schermo ? schermo->availableGeometry() : QRect();
}

} // namespace

void ImpostaAreaLibera(std::function<QRect()> area)
{
    Area() = std::move(area);
}

QRect AreaLibera()
{
    const QRect area = Area() ? Area()() : QRect();
    return area.isValid() ? area : Schermo();
}

void PortaInAreaLibera(QWidget* finestra)
{
    const QRect area = AreaLibera();
    if (!finestra || !area.isValid())
        return;
    // The frame counts where a window manager draws one around the window.
    const QRect cornice = finestra->frameGeometry();
    const QRect interno = finestra->geometry();
    const int bordoAlto = std::max(0, interno.top() - cornice.top());
    const int bordoBasso = std::max(0, cornice.bottom() - interno.bottom());
    if (cornice.height() > area.height())
        finestra->resize(interno.width(), std::max(1, area.height() - bordoAlto - bordoBasso));
    QRect dove = finestra->frameGeometry();
    if (dove.bottom() > area.bottom())
        dove.moveBottom(area.bottom());
    if (dove.top() < area.top())
        dove.moveTop(area.top());
    if (dove.right() > area.right())
        dove.moveRight(area.right());
    if (dove.left() < area.left())
        dove.moveLeft(area.left());
    if (dove.topLeft() != cornice.topLeft())
        finestra->move(dove.topLeft());
}

} // namespace velkor
