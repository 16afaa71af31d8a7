#include "common/windows/centra_finestra.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace velkor {

namespace {

// The border a window manager draws at the sides and the bottom of a window
// (openbox's handle is 5 pixels high), taken where none is known yet.
constexpr int kBordoSupposto = 5;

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

// The frame known for `finestra`: its own, else another window's.
QMargins CorniceNota(const QWidget* finestra)
{
    const QMargins cornice = Cornice(finestra);
    return cornice.isNull() ? CorniceDiUnAltra(finestra) : cornice;
}

} // namespace

QRect CorniceAttesa(const QWidget* finestra)
{
    const QMargins cornice = Cornice(finestra);
    return cornice.isNull() ? finestra->geometry().marginsAdded(CorniceDiUnAltra(finestra)) : finestra->frameGeometry();
}

QMargins CorniceIncerta(const QWidget* finestra)
{
    if (!Cornice(finestra).isNull())
        return {};
    // Another window's frame is a guess too: the window manager may draw
    // this one a larger one (openbox leaves a maximised window no handle).
    // And a window placed before its first show may have its frame put where
    // its inside was placed (the window manager fits the frame to the corner
    // asked): the frame then reaches its whole width and height further
    // right and down.
    const int titolo = finestra->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, finestra);
    const QMargins supposta(kBordoSupposto, std::max(titolo, kBordoSupposto), kBordoSupposto, kBordoSupposto);
    const QMargins nota = CorniceDiUnAltra(finestra);
    return {std::max(0, supposta.left() - nota.left()), std::max(0, supposta.top() - nota.top()),
            std::max(0, supposta.left() + supposta.right() - nota.right()),
            std::max(0, supposta.top() + supposta.bottom() - nota.bottom())};
}

int BordoCornice(const QWidget* finestra)
{
    const QMargins nota = CorniceNota(finestra);
    const int bordo = std::max({nota.left(), nota.right(), nota.bottom()});
    return Cornice(finestra).isNull() ? std::max(bordo, kBordoSupposto) : bordo;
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
