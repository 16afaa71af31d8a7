#include "common/windows/centra_finestra.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace velkor {

namespace {

// The frame the window manager has put around a window (none yet, or none at all).
QMargins Cornice(const QWidget* finestra)
{
    const QRect fuori = finestra->frameGeometry();
    const QRect dentro = finestra->geometry();
    return {dentro.left() - fuori.left(), dentro.top() - fuori.top(), fuori.right() - dentro.right(),
            fuori.bottom() - dentro.bottom()};
}

// The frame of another window of the program that the window manager has
// framed already (shown now or before): a window being shown for the first
// time gets the same. None before the program's first framed window.
QMargins CorniceDiUnAltra(const QWidget* finestra)
{
    for (const QWidget* altra : QApplication::topLevelWidgets()) {
        if (altra == finestra || altra->isMaximized() || altra->isFullScreen())
            continue;
        const QMargins cornice = Cornice(altra);
        if (!cornice.isNull())
            return cornice;
    }
    return {};
}

} // namespace

QRect CorniceAttesa(const QWidget* finestra)
{
    const QMargins cornice = Cornice(finestra);
    return cornice.isNull() ? finestra->geometry().marginsAdded(CorniceDiUnAltra(finestra)) : finestra->frameGeometry();
}

void SpostaCornice(QWidget* finestra, QPoint angolo)
{
    // Shown but not yet framed, a move places its inside; never shown yet, a
    // move places the frame it will get.
    if (Cornice(finestra).isNull() && finestra->testAttribute(Qt::WA_WState_Created)) {
        const QMargins cornice = CorniceDiUnAltra(finestra);
        angolo += QPoint(cornice.left(), cornice.top());
    }
    finestra->move(angolo);
}

void CentraForm(QWidget* form)
{
    if (!form)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A window its code never sized takes the size of its contents when it
    // is first shown: it is centred with that size, not with the default one
    // it has until then. It is left to be fitted again when shown, as any
    // such window is, should its contents change meanwhile.
    if (!form->isVisible() && !form->testAttribute(Qt::WA_Resized)) {
        form->adjustSize();
        form->setAttribute(Qt::WA_Resized, false);
    }
    QScreen* schermo = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (schermo) {
        // A window just shown has no frame yet: it is centred with the frame
        // it is about to get, so that it opens where every later opening puts
        // it.
        QRect cornice = CorniceAttesa(form);
        cornice.moveCenter(schermo->geometry().center());
        SpostaCornice(form, cornice.topLeft());
    }
    QGuiApplication::restoreOverrideCursor();
}

} // namespace velkor
