#include "common/windows/centra_finestra.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velkor {

void CentraForm(QWidget* form)
{
    if (!form)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QScreen* schermo = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (schermo) {
        const QRect area = schermo->geometry();
        const QSize dim = form->frameGeometry().size();
        form->move(area.x() + area.width() / 2 - dim.width() / 2, area.y() + area.height() / 2 - dim.height() / 2);
    }
    QGuiApplication::restoreOverrideCursor();
}

} // namespace velkor
